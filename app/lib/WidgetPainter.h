#pragma once
// Draws the simulated phone's widget as a PNG in the data folder (SDL's software renderer through the
// SDL backend), and gives the compositions the game's line breaking and pet pictures.
#include <memory>
#include <string>

#include "platform/android/WidgetPicture.h"

namespace pomelu {
class Engine;
class SdlFonts;
class SdlRenderBackend;
class SdlSurfaceTarget;
}  // namespace pomelu

namespace pomelu::app {

// Line breaking with the game's font.
TextWrapper GameTextWrapper(Engine& engine);
// The pet's sprite name for what the widget shows.
std::string WidgetPetSprite(Engine& engine, const WidgetView& view);

class SdlWidgetPainter final : public WidgetPainter {
public:
    explicit SdlWidgetPainter(Engine& engine);
    ~SdlWidgetPainter() override;
    // Writes the widget picture atomically (a temporary file renamed over the old one).
    bool Paint(const WidgetView& view, const std::string& pngPath, std::string* error) override;

private:
    Engine& engine_;
    std::shared_ptr<SdlFonts> fonts_;
    // Kept between pictures so text and sprite textures are made once (the backend goes first).
    std::unique_ptr<SdlSurfaceTarget> target_;
    std::unique_ptr<SdlRenderBackend> backend_;
};

}  // namespace pomelu::app
