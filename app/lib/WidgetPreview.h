#pragma once
// The simulated phone's home screen beside the game (android-sim): a small phone drawn over the right
// side of the window showing the widget as the phone would. Shown with --widget-preview; F7 toggles it.
namespace pomelu {
class Engine;
class SimulatedAndroidDevice;
}  // namespace pomelu

namespace pomelu::app {

void InstallWidgetPreview(Engine& engine, SimulatedAndroidDevice& device, bool visible);

}  // namespace pomelu::app
