/*
 * Drives the navigation service, its agents and its obstacles through a small test world and
 * checks what a caller can see: positions, path state, which points are walkable, build counts and
 * log lines. The usual order is to build a mesh, place agents, give a destination and then step
 * the world, since a requested path stays pending until a step has run. The agent radius is
 * already taken off the mesh, so expected points lie 0.3 inside the walls and outside the
 * obstacles. Each test makes its own room or world, so none depends on another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/platform/nav/NavTestRoom.h"

namespace pomelu {
namespace {

using test::NavRoom;
// One frame at 60 Hz: 300 frames below are 5 s. The obstacle tests step by 0.1 s instead, because
// they wait on a timer and not on steering.
constexpr float kDt = 1.0f / 60.0f;

// size is the full width and height, hence the halves. The comparison is strict, so a point on the
// edge is outside: with size 2 around 0, x = 1 is out and x = 0.99 is in.
bool InsideBox(Vec2 p, Vec2 center, Vec2 size) {
    return std::abs(p.x - center.x) < size.x / 2 && std::abs(p.y - center.y) < size.y / 2;
}

// ---- walking -------------------------------------------------------------------------------

struct StopCase {
    float stoppingDistance;
    Vec2 from, to;
};

class AgentStops : public ::testing::TestWithParam<StopCase> {};

// Follows one walk through its states: pending, measured, at rest within the stopping distance,
// and still at rest a second later.
TEST_P(AgentStops, ReachesDestinationWithinStoppingDistanceAndHolds) {
    const StopCase c = GetParam();
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", c.from);
    a->SetStoppingDistance(c.stoppingDistance);
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({c.to.x, c.to.y, 0}));
    // Until the world steps there is no path to measure. The distance reads as infinite and not as
    // 0, which a caller would take for an arrival.
    EXPECT_TRUE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));

    r.w.Step(kDt);
    ASSERT_FALSE(a->pathPending());
    float start = a->remainingDistance();
    EXPECT_NEAR(start, Vec2::Distance(c.from, c.to), 0.1f);  // open room: a straight line

    // 3.5 units/s over at most 9 units: well under 5 s.
    int frames = r.StepUntil([&] { return a->velocity().Length() < 0.01f && a->remainingDistance() <= c.stoppingDistance + 0.05f; }, 300);
    // This can fail only if StepUntil returns more than its limit when the condition never comes
    // true; the other frame checks rest on the same.
    EXPECT_LE(frames, 300);
    r.w.Step(kDt, 60);  // and it stays there
    float d = Vec2::Distance(NavRoom::Pos(a), c.to);
    EXPECT_LE(d, c.stoppingDistance + 0.05f);
    EXPECT_LT(a->velocity().Length(), 0.01f);
    // Arriving does not drop the path; ResetPath does.
    EXPECT_TRUE(a->hasPath());
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentStops,
                         ::testing::Values(StopCase{0, {-4, -2}, {3.5f, 2}}, StopCase{1.0f, {-4, 0}, {4, 0}},
                                           StopCase{0.3f, {0, 2}, {0, -2}}));

TEST(NavMeshAgent, WalksAroundCarvedObstacleNeverEnteringIt) {
    NavRoom r;
    const Vec2 boxCenter{0, 0}, boxSize{2, 4};
    // Placed before the build, so the first mesh already has the hole.
    r.Obstacle(boxCenter, boxSize);
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {-4, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));

    NavMeshPath path;
    ASSERT_TRUE(r.nav.CalculatePath({-4, 0}, {4, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners.size(), 2u);  // it has to turn
    // The straight line is 8 long. Round the corners at about (-1.3, 2.3) and (1.3, 2.3) it is
    // 3.55 + 2.6 + 3.55 = 9.7, so 8.5 tells a detour from a line through the box.
    EXPECT_GT(path.Length(), 8.5f);

    bool entered = false;
    int frames = r.StepUntil([&] {
        // Checked inside the condition so that the whole walk is watched, not just where it ends.
        entered |= InsideBox(NavRoom::Pos(a), boxCenter, boxSize);
        return Vec2::Distance(NavRoom::Pos(a), {4, 0}) < 0.05f;
    }, 600);
    EXPECT_LE(frames, 600);
    EXPECT_FALSE(entered);
}

// Also in a crowd past 64 agents, which keeps apart by separation alone: the bystanders
// stand in rows at the far end of a longer room.
class Crossing : public ::testing::TestWithParam<int> {};

TEST_P(Crossing, TwoAgentsCrossingKeepApart) {
    const int bystanders = GetParam();
    NavRoom r;
    NavBuildSettings s = NavRoom::Room();
    s.walkable[0] = NavArea::FromRect({-5, -3, 10, 16});
    ASSERT_TRUE(r.nav.BuildNavMesh(s));
    // Rows of ten, 0.9 apart, which is more than the 0.6 of two radii. Seventy fill seven rows
    // from y = 6 to 11.4, well away from the crossing near y = 0.
    for (int i = 0; i < bystanders; ++i) r.Agent("Bystander", {-4.5f + 0.9f * (i % 10), 6.0f + 0.9f * (i / 10)});
    auto* a = r.Agent("A", {-4, 0});
    // The 0.05 keeps the two from meeting in perfect symmetry, where neither side would be the
    // nearer one to pass on.
    auto* b = r.Agent("B", {4, 0.05f});
    ASSERT_TRUE(a->isOnNavMesh() && b->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-4, 0, 0}));
    float closest = INFINITY;
    int frames = r.StepUntil([&] {
        closest = std::min(closest, Vec2::Distance(NavRoom::Pos(a), NavRoom::Pos(b)));
        return Vec2::Distance(NavRoom::Pos(a), {4, 0}) < 0.1f && Vec2::Distance(NavRoom::Pos(b), {-4, 0}) < 0.1f;
    }, 900);
    EXPECT_LE(frames, 900);
    // Radii 0.3 each: touching is 0.6; a little squeeze is fine, passing through is not.
    EXPECT_GT(closest, 0.45f);
}

// With the two walkers these make crowds of 2 and 72, one on each side of the 64 agents named
// above.
INSTANTIATE_TEST_SUITE_P(Crowds, Crossing, ::testing::Values(0, 70));

TEST(NavMeshAgent, StopResumeAndResetPath) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {-4, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    r.w.Step(kDt, 30);
    // Stopping only holds the agent: path and goal stay, so SetStopped(false) is enough to walk on
    // without a new destination.
    a->SetStopped(true);
    r.w.Step(kDt, 60);  // braking at 8 units/s² takes under half a second
    // Read after the braking is over, so a difference 30 frames later would be drift.
    Vec2 held = NavRoom::Pos(a);
    r.w.Step(kDt, 30);
    EXPECT_NEAR(Vec2::Distance(NavRoom::Pos(a), held), 0, 1e-3f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), Vec2::Distance(held, {4, 0}), 0.05f);

    a->SetStopped(false);
    EXPECT_LE(r.StepUntil([&] { return Vec2::Distance(NavRoom::Pos(a), {4, 0}) < 0.05f; }, 300), 300);

    ASSERT_TRUE(a->SetDestination({-4, 0, 0}));
    r.w.Step(kDt, 30);
    // The path is gone as soon as the call returns, with no step needed. The agent still has
    // speed, though, so a second passes before its resting place is read.
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    r.w.Step(kDt, 60);
    Vec2 stopped = NavRoom::Pos(a);
    r.w.Step(kDt, 30);
    EXPECT_NEAR(Vec2::Distance(NavRoom::Pos(a), stopped), 0, 1e-3f);
    EXPECT_GT(stopped.x, -3.0f);  // it did not go on to the old goal
}

TEST(NavMeshAgent, DestinationOffTheMeshSnapsToNearestPoint) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 1}));  // 3 beyond the wall
    // The floor ends at x = 5 and the radius takes off 0.3, which leaves 4.7; the 0.06 is slack
    // for the mesh's own rounding.
    EXPECT_LE(a->destination().x, 5.0f - 0.3f + 0.06f);
    EXPECT_NEAR(a->destination().y, 0, 0.06f);
    // Only x and y are snapped; z comes back as it was asked for.
    EXPECT_EQ(a->destination().z, 1);
    // Snapping has a limited reach: 3 units beyond the wall is pulled in, more than 90 is refused.
    EXPECT_FALSE(a->SetDestination({100, 100, 0}));  // nowhere near the mesh
}

TEST(NavMeshAgent, SpeedSettingLimitsVelocity) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {-4, 0});
    a->SetSpeed(1.0f);
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        r.w.Step(kDt);
        fastest = std::max(fastest, a->velocity().Length());
    }
    // Without this lower bound an agent that hardly moved would pass the speed limit too.
    EXPECT_GT(fastest, 0.9f);
    EXPECT_LE(fastest, 1.01f);
    // After 2 s at 1 unit/s it has covered at most 2 of its 8 units, so it still wants to go
    // right.
    EXPECT_GT(a->desiredVelocity().x, 0.5f);
}

// ---- placement, warp, rebuild ---------------------------------------------------------------

TEST(NavMeshAgent, WarpMovesAtOnceOrRefuses) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {0, 0});
    EXPECT_TRUE(a->Warp({2, 1, 5}));
    EXPECT_NEAR(Vec2::Distance(NavRoom::Pos(a), {2, 1}), 0, 1e-3f);
    EXPECT_EQ(a->gameObject()->transform().position().z, 0);  // z is the object's own
    EXPECT_TRUE(a->isOnNavMesh());

    // A refused warp must leave the agent where it stood.
    EXPECT_FALSE(a->Warp({100, 100, 0}));
    EXPECT_NEAR(Vec2::Distance(NavRoom::Pos(a), {2, 1}), 0, 1e-3f);

    // A warp keeps the walk going from the new place.
    ASSERT_TRUE(a->SetDestination({-4, -2, 0}));
    // Ten frames turn the pending request into a walk, so the warp lands in the middle of one.
    r.w.Step(kDt, 10);
    EXPECT_TRUE(a->Warp({4, 2, 0}));
    EXPECT_LE(r.StepUntil([&] { return Vec2::Distance(NavRoom::Pos(a), {-4, -2}) < 0.05f; }, 400), 400);
}

TEST(NavMeshAgent, TransformMovedByHandTakesTheAgentAlong) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {0, 0});
    a->gameObject()->transform().SetPosition({-3, 1, 0});
    r.w.Step(kDt);
    EXPECT_NEAR(Vec2::Distance(NavRoom::Pos(a), {-3, 1}), 0, 1e-3f);
    // A walk from the new place shows that the crowd's agent moved as well, not just the object.
    ASSERT_TRUE(a->SetDestination({-3, -1, 0}));
    EXPECT_LE(r.StepUntil([&] { return Vec2::Distance(NavRoom::Pos(a), {-3, -1}) < 0.05f; }, 200), 200);
}

TEST(NavMeshService, WithoutMeshEverythingFailsSafely) {
    NavRoom r;
    auto* a = r.Agent("Pet", {1, 1});
    EXPECT_FALSE(r.nav.HasNavMesh());
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({2, 2, 0}));
    EXPECT_FALSE(a->Warp({2, 2, 0}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    a->ResetPath();
    a->SetStopped(true);
    a->SetStopped(false);
    r.w.Step(kDt, 10);
    EXPECT_EQ(a->velocity(), Vec3{});
    // Compared exactly: without a mesh nothing may write the position, not even a rounded copy of
    // it.
    EXPECT_EQ(NavRoom::Pos(a), (Vec2{1, 1}));
    EXPECT_FALSE(r.nav.SamplePosition({1, 1}, 5).has_value());
    NavMeshPath path;
    EXPECT_FALSE(r.nav.CalculatePath({0, 0}, {1, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

    // Built later, the mesh picks up the waiting agent.
    ASSERT_TRUE(r.Build());
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({2, 2, 0}));
}

TEST(NavMeshService, FailedBuildDropsTheMeshAndSaysWhy) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {0, 0});
    ASSERT_TRUE(a->isOnNavMesh());

    NavBuildSettings covered = NavRoom::Room();
    // Covers the whole floor, so nothing walkable is left to build from.
    covered.blocked.push_back(NavArea::FromRect({-6, -4, 12, 8}));
    EXPECT_FALSE(r.nav.BuildNavMesh(covered));
    // The earlier good mesh is not kept as a fallback, and the agent standing on it loses its
    // place.
    EXPECT_FALSE(r.nav.HasNavMesh());
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Error, "[NavMesh] 导航网格生成失败"));

    EXPECT_FALSE(r.nav.BuildNavMesh(NavBuildSettings{}));  // no floor at all
    // Failed builds count too: one good, one covered, one without a floor.
    EXPECT_EQ(r.nav.buildCount(), 3);
    EXPECT_TRUE(r.nav.Rebuild() == false);  // the last settings have no floor either
}

// A big floor is built in tiles: open tiles are one polygon each, carved ones go through the
// rasteriser; paths, holes, edges and blocked areas work across the tile borders as on a small floor.
TEST(NavMeshService, BigFloorInTilesKeepsHolesEdgesAndPathsAcrossTileBorders) {
    NavRoom r;
    NavBuildSettings s;
    s.walkable.push_back(NavArea::FromRect({-100, -60, 200, 120}));
    s.blocked.push_back(NavArea::FromRect({40, -60, 1, 100}));  // a wall with a gap at the top
    // A long bench across several tile borders, and a box on a tile corner (tiles are 6.4 units).
    r.Obstacle({0, 0}, {30, 1});
    // Five tiles in from the floor's corner at (-100, -60) is (-68, -28). The box reaches 1 from
    // there and the radius adds 0.3, so the hole ends at x = -66.7.
    r.Obstacle({-100 + 6.4f * 5, -60 + 6.4f * 5}, {2, 2});
    ASSERT_TRUE(r.nav.BuildNavMesh(s));

    // Points on both sides of each border, radius included. The bench is 0.5 high from its middle,
    // so its hole ends at y = 0.8: 0.6 is off and 0.9 is on. It ends at x = -15.3, so -15.2 is off
    // and -16 is on. The floor itself starts at -99.7.
    const struct {
        Vec2 p;
        bool on;
    } points[] = {
        {{-90, -50}, true},   {{0, 0}, false},  {{0, 0.6f}, false}, {{0, 0.9f}, true},  {{-15.2f, 0}, false},
        {{-16, 0}, true},     {{-68, -28}, false}, {{-66.8f, -28}, false}, {{-66.5f, -26.5f}, true},
        {{-99.9f, 0}, false}, {{-99.5f, 0}, true}, {{99.8f, 59.8f}, false}, {{99.5f, 59.5f}, true},
        {{40.5f, 0}, false},  {{40.5f, 50}, true},
    };
    for (auto& c : points) EXPECT_EQ(r.nav.IsOnMesh(c.p), c.on) << c.p.x << ", " << c.p.y;

    NavMeshPath open, round, gap;
    ASSERT_TRUE(r.nav.CalculatePath({-90, -50}, {30, 50}, open));
    EXPECT_EQ(open.status, NavMeshPathStatus::PathComplete);
    // The line is 156.2 long and crosses y = 0 at x = -30, clear of the bench, which starts at
    // -15.
    EXPECT_NEAR(open.Length(), Vec2::Distance({-90, -50}, {30, 50}), 1.5f);  // near straight over open tiles
    ASSERT_TRUE(r.nav.CalculatePath({0, -3}, {0, 3}, round));
    EXPECT_EQ(round.status, NavMeshPathStatus::PathComplete);
    // Straight through it would be 6; round an end at x = 15.3 it is about 15.5 + 1.6 + 15.5 =
    // 32.6.
    EXPECT_GT(round.Length(), 30.0f);  // round the bench
    ASSERT_TRUE(r.nav.CalculatePath({35, -50}, {45, -50}, gap));
    EXPECT_EQ(gap.status, NavMeshPathStatus::PathComplete);
    // The goal is 10 away, but the wall stands up to y = 40: about 90 up, 1.6 across and 90 down.
    EXPECT_GT(gap.Length(), 170.0f);  // up through the gap and down again

    // An agent walks over tile borders round the bench's end.
    auto* a = r.Agent("Pet", {-2, -2});
    ASSERT_TRUE(a->SetDestination({-2, 2, 0}));
    int frames = r.StepUntil([&] { return a->reachedDestination(); }, 60 * 30);
    EXPECT_LE(frames, 60 * 30);
    EXPECT_LT(Vec2::Distance(NavRoom::Pos(a), {-2, 2}), 0.1f);
}

TEST(NavMeshService, RebuildPutsAgentsBackOutsideNewObstacles) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {0.2f, 0});
    r.Obstacle({0, 0}, {2, 2});
    // With automatic carving off, only the explicit Rebuild can raise the count.
    r.nav.SetAutoCarve(false);
    EXPECT_EQ(r.nav.buildCount(), 1);
    ASSERT_TRUE(r.nav.Rebuild());
    EXPECT_EQ(r.nav.buildCount(), 2);
    EXPECT_TRUE(a->isOnNavMesh());
    Vec2 p = NavRoom::Pos(a);
    EXPECT_FALSE(InsideBox(p, {0, 0}, {2, 2}));
    // The hole reaches 1 + 0.3 = 1.3 from the centre. From x = 0.2 the right side is 1.1 away and
    // the left 1.5, so it comes out on the right.
    EXPECT_LT(Vec2::Distance(p, {1.3f, 0}), 0.1f);  // nearest free spot: out the near side, radius kept
    EXPECT_GE(r.nav.lastBuildMilliseconds(), 0.0);
}

// ---- sampling ------------------------------------------------------------------------------

struct SampleCase {
    const char* what;
    Vec2 query;
    float maxDistance;
    bool found;
    Vec2 expected;  // when found
};

class SamplePosition : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SamplePosition, NearestPointOnMesh) {
    const SampleCase c = GetParam();
    NavRoom r;
    r.Obstacle({0, 0}, {2, 2});  // with radius 0.3 the free floor starts 1.3 from the centre
    ASSERT_TRUE(r.Build());
    auto p = r.nav.SamplePosition(c.query, c.maxDistance);
    // An ASSERT, because the lines below dereference p.
    ASSERT_EQ(p.has_value(), c.found) << c.what;
    if (!c.found) return;
    EXPECT_NEAR(p->x, c.expected.x, 0.08f) << c.what;
    EXPECT_NEAR(p->y, c.expected.y, 0.08f) << c.what;
    // The free floor starts at 1.3; a box of half size 1.25 leaves 0.05 for the mesh's rounding.
    EXPECT_FALSE(InsideBox(*p, {0, 0}, {2.5f, 2.5f})) << c.what;
    EXPECT_LE(Vec2::Distance(*p, c.query), c.maxDistance + 1e-3f) << c.what;
}

// The third case needs 1.1 to get out but may reach only 0.5, so nothing is found; the fourth
// needs 1.3 of its 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePosition,
    ::testing::Values(SampleCase{"open floor is itself", {3, 1}, 1, true, {3, 1}},
                      SampleCase{"inside the obstacle goes out the near side", {0.8f, 0.1f}, 2, true, {1.3f, 0.1f}},
                      SampleCase{"inside the obstacle, too short a reach", {0.2f, 0}, 0.5f, false, {}},
                      SampleCase{"beyond the wall comes back in", {6, 0}, 2, true, {4.7f, 0}},
                      SampleCase{"far outside the room", {20, 20}, 3, false, {}}));

// ---- obstacles that carve by themselves ------------------------------------------------------

TEST(NavMeshObstacle, MovedObstacleRecarvesOnceStill) {
    NavRoom r;
    auto* o = r.Obstacle({-2, 0}, {1, 1});
    auto* plain = r.Obstacle({2, 0}, {1, 1}, /*carve=*/false);
    ASSERT_TRUE(r.Build());
    EXPECT_FALSE(r.nav.IsOnMesh({-2, 0}));
    EXPECT_TRUE(r.nav.IsOnMesh({2, 0}));  // no carving: walkable
    (void)plain;

    o->gameObject()->transform().SetPosition({-2, 2, 0});
    int builds = r.nav.buildCount();
    r.w.Step(0.1f, 4);  // 0.4 s still: not yet
    EXPECT_EQ(r.nav.buildCount(), builds);
    // 0.6 s in all, past the half second an obstacle must stand still. One move gives one build,
    // which closes the old hole and opens the new one.
    r.w.Step(0.1f, 2);
    EXPECT_EQ(r.nav.buildCount(), builds + 1);
    EXPECT_TRUE(r.nav.IsOnMesh({-2, 0}));
    EXPECT_FALSE(r.nav.IsOnMesh({-2, 2}));
    r.w.Step(0.1f, 10);
    EXPECT_EQ(r.nav.buildCount(), builds + 1);  // nothing changed since

    // A small nudge below the threshold is ignored.
    o->gameObject()->transform().SetPosition({-2, 2.05f, 0});
    r.w.Step(0.1f, 10);
    EXPECT_EQ(r.nav.buildCount(), builds + 1);

    // A second nudge adds up with the first and passes it.
    o->gameObject()->transform().SetPosition({-2, 2.12f, 0});
    // The move is measured from the last carved place, y = 2, and not from the last nudge: 0.12
    // passes the threshold of 0.1, while 0.07 would not.
    r.w.Step(0.1f, 10);
    EXPECT_EQ(r.nav.buildCount(), builds + 2);

    // Removing it reopens the floor.
    Destroy(o->gameObject());
    // Removal does not wait out the half second: 0.2 s is enough.
    r.w.Step(0.1f, 2);
    EXPECT_EQ(r.nav.buildCount(), builds + 3);
    EXPECT_TRUE(r.nav.IsOnMesh({-2, 2}));
}

