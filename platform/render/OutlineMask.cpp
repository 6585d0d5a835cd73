/*
 * Builds the outline mask by letting each solid pixel stamp a diamond onto a grid padded by the
 * outline's radius. The work grows with the square of that radius for every solid pixel.
 */
#include "platform/render/OutlineMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pomelu {

int OutlineMask::Count() const { return static_cast<int>(std::count(cells.begin(), cells.end(), uint8_t{1})); }

OutlineMask ComputeOutlineMask(const Sprite& sprite, float size, float alphaCutoff) {
    OutlineMask m;
    int r = std::max(0, static_cast<int>(std::lround(size)));
    m.border = r;
    m.width = sprite.width + 2 * r;
    m.height = sprite.height + 2 * r;
    m.cells.assign(static_cast<size_t>(m.width) * m.height, 0);
    if (r == 0 || sprite.width == 0 || sprite.height == 0) return m;

    // Scales the cutoff to the 0..255 alpha of the sprite; a pixel exactly at it is not solid.
    const float cutoff = Clamp01(alphaCutoff) * 255.0f;
    auto solid = [&](int x, int y) { return sprite.AlphaAt(x, y) > cutoff; };
    // Each solid pixel marks the non-solid pixels within r steps (a diamond) around it.
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            if (!solid(x, y)) continue;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r + std::abs(dy); dx <= r - std::abs(dy); ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (solid(sx, sy)) continue;
                    // Adding r keeps indices in range: sx is at least -r, which maps to column 0.
                    m.cells[(sy + r) * m.width + (sx + r)] = 1;
                }
        }
    return m;
}

}  // namespace pomelu
