#pragma once
// Draws the simulated phone's widget pictures with SDL: the widget as a PNG in the data folder, and the
// phone home screen for the preview window.
#include <string>

#include "platform/android/WidgetPicture.h"

struct SDL_Renderer;

namespace pomelu {
class Engine;
}

namespace pomelu::app {

// Draws `picture` with `renderer`, its pixel (0, 0) at (ox, oy), every length times `scale`.
void DrawWidgetPicture(Engine& engine, SDL_Renderer* renderer, const WidgetPicture& picture, float ox, float oy,
                       float scale);
// Line breaking with the game's font, for the compositions.
TextWrapper GameTextWrapper(Engine& engine);
// The pet's sprite name for what the widget shows.
std::string WidgetPetSprite(Engine& engine, const WidgetView& view);

class SdlWidgetPainter final : public WidgetPainter {
public:
    explicit SdlWidgetPainter(Engine& engine) : engine_(engine) {}
    // Writes the widget picture atomically (a temporary file renamed over the old one).
    bool Paint(const WidgetView& view, const std::string& pngPath, std::string* error) override;

private:
    Engine& engine_;
};

}  // namespace pomelu::app
