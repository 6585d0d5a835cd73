/*
 * Keeps the two phase flags in one object owned by the running engine, which the static operations
 * reach through Self(). The three Can... gates are all the negation of isInitializing_, so
 * ResetForNewScene closes them together and CompleteInitialization opens them together.
 */
#include "core/GameState.h"

#include "platform/core/Engine.h"

namespace pomelu {

namespace {
const char* Word(bool v) { return v ? "True" : "False"; }
}  // namespace

GameState& GameState::Self() { return Engine::Get().Service<GameState>(); }

bool GameState::IsInitializing() { return Self().isInitializing_; }
void GameState::SetIsInitializing(bool value) { Self().isInitializing_ = value; }
bool GameState::IsReturningFromGameplay() { return Self().isReturningFromGameplay_; }
void GameState::SetIsReturningFromGameplay(bool value) { Self().isReturningFromGameplay_ = value; }

bool GameState::CanPetUpdate() { return !IsInitializing(); }
bool GameState::CanCameraInteract() { return !IsInitializing(); }
bool GameState::CanUIInteract() { return !IsInitializing(); }

// Leaves isReturningFromGameplay_ as it was; that flag changes only through its own setter.
void GameState::ResetForNewScene() { SetIsInitializing(true); }
void GameState::CompleteInitialization() { SetIsInitializing(false); }

std::string GameState::GetDebugInfo() {
    return std::string("IsInitializing: ") + Word(IsInitializing()) +
           ", IsReturningFromGameplay: " + Word(IsReturningFromGameplay());
}

}  // namespace pomelu
