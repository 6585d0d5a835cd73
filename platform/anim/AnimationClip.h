#pragma once
// A sprite animation: sprite names shown one after another at a frame rate.
#include <string>
#include <vector>

namespace pomelu {

struct AnimationClip {
    std::string name;
    std::vector<std::string> frames;  // sprite names
    float frameRate = 12;
    bool loop = true;

    // Seconds for one pass; a clip without frames lasts 1 s so states still have a time line.
    float Length() const { return frames.empty() || frameRate <= 0 ? 1.0f : frames.size() / frameRate; }
    // Frame shown at a normalized time (1 = one pass); a clip that does not loop holds its last frame.
    int FrameIndexAt(float normalizedTime) const;
};

}  // namespace pomelu
