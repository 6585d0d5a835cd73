/*
 * Fixed lookup tables from a widget animation to its name, frame count and duration, with no state
 * of their own.
 */
#pragma once
// The widget animations the native plugin understands, with frame counts and durations.
#include <string>

namespace pomelu {

enum class AndroidAnimationType : int { Sit = 0, Run = 1, Laydown = 2 };

class AndroidAnimationHelper {
public:
    static std::string GetAnimationString(AndroidAnimationType type) {
        switch (type) {
            case AndroidAnimationType::Sit: return "sit";
            case AndroidAnimationType::Run: return "run";
            case AndroidAnimationType::Laydown: return "laydown";
        }
        // Reached only by a number cast to the enum that matches no enumerator; the name then
        // falls back to sitting, while the count and duration fall back to a single frame.
        return "sit";
    }
    static int GetAnimationFrameCount(AndroidAnimationType type) {
        switch (type) {
            case AndroidAnimationType::Sit: return 5;
            case AndroidAnimationType::Run: return 4;
            case AndroidAnimationType::Laydown: return 2;
        }
        return 1;
    }
    // The total for the whole animation, at 150 per frame: 5 frames give 750, 4 give 600 and 2
    // give 300. Changing a frame count means changing its duration too if the pace is to stay the
    // same.
    static int GetAnimationDuration(AndroidAnimationType type) {
        switch (type) {
            case AndroidAnimationType::Sit: return 750;
            case AndroidAnimationType::Run: return 600;
            case AndroidAnimationType::Laydown: return 300;
        }
        return 150;
    }
};

}  // namespace pomelu
