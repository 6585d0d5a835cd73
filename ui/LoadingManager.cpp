/*
 * Covers the scene while it initialises. Awake resets the game state, Start puts up the overlay
 * and begins a coroutine that checks the world initialiser each frame, and once that is ready the
 * overlay's exit leads to Complete, which ends the initialising phase.
 */
#include "ui/LoadingManager.h"

#include "core/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "ui/OverlaySpawn.h"
#include "ui/PanelContracts.h"

namespace pomelu {

void LoadingManager::Fields(FieldVisitor& v) { v("transitionOverlayPrefab", transitionOverlayPrefab); }

// A room that comes up again (after a visit to the title) is initialising once more.
void LoadingManager::Awake() { GameState::ResetForNewScene(); }

void LoadingManager::Start() {
    overlay_ = Ref<GameObject>(StartOverlay(engine(), transitionOverlayPrefab, OverlayEntry::AlreadyCovering,
                                            "[LoadingManager] ", "跳过加载遮罩"));
    StartCoroutine(WaitForWorld());
}

Coroutine LoadingManager::WaitForWorld() {
    auto ready = [this] {
        // Looked up afresh on each check, so an initialiser that appears late is still found and
        // no pointer is held across frames.
        auto* world = engine().scenes().ActiveScene().FindObjectOfType<IWorldInitializer>();
        return world && world->IsInitialized();
    };
    while (!ready()) co_await NextFrame();
    PlayOverlayExit(engine(), overlay_.get(), "[LoadingManager] ", [this] { Complete(); });
}

void LoadingManager::Complete() {
    // PlayOverlayExit can run its call-back a second time when the exit throws after connecting
    // it; this makes the repeat harmless.
    if (complete_) return;
    complete_ = true;
    GameState::SetIsInitializing(false);
    if (GameObject* g = overlay_.get()) Destroy(g);
    overlay_ = nullptr;
}

void LoadingManager::OnDestroy() {
    // Complete clears overlay_, so this only acts when the component goes away before the exit has
    // finished.
    if (GameObject* g = overlay_.get()) Destroy(g);
}

}  // namespace pomelu
