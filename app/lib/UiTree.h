#pragma once
// The interface elements on screen as text (--ui-tree FILE): one line per active element that is not
// fully transparent nor outside the window, its path below its canvas as scripted taps name it, and the text it shows.
//   BottomPanel/SettingsButton
//   SystemSettingsPanel/Window/Title  "设置"
#include <string>

namespace pomelu {
class Engine;
}

namespace pomelu::app {

std::string UiTreeText(Engine& engine);

}  // namespace pomelu::app