// What moves a piece's corners besides its own position: its parent, its size, its scale.
TEST(NavMeshObstacle, RecarvesWhenParentSizeOrScaleChange) {
    NavRoom r;
    auto* parent = r.w.Create("Shelf");
    auto* o = r.Obstacle({0, 0}, {1, 1});
    o->gameObject()->transform().SetParent(&parent->transform());
    ASSERT_TRUE(r.Build());
    int builds = r.nav.buildCount();
    r.w.Step(0.1f, 10);
    EXPECT_EQ(r.nav.buildCount(), builds);  // standing still: nothing to do

    parent->transform().SetPosition({-3, 0, 0});
    // The obstacle's local position has not changed, so this works only if its place in the world
    // is compared. Seven steps are 0.7 s, past the half second of standing still.
    r.w.Step(0.1f, 7);
    EXPECT_EQ(r.nav.buildCount(), builds + 1);
    EXPECT_FALSE(r.nav.IsOnMesh({-3, 0}));
    EXPECT_TRUE(r.nav.IsOnMesh({0, 0}));

    o->SetSize({3, 1, 1});
    r.w.Step(0.1f, 7);
    EXPECT_EQ(r.nav.buildCount(), builds + 2);
    // Before the resize the hole ended at -3 - 0.5 - 0.3 = -3.8, so this point was free; now the
    // piece itself reaches -4.5.
    EXPECT_FALSE(r.nav.IsOnMesh({-4.2f, 0}));

    parent->transform().SetLocalScale({1, 2, 1});
    r.w.Step(0.1f, 7);
    EXPECT_EQ(r.nav.buildCount(), builds + 3);
    // Doubling the height moves the top from 0.5 to 1. With the radius the old hole ended at 0.8,
    // just short of this point.
    EXPECT_FALSE(r.nav.IsOnMesh({-3, 0.9f}));
}

