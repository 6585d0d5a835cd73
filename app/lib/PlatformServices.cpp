#include "app/lib/PlatformServices.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/Engine.h"

namespace pomelu::app {

void InstallPlatformServices(Engine& engine, const AppOptions& o) {
    auto& android = AndroidServices::Of(engine);
    if (o.platform != PlatformKind::AndroidSim) return;  // NoAndroidRuntime stays

    SimulatedDeviceSettings s;
    s.pinResult = o.widgetPinResult;
    if (o.widgetRefresh) {
        // The widget stamps its refresh with the wall time in milliseconds.
        const DateTime now = engine.clock().Now();
        const int64_t epochMs = (now.Micros() - DateTime::FromParts(1970, 1, 1)->Micros()) / 1000;
        s.launchIntent = SimulatedAndroidDevice::RefreshIntent(epochMs, "widget_click");
    }
    auto device = std::make_unique<SimulatedAndroidDevice>(engine, std::move(s));
    engine.log().Info("[App] 模拟安卓设备: 数据在 " + device->FolderPath());
    android.SetRuntime(std::move(device));
}

}  // namespace pomelu::app
