#pragma once
// Turns floor polygons and holes into a Detour mesh with Recast (used by NavMeshService). Big floors
// are built in tiles, and a tile of open floor is one polygon without going through Recast.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"

class dtNavMesh;

namespace pomelu {

struct NavBuildResult {
    dtNavMesh* mesh = nullptr;   // owned by the caller (dtFreeNavMesh); none on failure
    int polygons = 0;
    std::string error;           // why it failed
};

// Holes are convex polygons (obstacles already turned into world corners).
NavBuildResult BuildDetourMesh(const NavBuildSettings& settings, const std::vector<std::vector<Vec2>>& holes);

}  // namespace pomelu
