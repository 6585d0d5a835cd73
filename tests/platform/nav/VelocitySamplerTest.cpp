// The crowd's velocity sampler against the library's obstacle-avoidance query, which stays linked for
// this: the same pattern, the same answers.
#include <gtest/gtest.h>

#include <DetourObstacleAvoidance.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace pomelu
