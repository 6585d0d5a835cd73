#pragma once
// Which pixels the selection outline covers: pixels at alpha <= cutoff within `size` steps (up, down,
// left, right) of a pixel whose alpha is above the cutoff. The mask is larger than the sprite by `size`
// on every side, so the outline can reach past the sprite's edge.
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"

namespace pomelu {

struct OutlineMask {
    int border = 0;  // extra pixels on each side
    int width = 0, height = 0;
    std::vector<uint8_t> cells;  // 1 where the outline is drawn; row 0 on top

    // Mask coordinates are sprite coordinates shifted by the border.
    bool At(int spriteX, int spriteY) const {
        int x = spriteX + border, y = spriteY + border;
        return x >= 0 && y >= 0 && x < width && y < height && cells[y * width + x] != 0;
    }
    int Count() const;
};

// `size` is rounded to whole sprite pixels (at least 0); `alphaCutoff` is 0..1.
OutlineMask ComputeOutlineMask(const Sprite& sprite, float size, float alphaCutoff);

}  // namespace pomelu
