#pragma once
// Installs the platform services of the chosen --platform: the Android runtime (not on Android, or
// the simulated phone) and the iOS key-value store.
#include "app/lib/Options.h"

namespace pomelu {
class Engine;
}

namespace pomelu::app {

void InstallPlatformServices(Engine& engine, const AppOptions& options);

}  // namespace pomelu::app
