#pragma once
// Which platform the run stands for ("desktop", "android-sim", "ios-sim"); the app sets it at start-up.
#include <string>

namespace pomelu {

struct PlatformInfo {
    std::string name = "desktop";
    // Touch-first platforms (phones and their simulations).
    bool IsMobile() const { return name == "android-sim" || name == "ios-sim" || name == "android" || name == "ios"; }
};

}  // namespace pomelu
