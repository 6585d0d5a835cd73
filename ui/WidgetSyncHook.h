#pragma once
// Engine service through which the home-screen widget side plugs into the interface: an immediate push
// of the widget record (the settings panel calls it after each saved change) and obtaining the Android
// widget bridge when the title screen starts. Unset: there is no widget side in this run.
#include <functional>
#include <string>

namespace pomelu {

struct WidgetSyncHook {
    std::function<void()> forceSyncNow;
    // Creates the bridge when missing; false (with the reason) when that fails.
    std::function<bool(std::string* error)> obtainAndroidBridge;
};

}  // namespace pomelu
