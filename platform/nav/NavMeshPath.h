#pragma once
// A computed path: its corner points from start to end, and whether it reaches the goal.
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec2> corners;
    // Sum of the corner-to-corner distances.
    float Length() const {
        float d = 0;
        for (size_t i = 1; i < corners.size(); ++i) d += Vec2::Distance(corners[i - 1], corners[i]);
        return d;
    }
};

}  // namespace pomelu