// ---- the scene component ---------------------------------------------------------------------

TEST(NavMeshSurface, BuildsFromItsRectanglesAndCanBeQuiet) {
    test::TestWorld w;
    auto* s = w.Create("Floor")->AddComponent<NavMeshSurface>();
    s->AddWalkableRect({-5, -3, 10, 6});
    s->AddWalkableRect({5, -1, 3, 2});  // a doorway to a side room
    // The quiet build has to come first: the log keeps its lines, so after a loud build the check
    // for a missing line could not pass.
    s->SetLogEnabled(false);
    ASSERT_TRUE(s->BuildNavMesh());
    EXPECT_FALSE(w.log().Contains("[NavMesh] 导航网格已生成"));
    auto& nav = w.engine().Service<NavMeshService>();
    // The side room runs from x = 5 to 8 but only from y = -1 to 1, so y = 2 is off the mesh.
    EXPECT_TRUE(nav.IsOnMesh({6.5f, 0}));
    EXPECT_FALSE(nav.IsOnMesh({6.5f, 2}));
    s->SetLogEnabled(true);
    ASSERT_TRUE(s->BuildNavMesh());
    EXPECT_TRUE(w.log().Contains(LogLevel::Info, "[NavMesh] 导航网格已生成"));
}

TEST(NavMeshAgent, DisabledAgentLeavesTheCrowd) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {0, 0});
    auto* b = r.Agent("Other", {1, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({4, 0, 0}));
    r.w.Step(kDt, 10);
    // The destination given before disabling must not move it: out of the crowd, its position
    // stays exactly as it was.
    EXPECT_EQ(NavRoom::Pos(a), (Vec2{0, 0}));
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    Destroy(b->gameObject());
    // Steps after the Destroy let the other agent leave, so that only one is counted at the end.
    r.w.Step(kDt, 2);
    ASSERT_TRUE(a->SetDestination({-4, 0, 0}));
    EXPECT_LE(r.StepUntil([&] { return Vec2::Distance(NavRoom::Pos(a), {-4, 0}) < 0.05f; }, 300), 300);
    EXPECT_EQ(r.nav.agents().size(), 1u);
}


