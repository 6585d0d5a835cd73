#include "widgets/RegisterWidgets.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "ui/WidgetSyncHook.h"
#include "widgets/AndroidDataBridge.h"
#include "widgets/AndroidWidgetLauncher.h"
#include "widgets/IOSDataBridge.h"
#include "widgets/IOSIntegrationChecker.h"
#include "widgets/WidgetCallbackReceiver.h"
#include "widgets/WidgetGuidePopupController.h"
#include "widgets/iOSPlatformUIController.h"
#include "widgets/iOSWidgetGuideButton.h"

namespace pomelu {

void RegisterWidgets(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<AndroidDataBridge>();
    components.Register<IOSDataBridge>();
    components.Register<IOSIntegrationChecker>();
    components.Register<AndroidWidgetLauncher>();
    components.Register<WidgetCallbackReceiver>();
    components.Register<WidgetGuidePopupController>();
    components.Register<iOSPlatformUIController>();
    components.Register<iOSWidgetGuideButton>();

    // The title screen obtains the Android bridge; the settings panel pushes the iOS record after a save.
    // A run without an Android device (desktop, ios-sim) has no Android bridge: it could only log that
    // it cannot reach Android, twice per run.
    engine.Service<WidgetSyncHook>().forceSyncNow = [] {
        if (auto* bridge = IOSDataBridge::Instance()) bridge->ForceSyncNow();
    };
}

void StartWidgetServices(Engine& engine) {
    if (engine.isQuitting()) return;
    // The runtime is chosen after registration, so the Android hook is set when a scene loads.
    const bool onAndroid = AndroidServices::Of(engine).runtime().IsAndroid();
    // Both bridges live for the whole run from the first scene on (the room creates the iOS one on every
    // platform; a run that starts in the room has its Android one too).
    auto& hook = engine.Service<WidgetSyncHook>();
    if (onAndroid && !hook.obtainAndroidBridge)
        hook.obtainAndroidBridge = [](std::string* error) {
            if (AndroidDataBridge::Instance()) return true;
            if (error) *error = "无法创建 AndroidDataBridge";
            return false;
        };
    if (onAndroid) AndroidDataBridge::Instance();
    IOSDataBridge::Instance();
    // The Android side addresses its call-backs to this object by name.
    if (!engine.scenes().FindObjectOfType<WidgetCallbackReceiver>(true)) {
        GameObject* holder = engine.scenes().ActiveScene().CreateObject(WidgetCallbackReceiver::OBJECT_NAME);
        holder->AddComponent<WidgetCallbackReceiver>();
    }
}

}  // namespace pomelu
