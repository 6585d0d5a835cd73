#pragma once
// Where a frame goes: the headless backend keeps the list, the SDL backend draws pixels.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

struct SDL_Renderer;

namespace pomelu {

// Drawn after the world, in registration order (the UI toolkit draws here). Headless backends do not
// call overlays, since they have no renderer.
using RenderOverlay = std::function<void(SDL_Renderer* renderer, int width, int height)>;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws one frame and shows it.
    virtual void Present(const DrawList& list, const std::vector<RenderOverlay>& overlays) = 0;
    // Writes the last frame as PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The SDL renderer, or nullptr for backends without pixels.
    virtual SDL_Renderer* sdlRenderer() const { return nullptr; }
};

}  // namespace pomelu
