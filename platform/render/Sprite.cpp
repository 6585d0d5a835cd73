/*
 * Reads and writes single RGBA pixels and builds one-colour pictures; coordinates outside the
 * picture read as clear, and writes there do nothing.
 */
#include "platform/render/Sprite.h"

#include <cmath>

namespace pomelu {

namespace {
// Rounds to nearest: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Color Sprite::PixelAt(int x, int y) const {
    if (!InBounds(x, y)) return Color::Clear();
    // In a picture 4 wide, (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels[(y * width + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void Sprite::SetPixel(int x, int y, Color c) {
    if (!InBounds(x, y)) return;
    uint8_t* p = &pixels[(y * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Sprite Sprite::Solid(std::string name, int width, int height, Color color, Vec2 pivot, float pixelsPerUnit) {
    Sprite s;
    s.name = std::move(name);
    // Negative sizes become 0 before they reach the buffer size.
    s.width = width > 0 ? width : 0;
    s.height = height > 0 ? height : 0;
    s.pixels.assign(static_cast<size_t>(s.width) * s.height * 4, 0);
    s.pivot = pivot;
    // Kept above zero because WorldSize divides by it.
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 16;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.SetPixel(x, y, color);
    return s;
}

}  // namespace pomelu
