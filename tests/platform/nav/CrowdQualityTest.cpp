// How pets walk together, on small seeded scenes of the room: nobody overlaps another by more than a
// tenth of their radii summed or steps into furniture, every walker arrives, nobody stands still with
// somewhere to go for more than 2 s, headings do not flip back and forth, and a second run of the
// same scene walks exactly the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/nav/NavTestRoom.h"

namespace pomelu {
namespace {

using test::NavRoom;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kPetRadius = 0.25f;

struct Walker {
    Vec2 from, to;
};

struct Scene {
    const char* name;
    Rect floor;
    std::vector<Rect> furniture;
    std::vector<Walker> walkers;
    float seconds;        // all must have arrived by then
    float arriveWithin;   // how close to the target an arrival must be
};

struct Outcome {
    float worstOverlap = 0;  // share of the radii summed
    float deepestInFurniture = 0;  // how far a pet reached into a piece, share of its radius
    float longestStill = 0;  // seconds standing with a target
    int reversals = 0;      // frames in which a walking pet's turn changed side
    int longestWobble = 0;  // most such frames in a row
    std::vector<float> arrivedAt;  // seconds, -1 when never
    std::vector<float> endDistance;
    std::vector<Vec2> trace;
};

float DistanceToRect(Vec2 p, Rect r) {
    float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
    float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::sqrt(dx * dx + dy * dy);
}

Outcome Play(const Scene& scene) {
    NavRoom r;
    NavBuildSettings s;
    s.walkable.push_back(NavArea::FromRect(scene.floor));
    for (Rect f : scene.furniture) r.Obstacle(f.Center(), {f.w, f.h});
    EXPECT_TRUE(r.nav.BuildNavMesh(s));
    std::vector<NavMeshAgent*> pets;
    for (const Walker& w : scene.walkers) {
        auto* a = r.Agent("Pet", w.from);
        a->SetRadius(kPetRadius);  // as the pet templates set them
        a->SetSpeed(1.5f);
        a->SetStoppingDistance(0.1f);
        EXPECT_TRUE(a->SetDestination({w.to.x, w.to.y, 0}));
        pets.push_back(a);
    }
    Outcome out;
    out.arrivedAt.assign(pets.size(), -1);
    std::vector<float> still(pets.size(), 0), lastTurn(pets.size(), 0);
    std::vector<int> streak(pets.size(), 0);
    std::vector<Vec2> lastVel(pets.size());
    const int frames = static_cast<int>(scene.seconds / kDt);
    for (int frame = 1; frame <= frames; ++frame) {
        r.w.Step(kDt);
        for (size_t i = 0; i < pets.size(); ++i) {
            Vec2 p = NavRoom::Pos(pets[i]);
            Vec2 v = pets[i]->velocity().xy();
            out.trace.push_back(p);
            for (size_t j = i + 1; j < pets.size(); ++j)
                out.worstOverlap = std::max(out.worstOverlap, 1 - Vec2::Distance(p, NavRoom::Pos(pets[j])) / (2 * kPetRadius));
            for (Rect f : scene.furniture)
                out.deepestInFurniture = std::max(out.deepestInFurniture, 1 - DistanceToRect(p, f) / kPetRadius);
            bool going = !pets[i]->reachedDestination() && !pets[i]->pathPending();
            still[i] = going && v.Length() < 0.05f ? still[i] + kDt : 0;
            out.longestStill = std::max(out.longestStill, still[i]);
            if (out.arrivedAt[i] < 0 && pets[i]->reachedDestination()) out.arrivedAt[i] = static_cast<float>(frame) * kDt;
            // A walking pet turning one way in one frame and the other way in the next.
            float turn = 0;
            if (v.Length() > 0.2f && lastVel[i].Length() > 0.2f)
                turn = std::atan2(lastVel[i].x * v.y - lastVel[i].y * v.x, Vec2::Dot(lastVel[i], v));
            bool flip = std::fabs(turn) > 0.05f && std::fabs(lastTurn[i]) > 0.05f && (turn > 0) != (lastTurn[i] > 0);
            out.reversals += flip;
            streak[i] = flip ? streak[i] + 1 : 0;
            out.longestWobble = std::max(out.longestWobble, streak[i]);
            lastTurn[i] = turn;
            lastVel[i] = v;
        }
    }
    for (size_t i = 0; i < pets.size(); ++i) out.endDistance.push_back(Vec2::Distance(NavRoom::Pos(pets[i]), scene.walkers[i].to));
    return out;
}

const Scene kScenes[] = {
    // A corridor wide enough for two: they pass each other instead of pushing.
    {"TwoHeadOnInACorridor", {-5, -0.8f, 10, 1.6f}, {}, {{{-4, 0}, {4, 0}}, {{4, 0}, {-4, 0}}}, 10, 0.15f},
    // One bowl, four pets from the corners: one reaches it, the others stop close around it.
    {"FourToOneBowl", {-5, -3, 10, 6}, {{-0.25f, -2.8f, 0.5f, 0.5f}},
     {{{-4.5f, 2.5f}, {0, -1.8f}}, {{4.5f, 2.5f}, {0, -1.8f}}, {{-4.5f, -2.5f}, {0, -1.8f}}, {{4.5f, -2.5f}, {0, -1.8f}}}, 10, 1.1f},
    // The bed between the pet and its target: it walks round, never into it.
    {"BehindTheBed", {-5, -3, 10, 6}, {{-0.75f, -0.5f, 1.5f, 1.0f}}, {{{0, -1.2f}, {0, 1.3f}}}, 8, 0.15f},
    // Crossing paths at a right angle in the middle of the room.
    {"FourCrossing", {-5, -3, 10, 6}, {},
     {{{-4, 0}, {4, 0.2f}}, {{4, 0}, {-4, -0.2f}}, {{0.2f, -2.5f}, {-0.2f, 2.5f}}, {{-0.2f, 2.5f}, {0.2f, -2.5f}}}, 10, 0.15f},
};

class CrowdQuality : public ::testing::TestWithParam<Scene> {};

TEST_P(CrowdQuality, PetsKeepApartArriveAndWalkSteadily) {
    const Scene& scene = GetParam();
    Outcome o = Play(scene);
    EXPECT_LE(o.worstOverlap, 0.1f);
    EXPECT_LE(o.deepestInFurniture, 0.1f);
    EXPECT_LE(o.longestStill, 2.0f);
    // Swerving round a neighbour may change side now and then, never for long: a wobble of a few frames
    // at most (a tenth of a second), and less than one such frame a second per pet.
    EXPECT_LE(o.longestWobble, 6);
    EXPECT_LT(o.reversals, scene.seconds * static_cast<float>(scene.walkers.size()));
    for (size_t i = 0; i < scene.walkers.size(); ++i) {
        EXPECT_GE(o.arrivedAt[i], 0) << "pet " << i << " never arrived";
        EXPECT_LE(o.endDistance[i], scene.arriveWithin) << "pet " << i;
    }
    // The same scene again walks the same, position for position.
    Outcome again = Play(scene);
    ASSERT_EQ(o.trace.size(), again.trace.size());
    for (size_t k = 0; k < o.trace.size(); ++k) ASSERT_EQ(o.trace[k], again.trace[k]) << "frame " << k / scene.walkers.size();
}

INSTANTIATE_TEST_SUITE_P(Scenes, CrowdQuality, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomelu
