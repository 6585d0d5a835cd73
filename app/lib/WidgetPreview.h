#pragma once
// The simulated phone's home screen beside the game (android-sim): a phone in a column right of the
// game's frame (which moves left to make room), showing the widget as the phone would. Shown with
// --widget-preview (the window starts wider for it); F7 toggles it.
namespace pomelu {
class Engine;
class SimulatedAndroidDevice;
}  // namespace pomelu

namespace pomelu::app {

void InstallWidgetPreview(Engine& engine, SimulatedAndroidDevice& device, bool visible);

}  // namespace pomelu::app
