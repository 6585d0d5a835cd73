#pragma once
// Plain geometry of a collider around its object's origin (offset and world scale applied, rotation
// not), handed to the physics world, so collider headers stay free of Box2D.
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

struct ShapePart {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vec2 center{};              // circle centre
    float radius = 0;           // circle radius
    std::vector<Vec2> points;   // convex polygon, counter-clockwise
};

}  // namespace pomelu
