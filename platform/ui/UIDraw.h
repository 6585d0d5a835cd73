#pragma once
// Drawing the UI with an SDL renderer: solid and rounded rectangles, sprites and text, with texture
// caches (sprites by picture, text by string, size and colour).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace pomelu {

class Engine;
struct Sprite;
enum class TextAnchor;

class UIDrawContext {
public:
    UIDrawContext(Engine& engine, SDL_Renderer* renderer, float scaleX, float scaleY);
    Engine& engine() { return engine_; }
    SDL_Renderer* renderer() { return renderer_; }
    // Output pixels per window pixel (vertical).
    float outputScale() const { return sy_; }

    void FillRect(Rect r, Color c, float radius = 0);
    void DrawSprite(const std::shared_ptr<const Sprite>& sprite, Rect r, Color c);
    // Lines rendered at an output pixel size, aligned in r; lineHeight in window pixels.
    void DrawTextLines(const std::vector<std::string>& lines, int pixelSize, float lineHeight, Rect r, TextAnchor a,
                       Color c);
    void SetClip(const Rect* r);

private:
    Rect ToOutput(Rect r) const { return {r.x * sx_, r.y * sy_, r.w * sx_, r.h * sy_}; }
    Engine& engine_;
    SDL_Renderer* renderer_;
    float sx_, sy_;
};

// Draws every canvas (the render overlay calls this with the output size).
void DrawUI(Engine& engine, SDL_Renderer* renderer, int width, int height);

}  // namespace pomelu
