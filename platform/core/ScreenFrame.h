#pragma once
// The part of a window the game is drawn in: the largest rectangle of the game's shape centred in the
// window. What is left on either side (or above and below) is a letterbox.
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace pomelu {

// aspect is width / height; 0 or less means the whole window.
inline Rect FitFrame(int windowW, int windowH, float aspect) {
    const int w = std::max(windowW, 0), h = std::max(windowH, 0);
    if (aspect <= 0 || w == 0 || h == 0) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    int fw = w, fh = h;
    if (static_cast<float>(w) > static_cast<float>(h) * aspect)
        fw = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * aspect)), 1, w);
    else
        fh = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / aspect)), 1, h);
    return {static_cast<float>((w - fw) / 2), static_cast<float>((h - fh) / 2), static_cast<float>(fw),
            static_cast<float>(fh)};
}

}  // namespace pomelu
