/*
 * Runs the walking tasks against a real navigation mesh: going to an object and wandering between
 * points on the floor. The tests alternate a world step, which moves the agent, with a tree tick,
 * in which the task looks at the progress and decides whether to go on. Both use the same time
 * slice, so task timers and movement stay in line. The loops carry a frame limit, so a walk that
 * never ends fails an expectation instead of hanging the run.
 */
#include <gtest/gtest.h>

#include "behaviour/NavTasks.h"
#include "tests/behaviour/BehaviourRoom.h"

namespace pomelu::test {
namespace {

// Measures in the floor plane only; a difference in z does not count.
float Dist(GameObject* a, GameObject* b) {
    Vec3 p = a->transform().position(), q = b->transform().position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

TEST(MoveToObj, EndsAtOnceWhenAlreadyThereAndWalksOtherwise) {
    BehaviourRoom r;
    auto p = r.Pet("Cat", {-3, 0});
    auto* near = r.w.Create("Near");
    // 0.05 from the pet, which already counts as arrived, so the first tick succeeds without a
    // walk.
    near->transform().SetPosition({-3.05f, 0, 0});
    auto* far = r.w.Create("Far");
    far->transform().SetPosition({3, 1, 0});
    r.w.Step();

    OneTask<MoveToObj> there(p.pet, r.w.engine());
    there.task->target = near;
    EXPECT_EQ(there.Tick(), bt::Status::Success);

    OneTask<MoveToObj> walk(p.pet, r.w.engine());
    walk.task->target = far;
    EXPECT_EQ(walk.task->Summary(), "移动到 Far");
    bt::Status s = walk.Tick();
    // The first tick has already put the task's default speed on the agent.
    EXPECT_FLOAT_EQ(p.pet->GetComponent<NavMeshAgent>()->speed(), 3.0f);
    int frames = 0;
    // The way is about 6.1 long, roughly 2 s or 61 frames at speed 3. The cap of 600 frames is 20
    // s, while the stricter bound of 150 below is 5 s.
    while (s == bt::Status::Running && frames < 600) {
        r.w.Step(1.0f / 30);
        s = walk.Tick(1.0f / 30);
        ++frames;
    }
    EXPECT_EQ(s, bt::Status::Success);
    EXPECT_LT(Dist(p.pet, far), 0.7f);
    EXPECT_LT(frames, 150);  // about 6 m at 3 m/s
}

TEST(MoveToObj, FollowsAMovingTargetAndReplansWhenStuck) {
    BehaviourRoom r;
    auto p = r.Pet("Cat", {-3, 0});
    auto* agent = p.pet->GetComponent<NavMeshAgent>();
    auto* toy = r.w.Create("Toy");
    toy->transform().SetPosition({3, 0, 0});
    r.w.Step();
    OneTask<MoveToObj> walk(p.pet, r.w.engine());
    walk.task->target = toy;
    walk.task->moveSpeed = 0.0f;  // never gets anywhere: stands still
    walk.Tick();
    // The target moves while the task is running, so the new destination has to come from an
    // ordinary tick and not from a restart.
    toy->transform().SetPosition({3, 2, 0});
    walk.Tick();
    EXPECT_NEAR(agent->destination().y, 2.0f, 0.05f);

    // Standing still far away: re-planned after more than 1 s, which zeroes the stuck timer.
    float maxStuck = 0;
    bool reset = false;
    // 20 slices of 0.1 s make 2 s, enough for the timer to pass 1 s and begin again. It is read
    // after each tick, so a reading below the maximum so far proves that it was zeroed in between.
    for (int i = 0; i < 20; ++i) {
        r.w.Step(0.1f);
        walk.Tick(0.1f);
        if (walk.task->stuckTimer() < maxStuck) reset = true;
        maxStuck = std::max(maxStuck, walk.task->stuckTimer());
    }
    EXPECT_TRUE(reset);
    EXPECT_GE(maxStuck, 0.85f);  // the update that passes 1 s re-plans and zeroes it
    EXPECT_LE(maxStuck, 1.05f);

    // Stopping clears the path.
    walk.tree->Stop();
    EXPECT_FALSE(agent->hasPath());
}

TEST(MoveToObj, APetThatCanComeNoCloserToABowlInACornerArrives) {
    // The room's two bowls stand side by side against the bottom wall: walking in from the side, a pet
    // stops at the corner of the floor and the bowls' boxes, a little more than keep distance + 0.5 from
    // the bowl's foot. It must not stand there for ever.
    for (float fromY : {-2.5f, -2.2f, -1.0f}) {
        SCOPED_TRACE(fromY);
        BehaviourRoom r({-4.8f, -2.8f, 9.6f, 4.6f});
        NavBuildSettings s;
        s.walkable.push_back(NavArea::FromRect({-4.8f, -2.8f, 9.6f, 4.6f}));
        // The boxes cover x from -3.6875 to -2.3125 and from -2.6875 to -1.3125, so they overlap
        // and leave no gap. Both reach from y -2.5 up to -1.6875. The target at (-2, -2.5) lies on
        // the lower edge of the second box, where a pet cannot stand.
        s.blocked.push_back(NavArea::FromRect({-3.6875f, -2.5f, 1.375f, 0.8125f}));
        s.blocked.push_back(NavArea::FromRect({-2.6875f, -2.5f, 1.375f, 0.8125f}));
        r.nav.BuildNavMesh(s);
        auto p = r.Pet("Dog", {0.5f, fromY});
        FoodController* bowl = r.Bowl("Fish", {-2.0f, -2.5f});
        r.w.Step();
        OneTask<MoveToObj> walk(p.pet, r.w.engine());
        walk.task->target = bowl->gameObject();
        walk.task->keepDistance = 0.5f;
        walk.task->moveSpeed = 4.0f;
        bt::Status st = walk.Tick();
        for (int i = 0; i < 300 && st == bt::Status::Running; ++i) {
            r.w.Step(0.05f);
            st = walk.Tick(0.05f);
        }
        EXPECT_EQ(st, bt::Status::Success) << Dist(p.pet, bowl->gameObject());
        // The limit adds up to 1.36, wider than the 1.0 of keep distance + 0.5, so that stopping
        // at the corner passes.
        EXPECT_LT(Dist(p.pet, bowl->gameObject()), 0.1f + 0.5f + 0.5f + 0.25f + 0.01f);
    }
}

TEST(MoveToObj, WithoutAgentFailsAndWithoutTargetWaits) {
    BehaviourRoom r;
    auto* rock = r.w.Create("Rock");
    // A missing agent ends the task at once, whereas a missing target below keeps it Running tick
    // after tick.
    OneTask<MoveToObj> noAgent(rock, r.w.engine());
    EXPECT_EQ(noAgent.Tick(), bt::Status::Failure);
    auto p = r.Pet("Cat", {0, 0});
    r.w.Step();
    OneTask<MoveToObj> noTarget(p.pet, r.w.engine());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(noTarget.Tick(), bt::Status::Running);
}

TEST(WanderPet, DistanceRangeIsClamped) {
    struct Case { float min, max, lo, hi; };
    // The lower bound is raised to 0.01 in the first case. In the second, a minimum of 30 above
    // the maximum of 20 is pulled down to 20. In the last, both -3 and 0.001 end up at 0.01.
    for (const Case& c : {Case{0, 20, 0.01f, 20}, Case{30, 20, 20, 20}, Case{5, 20, 5, 20}, Case{-3, 0.001f, 0.01f, 0.01f}}) {
        auto [lo, hi] = WanderPet::WanderRange(c.min, c.max);
        EXPECT_FLOAT_EQ(lo, c.lo) << c.min << "," << c.max;
        EXPECT_FLOAT_EQ(hi, c.hi) << c.min << "," << c.max;
    }
}

TEST(WanderPet, WalksToPointsOnTheFloorAndEndsWhenNotRepeating) {
    BehaviourRoom r;
    auto p = r.Pet("Cat", {0, 0});
    auto* agent = p.pet->GetComponent<NavMeshAgent>();
    r.w.Step();
    OneTask<WanderPet> wander(p.pet, r.w.engine());
    wander.task->minWanderDistance = 2.0f;
    wander.task->maxWanderDistance = 4.0f;
    wander.task->repeat = false;
    bt::Status s = wander.Tick();
    ASSERT_TRUE(wander.task->foundValidPosition());
    // Taken once after the first tick: without repeating, no second goal replaces it, so this is
    // where the pet must end up.
    Vec3 d = agent->destination();
    EXPECT_LE(std::abs(d.x), 5.0f);
    EXPECT_LE(std::abs(d.y), 3.0f);
    int frames = 0;
    while (s == bt::Status::Running && frames < 600) {
        r.w.Step(1.0f / 30);
        s = wander.Tick(1.0f / 30);
        ++frames;
    }
    EXPECT_EQ(s, bt::Status::Success);
    Vec3 at = p.pet->transform().position();
    EXPECT_LT(std::hypot(at.x - d.x, at.y - d.y), 0.3f);
}

TEST(WanderPet, WithoutAMeshKeepsTryingAndNeverFails) {
    // A bare world without a built mesh, so the task types have to be registered by hand before a
    // tree can use them.
    TestWorld w;
    RegisterBehaviourTasks(w.engine());
    auto p = MakePet(w, "Cat");
    w.Step();
    OneTask<WanderPet> wander(p.pet, w.engine());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(wander.Tick(), bt::Status::Running);
    EXPECT_FALSE(wander.task->foundValidPosition());
}

}  // namespace
}  // namespace pomelu::test
