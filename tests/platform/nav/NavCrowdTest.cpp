// The game's crowd and velocity sampler against the library's own, which stays linked for this: the
// room's walks (and so its saves) must not change by a bit.
#include <gtest/gtest.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourProximityGrid.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavProximityGrid.h"
#include "platform/nav/VelocitySampler.h"

namespace pomelu {
namespace {

struct Rng {
    uint32_t state;
    float operator()(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    bool chance(float p) { return (*this)(0, 1) < p; }
};

bool SameBits(const float* a, const float* b, int n = 3) { return std::memcmp(a, b, sizeof(float) * n) == 0; }

std::string Vec(const float* v) { return std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]); }

dtObstacleAvoidanceParams Params(float velBias, int divs, int rings, int depth) {
    dtObstacleAvoidanceParams p{};
    p.velBias = velBias;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = static_cast<unsigned char>(divs);
    p.adaptiveRings = static_cast<unsigned char>(rings);
    p.adaptiveDepth = static_cast<unsigned char>(depth);
    return p;
}

// Random scenes around an agent: neighbours near and far, moving or not, some overlapping it; wall
// segments crossing its path, some right under it, some past the query's limits; zero velocities and
// a zero top speed. (Patterns with an even number of directions are left out: the library samples a
// slot of its pattern that it never wrote, so it has no fixed answer.)
TEST(VelocitySampler, ChoosesWhatTheLibraryChoosesBitForBit) {
    const struct {
        const char* name;
        dtObstacleAvoidanceParams params;
    } patterns[] = {
        {"the room's (7 directions, 3 rings, 3 rounds)", Params(0.5f, 7, 3, 3)},
        {"the library's default", Params(0.4f, 7, 2, 5)},
        {"four rings, two rounds", Params(0.3f, 5, 4, 2)},
        {"one ring, one round", Params(0.0f, 1, 1, 1)},
    };
    dtObstacleAvoidanceQuery* library = dtAllocObstacleAvoidanceQuery();
    ASSERT_TRUE(library->init(VelocitySampler::kMaxCircles, VelocitySampler::kMaxSegments));
    VelocitySampler ours;
    Rng rng{7};
    int hits = 0, changed = 0;
    for (int scene = 0; scene < 8000; ++scene) {
        VelocitySampler::wideLanes = scene % 2 == 0;  // both compilations of the loops, where there are two
        const float pos[3] = {rng(-5, 5), rng(-0.1f, 0.1f), rng(-3, 3)};
        const float rad = rng(0.1f, 0.6f);
        const float vmax = rng.chance(0.05f) ? 0.0f : rng(0.5f, 4.0f);
        float vel[3] = {rng(-3, 3), 0, rng(-3, 3)}, dvel[3] = {rng(-3, 3), 0, rng(-3, 3)};
        if (rng.chance(0.1f)) vel[0] = vel[2] = 0;
        if (rng.chance(0.1f)) dvel[0] = dvel[2] = 0;
        library->reset();
        ours.reset();
        const int circles = static_cast<int>(rng(0, 8.99f));
        for (int i = 0; i < circles; ++i) {
            const float reach = rng.chance(0.2f) ? 0.5f : 3.0f;
            const float p[3] = {pos[0] + rng(-reach, reach), pos[1], pos[2] + rng(-reach, reach)};
            float v[3] = {rng(-3, 3), 0, rng(-3, 3)}, dv[3] = {rng(-3, 3), 0, rng(-3, 3)};
            if (rng.chance(0.3f)) v[0] = v[2] = dv[0] = dv[2] = 0;
            const float r = rng(0.1f, 0.6f);
            library->addCircle(p, r, v, dv);
            ours.addCircle(p, r, v, dv);
        }
        const int segments = static_cast<int>(rng(0, 10.99f));
        for (int i = 0; i < segments; ++i) {
            float p[3] = {pos[0] + rng(-3, 3), 0, pos[2] + rng(-3, 3)}, q[3] = {pos[0] + rng(-3, 3), 0, pos[2] + rng(-3, 3)};
            if (rng.chance(0.25f)) {  // through the agent: it stands on the wall
                const float t = rng(0.1f, 0.9f), off = rng(-0.008f, 0.008f);
                p[0] = pos[0] - t * (q[0] - pos[0]) + off;
                p[2] = pos[2] - t * (q[2] - pos[2]);
            }
            library->addSegment(p, q);
            ours.addSegment(p, q);
        }
        for (const auto& pattern : patterns) {
            float a[3] = {9, 9, 9}, b[3] = {-9, -9, -9};
            const int na = library->sampleVelocityAdaptive(pos, rad, vmax, vel, dvel, a, &pattern.params);
            const int nb = ours.sampleVelocityAdaptive(pos, rad, vmax, vel, dvel, b, &pattern.params);
            ASSERT_EQ(na, nb) << "scene " << scene << ", " << pattern.name;
            ASSERT_TRUE(SameBits(a, b)) << "scene " << scene << ", " << pattern.name << ": library " << Vec(a) << ", ours " << Vec(b);
            hits += circles + segments > 0;
            changed += a[0] != dvel[0] * pattern.params.velBias;
        }
    }
    VelocitySampler::wideLanes = true;
    dtFreeObstacleAvoidanceQuery(library);
    EXPECT_GT(hits, 10000);
    EXPECT_GT(changed, 10000);  // the obstacles mattered: the answers are not just the desired velocity
}

// With an even number of directions the library samples a pattern slot it never wrote (whatever an
// earlier query left there). Ours samples zero there, so a query's answer does not depend on the one
// before it: here the same scene is asked after two different queries with another pattern.
TEST(VelocitySampler, AnEvenPatternGivesTheSameAnswerWhateverCameBefore) {
    const dtObstacleAvoidanceParams even = Params(0.4f, 6, 3, 3), odd = Params(0.3f, 9, 3, 2);
    VelocitySampler sampler;
    Rng rng{11};
    int differsFromCentre = 0;
    for (int scene = 0; scene < 200; ++scene) {
        VelocitySampler::wideLanes = scene % 2 == 0;
        const float pos[3] = {0, 0, 0}, vel[3] = {rng(-2, 2), 0, rng(-2, 2)}, dvel[3] = {rng(-2, 2), 0, rng(-2, 2)};
        const float wallP[3] = {rng(-2, 2), 0, rng(0.3f, 1)}, wallQ[3] = {rng(-2, 2), 0, rng(-1, -0.3f)};
        auto ask = [&](const dtObstacleAvoidanceParams& params, const float* desired, float* out) {
            sampler.reset();
            sampler.addSegment(wallP, wallQ);
            sampler.sampleVelocityAdaptive(pos, 0.3f, 2.0f, vel, desired, out, &params);
        };
        const float otherA[3] = {rng(-2, 2), 0, rng(-2, 2)}, otherB[3] = {-otherA[2], 0, otherA[0]};
        float scratch[3], first[3], second[3];
        ask(odd, otherA, scratch);
        ask(even, dvel, first);
        ask(odd, otherB, scratch);
        ask(even, dvel, second);
        ASSERT_TRUE(SameBits(first, second)) << "scene " << scene << ": " << Vec(first) << " then " << Vec(second);
        differsFromCentre += first[0] != dvel[0] * even.velBias || first[2] != dvel[2] * even.velBias;
    }
    VelocitySampler::wideLanes = true;
    EXPECT_GT(differsFromCentre, 100);  // the walls and the pattern mattered
}

// Random crowds of boxes, clustered and spread out (one so far apart that the cells are found through
// hash buckets), with more cells than the pool holds, and queries that stop at a few ids: the same ids
// in the same order as the library's grid.
TEST(NavProximityGrid, FindsWhatTheLibrarysGridFindsInItsOrder) {
    Rng rng{3};
    int found = 0, cut = 0;
    for (int round = 0; round < 300; ++round) {
        const int pool = round % 10 == 0 ? 20 : 400;
        const float cellSize = rng(0.5f, 3.0f);
        dtProximityGrid* library = dtAllocProximityGrid();
        ASSERT_TRUE(library->init(pool, cellSize));
        NavProximityGrid ours;
        ASSERT_TRUE(ours.init(pool, cellSize));
        for (int frame = 0; frame < 2; ++frame) {  // cleared and filled again
            library->clear();
            ours.clear();
            const float spread = round % 3 == 0 ? 5.0f : 60.0f;
            const int items = static_cast<int>(rng(0, 120));
            for (int i = 0; i < items; ++i) {
                const float x = rng(-spread, spread), y = rng(-spread, spread), r = rng(0.1f, 1.5f);
                const bool far = round % 7 == 0 && i == 0;  // the table would be too big
                const float fx = far ? 20000.0f : 0.0f;
                const auto id = static_cast<unsigned short>(rng(0, 200));
                library->addItem(id, x - r + fx, y - r, x + r + fx, y + r);
                ours.addItem(id, x - r + fx, y - r, x + r + fx, y + r);
            }
            for (int q = 0; q < 40; ++q) {
                const float x = rng(-spread, spread), y = rng(-spread, spread), range = rng(0.0f, 8.0f);
                const int maxIds = q % 4 == 0 ? 3 : 32;
                unsigned short a[32], b[32];
                const int na = library->queryItems(x - range, y - range, x + range, y + range, a, maxIds);
                const int nb = ours.queryItems(x - range, y - range, x + range, y + range, b, maxIds);
                ASSERT_EQ(na, nb) << "round " << round << ", query " << q;
                for (int i = 0; i < na; ++i) ASSERT_EQ(a[i], b[i]) << "round " << round << ", query " << q << ", id " << i;
                found += na;
                cut += na == maxIds;
            }
        }
        dtFreeProximityGrid(library);
    }
    EXPECT_GT(found, 20000);
    EXPECT_GT(cut, 500);
}

// Both crowds on one mesh, the same agents and the same requests: every agent's position and
// velocities are equal bit for bit after every frame.
TEST(NavCrowd, WalksAsTheLibrarysCrowdBitForBit) {
    NavBuildSettings settings;
    settings.walkable.push_back(NavArea::FromRect({-5, -3, 10, 6}));
    const std::vector<std::vector<Vec2>> holes = {{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}, {{2, 0.5f}, {3.5f, 0.5f}, {3.5f, 1.5f}, {2, 1.5f}}};
    NavBuildResult mesh = BuildDetourMesh(settings, holes);
    ASSERT_NE(mesh.mesh, nullptr) << mesh.error;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(dtStatusSucceed(query->init(mesh.mesh, 2048)));

    struct Crowds {
        dtCrowd* library = dtAllocCrowd();
        NavCrowd ours;
        ~Crowds() { dtFreeCrowd(library); }
    } c;
    constexpr int kAgents = 10;
    ASSERT_TRUE(c.library->init(kAgents, 1.0f, mesh.mesh));
    ASSERT_TRUE(c.ours.init(kAgents, 1.0f, mesh.mesh));
    const dtObstacleAvoidanceParams avoid = Params(0.5f, 7, 3, 3);
    c.library->setObstacleAvoidanceParams(0, &avoid);
    c.ours.setObstacleAvoidanceParams(0, &avoid);

    Rng rng{42};
    const float ext[3] = {2, 2, 2};
    dtQueryFilter filter;
    auto nearest = [&](float x, float z, dtPolyRef& ref, float* at) {
        const float p[3] = {x, 0, z};
        return dtStatusSucceed(query->findNearestPoly(p, ext, &filter, &ref, at)) && ref;
    };
    for (int i = 0; i < kAgents; ++i) {
        dtCrowdAgentParams p{};
        p.radius = rng(0.2f, 0.5f);
        p.height = 1;
        p.maxAcceleration = rng(4, 12);
        p.maxSpeed = rng(1, 4);
        p.collisionQueryRange = p.radius * 8;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = i % 3 == 0 ? 0.0f : 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (i % 4 != 3) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        const float at[3] = {rng(-4.5f, 4.5f), 0, rng(-2.5f, 2.5f)};
        ASSERT_EQ(c.library->addAgent(at, &p), i);
        ASSERT_EQ(c.ours.addAgent(at, &p), i);
    }
    int avoided = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        if (frame % 15 == 0) {
            const int i = static_cast<int>(rng(0, kAgents - 0.01f));
            const float kind = rng(0, 1);
            dtPolyRef ref;
            float at[3];
            if (kind < 0.7f) {
                if (nearest(rng(-6, 6), rng(-4, 4), ref, at)) {  // some targets off the mesh, inside the holes
                    EXPECT_TRUE(c.library->requestMoveTarget(i, ref, at));
                    EXPECT_TRUE(c.ours.requestMoveTarget(i, ref, at));
                }
            } else if (kind < 0.85f) {
                const float v[3] = {rng(-2, 2), 0, rng(-2, 2)};
                c.library->requestMoveVelocity(i, v);
                c.ours.requestMoveVelocity(i, v);
            } else {
                c.library->resetMoveTarget(i);
                c.ours.resetMoveTarget(i);
            }
        }
        if (frame == 600) {  // an agent leaves and another takes its slot
            c.library->removeAgent(2);
            c.ours.removeAgent(2);
            dtCrowdAgentParams p = c.library->getAgent(5)->params;
            const float at[3] = {0.5f, 0, 0};
            ASSERT_EQ(c.library->addAgent(at, &p), 2);
            ASSERT_EQ(c.ours.addAgent(at, &p), 2);
        }
        c.library->update(1.0f / 60.0f, nullptr);
        c.ours.update(1.0f / 60.0f);
        ASSERT_EQ(c.library->getVelocitySampleCount(), c.ours.getVelocitySampleCount()) << "frame " << frame;
        avoided += c.ours.getVelocitySampleCount() > 0;
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = c.library->getAgent(i);
            const dtCrowdAgent* b = c.ours.getAgent(i);
            SCOPED_TRACE("frame " + std::to_string(frame) + ", agent " + std::to_string(i));
            ASSERT_TRUE(SameBits(a->npos, b->npos)) << Vec(a->npos) << " vs " << Vec(b->npos);
            ASSERT_TRUE(SameBits(a->vel, b->vel));
            ASSERT_TRUE(SameBits(a->nvel, b->nvel));
            ASSERT_TRUE(SameBits(a->dvel, b->dvel));
            ASSERT_EQ(a->state, b->state);
            ASSERT_EQ(a->targetState, b->targetState);
            ASSERT_EQ(a->corridor.getPathCount(), b->corridor.getPathCount());
        }
    }
    EXPECT_GT(avoided, 1000);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh.mesh);
}

}  // namespace
}  // namespace pomelu
