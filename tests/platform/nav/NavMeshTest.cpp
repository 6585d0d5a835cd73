#include <gtest/gtest.h>

#include "tests/platform/nav/NavTestRoom.h"

namespace pomelu {
namespace {

using test::NavRoom;

TEST(NavMeshAgent, WalksToDestinationAndStops) {
    NavRoom r;
    ASSERT_TRUE(r.Build());
    auto* a = r.Agent("Pet", {-4, -2});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({3.5f, 2, 0}));
    EXPECT_TRUE(a->pathPending());
    int frames = r.StepUntil([&] { return !a->pathPending() && a->remainingDistance() <= 0.05f; }, 300);
    EXPECT_LE(frames, 300);
    r.w.Step(1.0f / 60, 60);
    EXPECT_NEAR(Vec2::Distance(NavRoom::Pos(a), {3.5f, 2}), 0, 0.05f);
    EXPECT_LT(a->velocity().Length(), 0.05f);
}

}  // namespace
}  // namespace pomelu
