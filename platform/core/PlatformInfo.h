#pragma once
// Which platform the run stands for ("desktop", "android-sim", "ios-sim", "web"); the app sets it at start-up.
#include <string>

namespace pomelu {

struct PlatformInfo {
    std::string name = "desktop";
    // Touch-first platforms (phones, their simulations, and the browser page, which is played on phones).
    bool IsMobile() const {
        return name == "android-sim" || name == "ios-sim" || name == "android" || name == "ios" || name == "web";
    }
};

}  // namespace pomelu