// A crowd made for two agents takes a fifth: it grows, and the agents already walking keep their
// path and speed through the move.
TEST(NavMeshService, CrowdGrowsWhenFullAndWalkersCarryOn) {
    NavRoom r;
    NavBuildSettings s = NavRoom::Room();
    // The walker and four latecomers make five, so the crowd has to grow while one of them is
    // under way.
    s.agentCapacity = 2;
    ASSERT_TRUE(r.nav.BuildNavMesh(s));
    auto* walker = r.Agent("Walker", {-4, -2});
    ASSERT_TRUE(walker->SetDestination({4, -2, 0}));
    r.w.Step(kDt, 30);
    const Vec2 before = NavRoom::Pos(walker);
    const float speed = walker->velocity().Length();
    // The walker must really be moving, or an unchanged speed below would prove nothing.
    ASSERT_GT(speed, 1.0f);
    std::vector<NavMeshAgent*> late;
    for (int i = 0; i < 4; ++i) late.push_back(r.Agent("Late", {-3.0f + 1.5f * i, 2}));
    for (auto* a : late) EXPECT_TRUE(a->isOnNavMesh());
    // No step has run since the position was read, so growing alone must not shift the walker by a
    // bit.
    EXPECT_EQ(NavRoom::Pos(walker), before);
    EXPECT_NEAR(walker->velocity().Length(), speed, 1e-4f);
    EXPECT_TRUE(walker->hasPath());
    // The path is carried over, not asked for again: a new request would be pending until the next
    // step.
    EXPECT_FALSE(walker->pathPending());
    EXPECT_NEAR(walker->remainingDistance(), Vec2::Distance(before, {4, -2}), 0.05f);
    for (size_t i = 0; i < late.size(); ++i) ASSERT_TRUE(late[i]->SetDestination({-3.0f + 1.5f * i, 0.5f, 0}));
    EXPECT_LE(r.StepUntil([&] { return Vec2::Distance(NavRoom::Pos(walker), {4, -2}) < 0.05f; }, 300), 300);
    for (size_t i = 0; i < late.size(); ++i) EXPECT_LT(Vec2::Distance(NavRoom::Pos(late[i]), {-3.0f + 1.5f * i, 0.5f}), 0.3f);
    // Growing must also be silent: no warning about too many agents.
    EXPECT_FALSE(r.w.log().Contains(LogLevel::Warning, "导航代理过多"));
}


