#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace pomelu {

namespace {

// Owners for Recast's intermediate data.
struct RecastData {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~RecastData() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

constexpr float kCellHeight = 0.05f;

}  // namespace

NavBuildResult BuildDetourMesh(const NavBuildSettings& s, const std::vector<std::vector<Vec2>>& holes) {
    NavBuildResult result;
    // Floor triangles at height 0: room (x, y) -> (x, 0, y).
    std::vector<float> verts;
    std::vector<int> tris;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto& area : s.walkable) {
        if (area.polygon.size() < 3) continue;
        int base = static_cast<int>(verts.size() / 3);
        for (auto p : area.polygon) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                result.error = "walkable area has a non-finite point";
                return result;
            }
            verts.insert(verts.end(), {p.x, 0.0f, p.y});
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
        }
        for (size_t i = 1; i + 1 < area.polygon.size(); ++i)
            tris.insert(tris.end(), {base, base + static_cast<int>(i), base + static_cast<int>(i) + 1});
    }
    if (tris.empty()) {
        result.error = "no walkable area";
        return result;
    }
    float cs = s.cellSize > 0.005f ? s.cellSize : 0.005f;
    float bmin[3] = {minX, -1.0f, minY};
    float bmax[3] = {maxX, 1.0f, maxY};
    int w = 0, h = 0;
    rcCalcGridSize(bmin, bmax, cs, &w, &h);
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 16'000'000) {
        result.error = "walkable area is empty or too large for the cell size";
        return result;
    }

    const int walkableHeight = static_cast<int>(std::ceil(std::max(s.agentHeight, 0.1f) / kCellHeight));
    const int walkableClimb = static_cast<int>(std::floor(0.1f / kCellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(std::max(s.agentRadius, 0.0f) / cs));

    rcContext ctx(false);
    RecastData d;
    if (!rcCreateHeightfield(&ctx, *d.hf, w, h, bmin, bmax, cs, kCellHeight)) {
        result.error = "out of memory (heightfield)";
        return result;
    }
    std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                         static_cast<int>(areas.size()), *d.hf, walkableClimb);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *d.hf);
    if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *d.hf, *d.chf)) {
        result.error = "out of memory (compact heightfield)";
        return result;
    }
    // Holes go in before erosion, so the agent radius is kept clear around them too.
    for (auto& hole : holes) {
        if (hole.size() < 3) continue;
        std::vector<float> hv;
        for (auto p : hole) hv.insert(hv.end(), {p.x, 0.0f, p.y});
        rcMarkConvexPolyArea(&ctx, hv.data(), static_cast<int>(hole.size()), -1.0f, 1.0f, RC_NULL_AREA, *d.chf);
    }
    if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *d.chf)) {
        result.error = "erosion failed";
        return result;
    }
    if (!rcBuildDistanceField(&ctx, *d.chf) || !rcBuildRegions(&ctx, *d.chf, 0, 8, 20 * 20)) {
        result.error = "region building failed";
        return result;
    }
    if (!rcBuildContours(&ctx, *d.chf, 1.3f, 0, *d.cset)) {
        result.error = "contour building failed";
        return result;
    }
    if (!rcBuildPolyMesh(&ctx, *d.cset, DT_VERTS_PER_POLYGON, *d.pmesh) || d.pmesh->npolys == 0) {
        result.error = "nothing walkable is left (obstacles or agent radius cover the floor)";
        return result;
    }
    if (!rcBuildPolyMeshDetail(&ctx, *d.pmesh, *d.chf, cs * 6, kCellHeight, *d.dmesh)) {
        result.error = "detail mesh failed";
        return result;
    }
    for (int i = 0; i < d.pmesh->npolys; ++i) d.pmesh->flags[i] = 1;

    dtNavMeshCreateParams p{};
    p.verts = d.pmesh->verts;
    p.vertCount = d.pmesh->nverts;
    p.polys = d.pmesh->polys;
    p.polyAreas = d.pmesh->areas;
    p.polyFlags = d.pmesh->flags;
    p.polyCount = d.pmesh->npolys;
    p.nvp = d.pmesh->nvp;
    p.detailMeshes = d.dmesh->meshes;
    p.detailVerts = d.dmesh->verts;
    p.detailVertsCount = d.dmesh->nverts;
    p.detailTris = d.dmesh->tris;
    p.detailTriCount = d.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = walkableClimb * kCellHeight;
    rcVcopy(p.bmin, d.pmesh->bmin);
    rcVcopy(p.bmax, d.pmesh->bmax);
    p.cs = cs;
    p.ch = kCellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        result.error = "mesh data could not be created";
        return result;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        result.error = "mesh could not be initialised";
        return result;
    }
    result.mesh = mesh;
    result.polygons = d.pmesh->npolys;
    return result;
}

}  // namespace pomelu
