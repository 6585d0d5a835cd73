#pragma once
// A picture: RGBA8 pixels (top row first), a pivot and the number of pixels per world unit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, R G B A, row 0 is the top row
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of the size, (0, 0) is the bottom-left corner
    float pixelsPerUnit = 16;

    // Size in world units.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Alpha (0..255) of the pixel at column x, row y (row 0 on top); 0 outside the picture.
    uint8_t AlphaAt(int x, int y) const { return InBounds(x, y) ? pixels[(y * width + x) * 4 + 3] : 0; }
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // A width x height picture filled with one colour.
    static Sprite Solid(std::string name, int width, int height, Color color, Vec2 pivot = {0.5f, 0.5f},
                        float pixelsPerUnit = 16);
};

}  // namespace pomelu