TEST(NavComponents, CreatableByNameWithTheirDefaults) {
    test::TestWorld w;
    // The names can be looked up only once they are registered.
    RegisterNavComponents(w.engine().Service<ComponentRegistry>());
    auto* g = w.Create("Pet");
    // The cast gives null when the name made nothing or another type, and the ASSERT stops before
    // it is used.
    auto* a = dynamic_cast<NavMeshAgent*>(g->AddComponentByName("NavMeshAgent"));
    ASSERT_NE(a, nullptr);
    // Other tests count on these defaults: walking times on 3.5 units/s, hole edges on the 0.3
    // radius, and recarving on the 0.1 threshold and half second below.
    EXPECT_EQ(a->speed(), 3.5f);
    EXPECT_EQ(a->acceleration(), 8.0f);
    EXPECT_EQ(a->stoppingDistance(), 0.0f);
    EXPECT_EQ(a->radius(), 0.3f);
    EXPECT_TRUE(a->autoBraking());
    auto* o = dynamic_cast<NavMeshObstacle*>(g->AddComponentByName("NavMeshObstacle"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->carvingMoveThreshold(), 0.1f);
    EXPECT_EQ(o->carvingTimeToStationary(), 0.5f);
    EXPECT_NE(g->AddComponentByName("NavMeshSurface"), nullptr);
}

}  // namespace
}  // namespace pomelu
