#include "app/lib/PlatformServices.h"

#include "app/lib/WidgetPainter.h"
#include "app/lib/WidgetPreview.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/Engine.h"
#include "platform/ios/IosKeyValueStore.h"

namespace pomelu::app {

void InstallPlatformServices(Engine& engine, const AppOptions& o) {
    auto& android = AndroidServices::Of(engine);
    if (o.platform == PlatformKind::IosSim) {
        // The iOS record goes to a file the widget side would read; elsewhere it stays in memory.
        auto& ios = IosServices::Of(engine);
        ios.isIOS = true;
        const std::string path = IosServices::DefaultStorePath(engine.dataDir());
        ios.SetStore(std::make_unique<FileKeyValueStore>(path, &engine.log()));
        engine.log().Info("[App] 模拟iOS设备: 键值存储在 " + path);
        return;
    }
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
    device->SetPainter(std::make_unique<SdlWidgetPainter>(engine));
    engine.log().Info("[App] 模拟安卓设备: 数据在 " + device->FolderPath());
    InstallWidgetPreview(engine, *device, o.widgetPreview);
    android.SetRuntime(std::move(device));
}

}  // namespace pomelu::app
