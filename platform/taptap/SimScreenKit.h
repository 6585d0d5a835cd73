#pragma once
// Small builders for the simulated device's own screens (consent, TapTap sign-in, compliance notices):
// a top canvas that survives scene loads, rounded cards, labels and buttons in 1080 x 1920 units.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace pomelu {

class Button;
class Engine;
class GameObject;

namespace sim_ui {

// Colours shared by the screens.
inline const Color kBackdrop = Color::Bytes(20, 24, 32, 170);
inline const Color kCard = Color::Bytes(255, 255, 255);
inline const Color kInk = Color::Bytes(34, 38, 46);
inline const Color kMuted = Color::Bytes(120, 126, 138);
inline const Color kBrand = Color::Bytes(0, 200, 200);       // TapTap's cyan
inline const Color kBrandDark = Color::Bytes(0, 160, 165);
inline const Color kSoft = Color::Bytes(241, 244, 247);
inline const Color kWarn = Color::Bytes(255, 140, 66);

// The canvas the simulator draws on, above every game canvas; created on first use.
GameObject* Overlay(Engine& engine);
// A full-screen dimmed root for one screen, under the overlay (replacing one of the same name).
GameObject* ScreenRoot(Engine& engine, const std::string& name);

// A rectangle anchored at its parent's centre (x, y: offset of its centre; y up).
GameObject* Box(GameObject* parent, const std::string& name, Vec2 center, Vec2 size, Color color, float radius = 0);
// A rectangle stretched over its parent with a margin.
GameObject* Fill(GameObject* parent, const std::string& name, Color color, float margin = 0, float radius = 0);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size, int fontSize,
            Color color, TextAnchor align = TextAnchor::MiddleCenter);
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 center, Vec2 size,
                   Color fill, Color ink, std::function<void()> onClick, int fontSize = 44);

}  // namespace sim_ui
}  // namespace pomelu
