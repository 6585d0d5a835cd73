#pragma once
// Drawing the UI: each element adds solid and rounded rectangles, sprites and text runs to the frame's
// draw list as screen items in output pixels, so every backend (headless included) sees the whole picture.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

class Engine;
struct DrawList;
struct Sprite;
enum class TextAnchor;

class UIDrawContext {
public:
    // scaleX, scaleY: output pixels per window pixel.
    UIDrawContext(Engine& engine, DrawList& out, float scaleX, float scaleY);
    Engine& engine() { return engine_; }
    // Output pixels per window pixel (vertical).
    float outputScale() const { return sy_; }

    // Rectangles are in window pixels.
    void FillRect(Rect r, Color c, float radius = 0);
    void DrawSprite(const std::shared_ptr<const Sprite>& sprite, Rect r, Color c);
    // Lines rendered at an output pixel size, aligned in r; lineHeight in window pixels.
    void DrawTextLines(const std::vector<std::string>& lines, int pixelSize, float lineHeight, Rect r, TextAnchor a,
                       Color c);
    void SetClip(const Rect* r);

private:
    Rect ToOutput(Rect r) const { return {r.x * sx_, r.y * sy_, r.w * sx_, r.h * sy_}; }
    Engine& engine_;
    DrawList& out_;
    float sx_, sy_;
};

// Adds every canvas to the list, scaled from the UI's screen size to the list's output size (the render
// overlay calls this).
void DrawUI(Engine& engine, DrawList& list);

}  // namespace pomelu
