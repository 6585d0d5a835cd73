#pragma once
// One frame's worth of drawing, in back-to-front order, as the backends receive it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace pomelu {

class SpriteRenderer;

struct DrawItem {
    std::shared_ptr<const Sprite> sprite;
    Rect worldRect;           // box of the unrotated sprite (scale and flips applied)
    Vec2 pivot;               // world point the sprite turns around (its object's position)
    float rotation = 0;       // world degrees about z, counter-clockwise
    Color color;              // renderer colour with the groups' alpha multiplied in
    std::shared_ptr<Material> material;
    bool flipX = false, flipY = false;
    // Tiled: the sprite repeats over worldRect in tiles of tileSize (world units) from its bottom-left.
    bool tiled = false;
    Vec2 tileSize;
    std::string sortingLayer;
    int sortingOrder = 0;
    const SpriteRenderer* renderer = nullptr;  // valid during the frame only
};

// Screen-space drawing after the world (the UI), in output pixels with y down.
struct ScreenItem {
    enum class Kind {
        Rect,     // a filled rectangle, rounded by `radius`
        Sprite,   // the sprite stretched over `rect`
        TextRun,  // one line of `text` at `pixelSize`, aligned in `rect` (one line high) by `align`
        Clip,     // later items are cut to `rect`
        Unclip,   // later items are not cut
    };
    Kind kind = Kind::Rect;
    Rect rect;
    Color color;
    float radius = 0;
    std::shared_ptr<const Sprite> sprite;
    std::string text;  // UTF-8
    int pixelSize = 0;
    int align = 0;     // 0 left, 1 centre, 2 right
};

// What the camera sees: view centre, half height and viewport, then the items; then the screen items.
struct DrawList {
    bool hasCamera = false;
    Vec2 viewCenter;
    float orthographicSize = 5;
    int pixelWidth = 0, pixelHeight = 0;
    Color background = Color::Bytes(0, 0, 0);
    Color letterbox = Color::Bytes(0, 0, 0);  // around the frame, where the window is of another shape
    std::vector<DrawItem> items;
    std::vector<ScreenItem> screen;
    // Beside the frame: the whole output's size, the frame in it, and items in output pixels drawn
    // around the frame (over the letterbox).
    int outputWidth = 0, outputHeight = 0;
    Rect frame;
    std::vector<ScreenItem> beside;

    // The text of every text run, in drawing order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& s : screen)
            if (s.kind == ScreenItem::Kind::TextRun) out.push_back(s.text);
        return out;
    }
};

}  // namespace pomelu
