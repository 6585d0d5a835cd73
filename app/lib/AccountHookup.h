#pragma once
// The platform account of this run: the simulated TapTap service and the simulated device's privacy
// consent, and the development switch that turns the sign-in requirement off.
namespace pomelu {
class Engine;
}

namespace pomelu::app {
struct AppOptions;
void InstallAccountServices(Engine& engine, const AppOptions& options);
}  // namespace pomelu::app
