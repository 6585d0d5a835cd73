#pragma once
// Where a frame goes: the headless backend keeps the list, a pixel backend draws it.
#include <functional>
#include <string>
#include <utility>

#include "platform/render/DrawList.h"

namespace pomelu {

// Adds screen items after the world, in registration order (the UI toolkit draws here).
using RenderOverlay = std::function<void(DrawList& list)>;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws one frame (world, then screen items) and shows it.
    virtual void Present(const DrawList& list) = 0;
    // Writes the last frame as PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The whole output's size, and where in it the frame (width() x height()) is drawn.
    virtual std::pair<int, int> outputSize() const { return {width(), height()}; }
    virtual Rect frameInOutput() const { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }
    // What is on screen may be gone (the window was uncovered or resized): the next frame is drawn whole.
    virtual void Invalidate() {}
};

}  // namespace pomelu
