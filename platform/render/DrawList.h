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

// What the camera sees: view centre, half height and viewport, then the items.
struct DrawList {
    bool hasCamera = false;
    Vec2 viewCenter;
    float orthographicSize = 5;
    int pixelWidth = 0, pixelHeight = 0;
    Color background = Color::Bytes(0, 0, 0);
    std::vector<DrawItem> items;
};

}  // namespace pomelu
