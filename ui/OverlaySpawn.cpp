/*
 * Stateless helpers that take a transition overlay through its life for the components using it.
 * StartOverlay instantiates the template, finds its controller and starts it; PlayOverlayExit
 * later finds the controller again, plays the exit and passes control to the caller's call-back.
 * The overlay belongs to the caller, which also destroys it, since the exit does not.
 */
#include "ui/OverlaySpawn.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "ui/TransitionController.h"

namespace pomelu {

GameObject* SpawnOverlay(Engine& engine, const std::string& templatePath) {
    return Instantiate(engine, templatePath);
}

TransitionController* OverlayController(GameObject* overlay) {
    if (!overlay) return nullptr;
    // A controller on the root wins over one further down.
    if (auto* t = overlay->GetComponent<TransitionController>()) return t;
    return overlay->GetComponentInChildren<TransitionController>(true);
}

GameObject* StartOverlay(Engine& engine, const std::string& templatePath, OverlayEntry entry, const char* tag,
                         const char* insteadNote) {
    auto& log = engine.log();
    if (templatePath.empty()) {
        log.Warning(std::string(tag) + "未配置过渡动画模板，" + insteadNote);
        return nullptr;
    }
    // Declared outside the try so that the catch can destroy an overlay whose start threw.
    GameObject* overlay = nullptr;
    try {
        overlay = SpawnOverlay(engine, templatePath);
        if (!overlay) return nullptr;  // the template loader has said why
        TransitionController* t = OverlayController(overlay);
        if (!t) {
            log.Error(std::string(tag) + "过渡动画模板缺少TransitionController组件");
            // Without a controller nothing could slide this overlay away, so it must not stay on
            // screen.
            Destroy(overlay);
            return nullptr;
        }
        if (entry == OverlayEntry::SlideIn) t->StartWithEnterAnimation();
        else t->StartWithStaticState();
        return overlay;
    } catch (const std::exception& e) {
        log.Error(std::string(tag) + (entry == OverlayEntry::SlideIn ? "创建过渡动画失败: " : "设置过渡动画失败: ") +
                  e.what());
        if (overlay) Destroy(overlay);
        return nullptr;
    }
}

void PlayOverlayExit(Engine& engine, GameObject* overlay, const char* tag, std::function<void()> done) {
    if (!overlay) {
        // Runs before PlayOverlayExit returns, so the caller's state must be ready for `done` by
        // the time of the call.
        done();
        return;
    }
    TransitionController* t = OverlayController(overlay);
    if (!t) {
        engine.log().Error(std::string(tag) + "过渡动画控制器丢失");
        done();
        return;
    }
    try {
        // Connected before the animation starts, so an exit that completes at once is still heard.
        t->OnExitComplete.Connect(done);
        t->PlayExitAnimation();
    } catch (const std::exception& e) {
        engine.log().Error(std::string(tag) + "播放退出动画失败: " + e.what());
        // `done` may already be connected to OnExitComplete here, so it has to tolerate running
        // twice, as LoadingManager::Complete does with its flag.
        done();
    }
}

bool SceneKnown(Engine& engine, const std::string& name) {
    if (name.empty()) return false;
    // Scenes built in code are asked first; otherwise the name "Room" is looked up as the resource
    // "Scenes/Room".
    return engine.scenes().HasScene(name) || engine.Service<Resources>().Find("Scenes/" + name) != nullptr;
}

}  // namespace pomelu
