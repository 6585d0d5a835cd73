#pragma once
// The game-phase flags, one pair per running engine; they survive scene loads.
//
//     if (!GameState::CanPetUpdate()) return;
//     GameState::CompleteInitialization();
#include <string>

namespace pomelu {

class GameState {
public:
    GameState() = default;  // engine service; use the static operations

    // A scene is still setting itself up (true at start).
    static bool IsInitializing();
    static void SetIsInitializing(bool value);
    // The player is coming back from the room to the start scene (false at start).
    static bool IsReturningFromGameplay();
    static void SetIsReturningFromGameplay(bool value);

    // Each true exactly when no scene is initialising.
    static bool CanPetUpdate();
    static bool CanCameraInteract();
    static bool CanUIInteract();

    // IsInitializing becomes true.
    static void ResetForNewScene();
    // IsInitializing becomes false.
    static void CompleteInitialization();

    // "IsInitializing: True, IsReturningFromGameplay: False"
    static std::string GetDebugInfo();

private:
    static GameState& Self();
    bool isInitializing_ = true;
    bool isReturningFromGameplay_ = false;
};

}  // namespace pomelu
