#pragma once
// The one place a run picks its platform backends: drawing, sound, input (text area and clipboard)
// and fonts. A window gets SDL's; a headless run gets the null and simulated ones (an offscreen SDL
// picture only when a screenshot is asked for), with the same fonts so text is measured alike.
#include "app/lib/Options.h"

namespace pomelu {
class Engine;
class SdlDisplay;
}  // namespace pomelu

namespace pomelu::app {

void InstallBackends(Engine& engine, const AppOptions& options, const SdlDisplay& display);

}  // namespace pomelu::app
