#pragma once
// How the simulated phone draws its home-screen widget and the home screen around it: a list of simple
// shapes in pixels (y down) that a renderer turns into a picture. Pure layout, no drawing library.
#include <functional>
#include <string>
#include <vector>

#include "platform/android/WidgetView.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace pomelu {

class SpriteLibrary;

struct WidgetShape {
    enum class Kind { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    Rect rect;
    Color color = Color::White();
    float radius = 0;    // Rect: rounded corners
    std::string sprite;  // Sprite: a sprite name, drawn keeping its shape, centred in rect
    std::string text;    // Text: one line, vertically centred in rect
    int pixelSize = 0;
    int align = 0;       // 0 left, 1 centre, 2 right
};

struct WidgetPicture {
    int width = 0, height = 0;
    std::vector<WidgetShape> shapes;
};

// Breaks text into lines no wider than maxWidth at a pixel size (the renderer's font decides).
using TextWrapper = std::function<std::vector<std::string>(const std::string& text, int pixelSize, float maxWidth)>;

namespace widget_picture {

constexpr int WIDGET_W = 720, WIDGET_H = 360;  // a 4 x 2 widget
constexpr int PHONE_W = 360, PHONE_H = 720;    // the home-screen preview

// The pet's sprite for a widget animation ("sit", "run", "laydown") from the template's own sprite
// (Prefab/Pet/<prefab>.json under `resourcesDir`); "" when the template is unknown or the name unsafe.
std::string PetSprite(const std::string& resourcesDir, const std::string& prefabName, const std::string& animation);

// The widget alone.
WidgetPicture ComposeWidget(const WidgetView& view, const std::string& petSprite, const TextWrapper& wrap);
// A phone home screen with the widget (when the game has sent one) among app icons.
WidgetPicture ComposeHomeScreen(const WidgetView& view, bool hasRecord, const std::string& petSprite,
                                const std::string& clock, const TextWrapper& wrap);

// Appends the picture to a frame's screen items, its pixel (0, 0) at (ox, oy), lengths times `scale`.
// Sprites come from the library and keep their shape in whole-pixel steps.
void AppendTo(DrawList& list, const WidgetPicture& picture, SpriteLibrary& sprites, float ox, float oy,
              float scale);

}  // namespace widget_picture

}  // namespace pomelu
