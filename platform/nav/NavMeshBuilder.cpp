/*
 * Lays the walkable polygons flat at height 0, room y becoming mesh z, and turns them into a
 * Detour mesh. BuildDetourMesh gathers triangles and bounds and then chooses by grid size: a
 * moderate floor goes through Recast in one piece, a larger one goes to BuildTiled, which picks a
 * ready-made square or a bordered Recast run for each tile. The Recast steps depend on each
 * other's results, so their order is fixed. On failure the result has no mesh and a reason in its
 * error text.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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
    // Runs on every way out of a build, early error returns included, so the steps need no cleanup
    // of their own.
    ~RecastData() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Vertical cell size. The floor's box runs from -1 to 1, which makes 40 cells with the floor's
// plane 20 cells up.
constexpr float kCellHeight = 0.05f;
// Floors of more cells than this are built in square tiles of kTileCells a side; tiles that nothing
// carves and that lie inside the floor are one square polygon each, without rasterising them.
constexpr long long kSingleTileCells = 1'000'000;
constexpr int kTileCells = 128;

// Borrows the arguments and locals of BuildDetourMesh by reference and pointer, so it is valid
// just for the duration of that call.
struct Floor {
    const NavBuildSettings& settings;
    const std::vector<float>& verts;
    const std::vector<int>& tris;
    const std::vector<std::vector<Vec2>>& holes;
    const float* bmin;
    const float* bmax;
    float cs;
    int walkableHeight, walkableClimb, walkableRadius;
};

// Tests on which side of each edge the point lies; being left of one edge and right of another
// means outside, whichever way the polygon winds. For the unit square and (2, 0.5), the bottom
// edge gives 0.5 and the right edge -1, so the point is outside. A point on an edge gives 0 and
// counts as inside. An empty polygon would contain everything, hence the size checks in the
// caller.
bool InsideConvex(const std::vector<Vec2>& poly, Vec2 p) {
    bool left = false, right = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left |= cross > 0;
        right |= cross < 0;
    }
    return !(left && right);
}

// Whether the tile [lo, hi] (room x/y), grown by the margin an agent keeps, is open floor: inside one
// walkable area and clear of every hole and blocked area.
bool OpenTile(const Floor& f, Vec2 lo, Vec2 hi) {
    // Radius 0.3 with cells of 0.1 gives a margin of 0.5 on each side. Within it, erosion around a
    // hole or the floor's edge could reach into the tile, and the plain square would be wrong.
    const float margin = f.settings.agentRadius + 2 * f.cs;
    const Vec2 a{lo.x - margin, lo.y - margin}, b{hi.x + margin, hi.y + margin};
    auto overlaps = [&](const std::vector<Vec2>& poly) {
        // The polygon's bounding box stands in for its shape. A slanted hole may therefore send a
        // tile through Recast needlessly, which costs time but cannot leave a hole uncut.
        Vec2 pmin{INFINITY, INFINITY}, pmax{-INFINITY, -INFINITY};
        for (Vec2 p : poly) {
            pmin = {std::min(pmin.x, p.x), std::min(pmin.y, p.y)};
            pmax = {std::max(pmax.x, p.x), std::max(pmax.y, p.y)};
        }
        return pmin.x < b.x && pmax.x > a.x && pmin.y < b.y && pmax.y > a.y;
    };
    for (auto& hole : f.holes)
        if (hole.size() >= 3 && overlaps(hole)) return false;
    // Blocked areas are looked at here just to rule out the shortcut. What cuts them out of the
    // mesh is the holes list, into which the service copies them as well.
    for (auto& blocked : f.settings.blocked)
        if (blocked.polygon.size() >= 3 && overlaps(blocked.polygon)) return false;
    // With all four grown corners inside one convex area, the whole tile is inside it. A tile
    // lying across two adjoining areas fails this test and goes through Recast.
    for (auto& area : f.settings.walkable)
        if (area.polygon.size() >= 3 && InsideConvex(area.polygon, a) && InsideConvex(area.polygon, b) &&
            InsideConvex(area.polygon, {a.x, b.y}) && InsideConvex(area.polygon, {b.x, a.y}))
            return true;
    return false;
}

// The mesh data of one tile; false when it has no polygon (or on failure, with `error` set).
struct TileData {
    // Null together with a true return means the tile is empty. Otherwise the block belongs to the
    // caller until a mesh accepts it.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// The polygons, every one walkable, and their bounds as the mesh data takes them.
void TakePolyMesh(rcPolyMesh& m, dtNavMeshCreateParams& p) {
    // A polygon whose flags are 0 passes no dtQueryFilter, so without this the queries would find
    // nothing.
    for (int i = 0; i < m.npolys; ++i) m.flags[i] = 1;
    // The arrays are borrowed, not copied: the rcPolyMesh has to live until dtCreateNavMeshData
    // has run.
    p.verts = m.verts;
    p.vertCount = m.nverts;
    p.polys = m.polys;
    p.polyAreas = m.areas;
    p.polyFlags = m.flags;
    p.polyCount = m.npolys;
    p.nvp = m.nvp;
    rcVcopy(p.bmin, m.bmin);
    rcVcopy(p.bmax, m.bmax);
}

// Adds the values that both kinds of tile share; the caller must already have set polygons, bounds
// and tile coordinates. On success the new data block passes to `out`.
bool CreateTileData(dtNavMeshCreateParams& p, const Floor& f, TileData& out, std::string& error) {
    p.walkableHeight = f.settings.agentHeight;
    p.walkableRadius = f.settings.agentRadius;
    // Turned back from whole cells, so that Detour works with the same climb Recast used: 2 cells
    // of 0.05 make 0.1.
    p.walkableClimb = static_cast<float>(f.walkableClimb) * kCellHeight;
    p.cs = f.cs;
    p.ch = kCellHeight;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        error = "mesh data could not be created";
        return false;
    }
    out.polygons = p.polyCount;
    return true;
}

// An open tile: one square polygon whose four sides lead into the neighbouring tiles.
bool OpenTileData(const Floor& f, int tx, int ty, const float* tmin, const float* tmax, TileData& out, std::string& error) {
    const unsigned short n = static_cast<unsigned short>(kTileCells);
    // At the height Recast gives the floor's polygons (one cell above the floor's plane).
    const unsigned short y = static_cast<unsigned short>(std::lround(-tmin[1] / kCellHeight) + 1);
    // Corners as x, y, z in cells, starting at the tile's minimum and going up z first. With the
    // box starting at -1, y is 20 + 1 = 21, which is 0.05 above the plane. Recast tiles must lie
    // at the same height for the sides to join.
    unsigned short verts[4 * 3] = {0, y, 0, 0, y, n, n, y, n, n, y, 0};
    // Around the polygon: x-, z+, x+, z- sides, each a portal (0x8000 | side).
    unsigned short polys[DT_VERTS_PER_POLYGON * 2];
    // Detour reads a polygon's vertices up to the first null index, so the slots after the fourth
    // have to hold it.
    std::fill(std::begin(polys), std::end(polys), static_cast<unsigned short>(RC_MESH_NULL_IDX));
    const unsigned short order[4] = {0, 1, 2, 3};
    const unsigned short sides[4] = {0x8000 | 0, 0x8000 | 1, 0x8000 | 2, 0x8000 | 3};
    // The first half of the array holds vertex indices, the second half what lies across each
    // edge. Edge k runs from vertex k to the next, so edge 0, from (0, 0) to (0, n), is the x-
    // side and gets portal 0.
    for (int k = 0; k < 4; ++k) {
        polys[k] = order[k];
        polys[DT_VERTS_PER_POLYGON + k] = sides[k];
    }
    unsigned short flags = 1;
    unsigned char area = RC_WALKABLE_AREA;
    // Zeroed, so no detail mesh is given; Detour then makes plain triangles from the polygon
    // itself.
    dtNavMeshCreateParams p{};
    p.verts = verts;
    p.vertCount = 4;
    p.polys = polys;
    p.polyAreas = &area;
    p.polyFlags = &flags;
    p.polyCount = 1;
    p.nvp = DT_VERTS_PER_POLYGON;
    p.tileX = tx;
    p.tileY = ty;
    rcVcopy(p.bmin, tmin);
    rcVcopy(p.bmax, tmax);
    return CreateTileData(p, f, out, error);
}

// A tile that something carves or that reaches the floor's edge, through Recast, with a border of
// cells around it so that erosion and regions see past its sides.
bool RecastTileData(const Floor& f, int tx, int ty, const float* tmin, const float* tmax, TileData& out, std::string& error) {
    // With an agent radius of 4 cells the border is 7 and the grid 128 + 14 = 142 cells a side.
    const int border = f.walkableRadius + 3;
    const int size = kTileCells + 2 * border;
    float bmin[3], bmax[3];
    rcVcopy(bmin, tmin);
    rcVcopy(bmax, tmax);
    bmin[0] -= static_cast<float>(border) * f.cs;
    bmin[2] -= static_cast<float>(border) * f.cs;
    bmax[0] += static_cast<float>(border) * f.cs;
    bmax[2] += static_cast<float>(border) * f.cs;
    rcContext ctx(false);
    RecastData d;
    if (!rcCreateHeightfield(&ctx, *d.hf, size, size, bmin, bmax, f.cs, kCellHeight)) {
        error = "out of memory (heightfield)";
        return false;
    }
    std::vector<unsigned char> areas(f.tris.size() / 3, RC_WALKABLE_AREA);
    // Gets the triangles of the whole floor for each tile; Recast clips them to the heightfield's
    // box.
    rcRasterizeTriangles(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3), f.tris.data(), areas.data(),
                         static_cast<int>(areas.size()), *d.hf, f.walkableClimb);
    rcFilterWalkableLowHeightSpans(&ctx, f.walkableHeight, *d.hf);
    if (!rcBuildCompactHeightfield(&ctx, f.walkableHeight, f.walkableClimb, *d.hf, *d.chf)) {
        error = "out of memory (compact heightfield)";
        return false;
    }
    for (auto& hole : f.holes) {
        if (hole.size() < 3) continue;
        std::vector<float> hv;
        for (auto p : hole) hv.insert(hv.end(), {p.x, 0.0f, p.y});
        // Heights -1 to 1 take in the floor at 0, so the hole is cut through wherever its outline
        // lies.
        rcMarkConvexPolyArea(&ctx, hv.data(), static_cast<int>(hole.size()), -1.0f, 1.0f, RC_NULL_AREA, *d.chf);
    }
    if (f.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, f.walkableRadius, *d.chf)) {
        error = "erosion failed";
        return false;
    }
    // Passing the border keeps its cells out of the mesh while they still shape the regions beside
    // them. Isolated regions under 8 cells are dropped, and those under 400 are merged into
    // neighbours where possible.
    if (!rcBuildDistanceField(&ctx, *d.chf) || !rcBuildRegions(&ctx, *d.chf, border, 8, 20 * 20)) {
        error = "region building failed";
        return false;
    }
    // Outlines may stray 1.3 cells from the cell edges, which saves polygons; a maximum edge
    // length of 0 leaves long edges whole.
    if (!rcBuildContours(&ctx, *d.chf, 1.3f, 0, *d.cset) || !rcBuildPolyMesh(&ctx, *d.cset, DT_VERTS_PER_POLYGON, *d.pmesh)) {
        error = "contour building failed";
        return false;
    }
    if (d.pmesh->npolys == 0) return true;  // nothing walkable here
    dtNavMeshCreateParams p{};
    // Recast has taken the border off the bounds again and marked edges on the tile's sides as
    // portals, so the result fits next to open tiles.
    TakePolyMesh(*d.pmesh, p);
    p.tileX = tx;
    p.tileY = ty;
    return CreateTileData(p, f, out, error);
}

// Smallest number of bits that can number v things: 4 gives 2, 5 gives 3, and 0 or 1 gives 0.
int Bits(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

NavBuildResult BuildTiled(const Floor& f, int cellsX, int cellsY) {
    NavBuildResult result;
    // Rounds up, so 1001 cells need 8 tiles (1024 cells). The last tiles may reach past the floor;
    // they fail OpenTile and go through Recast.
    const int tilesX = (cellsX + kTileCells - 1) / kTileCells, tilesY = (cellsY + kTileCells - 1) / kTileCells;
    const float tileSize = static_cast<float>(kTileCells) * f.cs;
    const int tileBits = Bits(static_cast<unsigned>(tilesX * tilesY));
    // Detour's 32-bit polygon references share their bits between tile, polygon and a salt of at
    // least 10. That leaves 22 for tile and polygon: 15 tiles take 4 bits and leave 18, or 262144
    // polygons a tile. At the limit of 12 tile bits, 1024 polygons remain.
    if (tileBits > 12) {
        result.error = "walkable area is empty or too large for the cell size";
        return result;
    }
    dtNavMeshParams params{};
    rcVcopy(params.orig, f.bmin);
    params.tileWidth = params.tileHeight = tileSize;
    params.maxTiles = tilesX * tilesY;
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        result.error = "mesh could not be initialised";
        return result;
    }
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) {
            // Corners are worked out from the same origin and tile size as the mesh parameters,
            // since neighbours link up only where their sides coincide. The tile's y index runs
            // along mesh z.
            float tmin[3] = {f.bmin[0] + static_cast<float>(tx) * tileSize, f.bmin[1], f.bmin[2] + static_cast<float>(ty) * tileSize};
            float tmax[3] = {tmin[0] + tileSize, f.bmax[1], tmin[2] + tileSize};
            TileData tile;
            bool open = OpenTile(f, {tmin[0], tmin[2]}, {tmax[0], tmax[2]});
            bool ok = open ? OpenTileData(f, tx, ty, tmin, tmax, tile, result.error)
                           : RecastTileData(f, tx, ty, tmin, tmax, tile, result.error);
            if (!ok) {
                dtFreeNavMesh(mesh);
                return result;
            }
            if (!tile.data) continue;
            // The flag hands the data to the mesh, but just when the tile is accepted; after a
            // failure it is still ours to free.
            if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                dtFreeNavMesh(mesh);
                result.error = "mesh could not be initialised";
                return result;
            }
            result.polygons += tile.polygons;
        }
    if (result.polygons == 0) {
        dtFreeNavMesh(mesh);
        result.error = "nothing walkable is left (obstacles or agent radius cover the floor)";
        return result;
    }
    result.mesh = mesh;
    return result;
}

}  // namespace

NavBuildResult BuildDetourMesh(const NavBuildSettings& s, const std::vector<std::vector<Vec2>>& holes) {
    NavBuildResult result;
    // Floor triangles at height 0: room (x, y) -> (x, 0, y).
    std::vector<float> verts;
    std::vector<int> tris;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto& area : s.walkable) {
        if (area.polygon.size() < 3) continue;
        // Polygons share one vertex list, so each one's triangle indices start at its own first
        // vertex.
        int base = static_cast<int>(verts.size() / 3);
        for (auto p : area.polygon) {
            // One NaN or infinity would spoil the bounds, and the grid size is worked out from
            // them.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                result.error = "walkable area has a non-finite point";
                return result;
            }
            verts.insert(verts.end(), {p.x, 0.0f, p.y});
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
        }
        // Cuts the polygon into a fan around its first point, which suits convex polygons. Five
        // points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (size_t i = 1; i + 1 < area.polygon.size(); ++i)
            tris.insert(tris.end(), {base, base + static_cast<int>(i), base + static_cast<int>(i) + 1});
    }
    if (tris.empty()) {
        result.error = "no walkable area";
        return result;
    }
    // Written so that zero, negative and NaN sizes fail the comparison too and fall back to 0.005.
    float cs = s.cellSize > 0.005f ? s.cellSize : 0.005f;
    float bmin[3] = {minX, -1.0f, minY};
    float bmax[3] = {maxX, 1.0f, maxY};
    int w = 0, h = 0;
    rcCalcGridSize(bmin, bmax, cs, &w, &h);
    // Multiplied as long long because the product of two large ints could overflow. A 4000 by 4000
    // grid is the largest square that passes.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 16'000'000) {
        result.error = "walkable area is empty or too large for the cell size";
        return result;
    }

    // Height and radius round up and climb rounds down, so that rounding does not favour the
    // agent: radius 0.3 on cells of 0.25 becomes 2 cells, keeping 0.5 clear.
    const int walkableHeight = static_cast<int>(std::ceil(std::max(s.agentHeight, 0.1f) / kCellHeight));
    const int walkableClimb = static_cast<int>(std::floor(0.1f / kCellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(std::max(s.agentRadius, 0.0f) / cs));
    if (static_cast<long long>(w) * h > kSingleTileCells) {
        Floor floor{s, verts, tris, holes, bmin, bmax, cs, walkableHeight, walkableClimb, walkableRadius};
        return BuildTiled(floor, w, h);
    }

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
    // No border here, as a single piece has no neighbours to match.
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
    // Samples heights every 6 cells and allows an error of one height cell. The tiled build goes
    // without this step.
    if (!rcBuildPolyMeshDetail(&ctx, *d.pmesh, *d.chf, cs * 6, kCellHeight, *d.dmesh)) {
        result.error = "detail mesh failed";
        return result;
    }

    dtNavMeshCreateParams p{};
    TakePolyMesh(*d.pmesh, p);
    p.detailMeshes = d.dmesh->meshes;
    p.detailVerts = d.dmesh->verts;
    p.detailVertsCount = d.dmesh->nverts;
    p.detailTris = d.dmesh->tris;
    p.detailTriCount = d.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = walkableClimb * kCellHeight;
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
    // This form of init takes its parameters from the one tile. On failure the data has not
    // changed hands, so it is freed separately.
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
