#pragma once

#include "platform/core/Math.h"

namespace pomelu {

// The room's ground plane as the nav mesh sees it: x stays x, y becomes z, the height is zero.
struct MeshPoint {
    float v[3];
};
inline MeshPoint ToMesh(Vec2 p) { return {{p.x, 0.0f, p.y}}; }
inline Vec2 FromMesh(const float* v) { return {v[0], v[2]}; }

}  // namespace pomelu
