/*
 * Checks how the nav mesh upkeep manager turns bake requests into builds: merged within one frame,
 * separate when spread out, and a single follow-up when they arrive during a build. NavRoom steps
 * a small world and notes the game time of completed builds, so the tests compare counts and gaps.
 * Its floor surface exists before the manager, and one frame has passed before a test makes a
 * request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pets/DynamicNavMeshManager.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

constexpr float kDt = 0.05f;

// A floor with a surface and the upkeep manager; records the game time of every completed build.
struct NavRoom {
    TestWorld w;
    DynamicNavMeshManager* nav = nullptr;
    std::vector<double> builds;
    NavRoom() {
        GameObject* floor = w.Create("Floor");
        auto* surface = floor->AddComponent<NavMeshSurface>();
        surface->SetWalkableRects({Rect{-4.8f, -2.8f, 9.6f, 4.6f}});
        nav = w.Create("DynamicNavMeshManager")->AddComponent<DynamicNavMeshManager>();
        w.Step(kDt);
    }
    // Runs to game time `until`, noting when builds complete.
    void RunTo(double until) {
        // The small margin keeps rounding in the summed frame times from adding an extra frame at
        // the end.
        while (w.engine().time().time() < until - 1e-6) {
            int before = nav->buildsCompleted();
            w.Step(kDt);
            if (nav->buildsCompleted() != before) builds.push_back(w.engine().time().time());
        }
    }
};

TEST(NavMeshUpkeep, RequestsInOneFrameGiveOneBuild) {
    NavRoom room;
    const double t0 = room.w.engine().time().time();
    room.nav->RequestNavMeshBake();
    room.nav->RequestNavMeshBake();
    room.RunTo(t0 + 4);
    ASSERT_EQ(room.builds.size(), 1u);
    EXPECT_NEAR(room.builds[0] - t0, 1.0, 0.15);  // bakeDelay, then one frame of preparation
}

TEST(NavMeshUpkeep, RequestsApartWhileIdleGiveOneBuildEach) {
    NavRoom room;
    const double t0 = room.w.engine().time().time();
    room.nav->RequestNavMeshBake();
    room.RunTo(t0 + 0.3);
    room.nav->RequestNavMeshBake();
    room.RunTo(t0 + 4);
    ASSERT_EQ(room.builds.size(), 2u);
    // With a delay of about 1 s the builds land near t0 + 1.0 and t0 + 1.3, so the second request
    // neither joins the first nor restarts its delay.
    EXPECT_NEAR(room.builds[1] - room.builds[0], 0.3, 0.11);
}

TEST(NavMeshUpkeep, RequestsDuringABuildGiveExactlyOneMore) {
    NavRoom room;
    room.nav->BakeNavMeshImmediate();
    // Without a build in progress here, the three requests would only repeat the same-frame case.
    ASSERT_TRUE(room.nav->IsBaking());
    room.nav->RequestNavMeshBake();
    room.nav->RequestNavMeshBake();
    room.nav->RequestNavMeshBake();
    const double t0 = room.w.engine().time().time();
    room.RunTo(t0 + 5);
    ASSERT_EQ(room.builds.size(), 2u);
    EXPECT_NEAR(room.builds[1] - room.builds[0], 1.0, 0.15);
}

TEST(NavMeshUpkeep, WithoutSurfaceTheRequestIsDroppedWithAnError) {
    TestWorld w;
    auto* nav = w.Create("DynamicNavMeshManager")->AddComponent<DynamicNavMeshManager>();
    nav->RequestNavMeshBake();
    // Well past the second or so a build needs, so a count of zero means dropped, not pending.
    w.RunFor(3);
    EXPECT_EQ(nav->buildsCompleted(), 0);
    EXPECT_FALSE(nav->IsBaking());
    EXPECT_TRUE(w.log().Contains("[DynamicNavMeshManager] "));
}

}  // namespace
}  // namespace pomelu::test
