#include "widgets/RegisterWidgets.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "ui/WidgetSyncHook.h"
#include "widgets/AndroidDataBridge.h"
#include "widgets/IOSDataBridge.h"

namespace pomelu {

void RegisterWidgets(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<AndroidDataBridge>();
    components.Register<IOSDataBridge>();

    // The title screen obtains the Android bridge; the settings panel pushes the iOS record after a save.
    // A run without an Android device (desktop, ios-sim) has no Android bridge: it could only log that
    // it cannot reach Android, twice per run.
    auto& hook = engine.Service<WidgetSyncHook>();
    const auto onAndroid = [&engine] { return AndroidServices::Of(engine).runtime().IsAndroid(); };
    if (onAndroid())
        hook.obtainAndroidBridge = [](std::string* error) {
            if (AndroidDataBridge::Instance()) return true;
            if (error) *error = "无法创建 AndroidDataBridge";
            return false;
        };
    hook.forceSyncNow = [] {
        if (auto* bridge = IOSDataBridge::Instance()) bridge->ForceSyncNow();
    };
    // Both bridges live for the whole run from the first scene on (the room creates the iOS one on every
    // platform; a run that starts in the room has its Android one too).
    engine.scenes().AddSceneLoadedListener([&engine, onAndroid](Scene&) {
        if (engine.isQuitting()) return;
        if (onAndroid()) AndroidDataBridge::Instance();
        IOSDataBridge::Instance();
    });
}

}  // namespace pomelu
