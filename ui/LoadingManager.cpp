#include "ui/LoadingManager.h"

#include <exception>

#include "core/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "ui/OverlaySpawn.h"
#include "ui/PanelContracts.h"
#include "ui/TransitionController.h"

namespace pomelu {

void LoadingManager::Fields(FieldVisitor& v) { v("transitionOverlayPrefab", transitionOverlayPrefab); }

// A room that comes up again (after a visit to the title) is initialising once more.
void LoadingManager::Awake() { GameState::ResetForNewScene(); }

void LoadingManager::Start() {
    auto& log = engine().log();
    if (transitionOverlayPrefab.empty()) {
        log.Warning("[LoadingManager] 未配置过渡动画模板，跳过加载遮罩");
    } else {
        try {
            GameObject* overlay = SpawnOverlay(engine(), transitionOverlayPrefab);
            if (TransitionController* t = OverlayController(overlay)) {
                t->StartWithStaticState();
                overlay_ = Ref<GameObject>(overlay);
            } else if (overlay) {
                log.Error("[LoadingManager] 过渡动画模板缺少TransitionController组件");
                Destroy(overlay);
            }
        } catch (const std::exception& e) {
            log.Error(std::string("设置过渡动画失败: ") + e.what());
            if (GameObject* g = overlay_.get()) Destroy(g);
            overlay_ = nullptr;
        }
    }
    StartCoroutine(WaitForWorld());
}

Coroutine LoadingManager::WaitForWorld() {
    auto ready = [this] {
        auto* world = engine().scenes().ActiveScene().FindObjectOfType<IWorldInitializer>();
        return world && world->IsInitialized();
    };
    while (!ready()) co_await NextFrame();
    GameObject* overlay = overlay_.get();
    if (!overlay) {
        Complete();
        co_return;
    }
    TransitionController* t = OverlayController(overlay);
    if (!t) {
        engine().log().Error("过渡动画控制器丢失");
        Complete();
        co_return;
    }
    try {
        t->OnExitComplete.AddListener([this] { Complete(); });
        t->PlayExitAnimation();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("播放退出动画失败: ") + e.what());
        Complete();
    }
}

void LoadingManager::Complete() {
    if (complete_) return;
    complete_ = true;
    GameState::SetIsInitializing(false);
    if (GameObject* g = overlay_.get()) Destroy(g);
    overlay_ = nullptr;
}

void LoadingManager::OnDestroy() {
    if (GameObject* g = overlay_.get()) Destroy(g);
}

}  // namespace pomelu
