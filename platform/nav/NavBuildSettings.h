#pragma once
// What the walkable mesh is built from: floor areas in room x/y, cut by the carving obstacles.
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

// A convex floor polygon in room coordinates (either winding).
struct NavArea {
    std::vector<Vec2> polygon;
    static NavArea FromRect(Rect r) { return {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}}; }
};

struct NavBuildSettings {
    std::vector<NavArea> walkable;       // floor; at least one area
    std::vector<NavArea> blocked;        // extra holes besides the NavMeshObstacle components
    bool useObstacles = true;            // cut every enabled carving NavMeshObstacle
    float agentRadius = 0.3f;            // kept clear around obstacles and floor edges
    float agentHeight = 2.0f;
    float cellSize = 0.05f;              // rasterisation grid, room units
    float placementRange = 10.0f;        // how far agents are moved to reach the mesh
    int agentCapacity = 64;              // agents the crowd makes room for at first (it grows)
    int fullAvoidanceAgents = 64;        // larger crowds keep apart by separation alone (flat cost)
};

}  // namespace pomelu
