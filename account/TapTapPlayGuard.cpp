/*
 * Turns a sign-out during play into a data sync and a return to the title scene. Watch registers
 * the guard and subscribes it; OnSignedOut does the work, and OnDestroy undoes both. The flag set
 * on the way out is consumed by TapTapSignInAdapter::ObtainFor, which replays the sign-out for the
 * title screen.
 */
#include "account/TapTapPlayGuard.h"

#include "account/TapTapLoginManager.h"
#include "core/SharedInstance.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pomelu {

TapTapPlayGuard* TapTapPlayGuard::Instance() { return ServiceOf<TapTapPlayGuard>(); }

void TapTapPlayGuard::Watch(TapTapLoginManager* login) {
    // Dropped first, so a repeated call, even with null, leaves no subscription to the earlier
    // manager.
    onLogout_.Disconnect();
    login_ = Ref<TapTapLoginManager>(login);
    Services<TapTapPlayGuard>::Set(this);
    if (!login) return;
    onLogout_ = login->OnLogout.Connect([this] { OnSignedOut(); });
}

void TapTapPlayGuard::OnDestroy() {
    onLogout_.Disconnect();
    // A guard that has been replaced must not clear its successor's registration.
    if (Services<TapTapPlayGuard>::RegisteredOnly() == this) Services<TapTapPlayGuard>::Set(nullptr);
}

void TapTapPlayGuard::OnSignedOut() {
    Engine& e = engine();
    if (e.isQuitting()) return;
    SceneManager& scenes = e.scenes();
    if (scenes.ActiveScene().name() == titleSceneName) return;  // the title screen handles it itself
    e.log().Info("[TapTapLogin] 账号已退出，保存进度并返回标题界面");
    if (PlayerManager* wallet = PlayerManager::Instance()) wallet->SyncDataToSave();
    if (GameDataManager* registry = GameDataManager::FindExisting()) registry->ForceSyncData();
    returnedAfterSignOut = true;
    scenes.LoadScene(titleSceneName);
}

}  // namespace pomelu
