/*
 * Maps a clip's normalized time to a frame index, or -1 when there are no frames.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace pomelu {

int AnimationClip::FrameIndexAt(float normalizedTime) const {
    int n = static_cast<int>(frames.size());
    if (n == 0) return -1;
    float t = std::max(normalizedTime, 0.0f);
    // Keeps the part within one pass: 2.6 becomes 0.6, which is frame 2 of 4.
    if (loop) t -= std::floor(t);
    else if (t >= 1) return n - 1;
    return std::clamp(static_cast<int>(t * n), 0, n - 1);
}

}  // namespace pomelu
