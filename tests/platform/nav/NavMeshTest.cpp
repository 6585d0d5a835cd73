#include <gtest/gtest.h>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

TEST(NavMesh, AgentWithoutMeshFailsSafely) {
    test::TestWorld w;
    auto* agent = w.Create("Pet")->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 1, 0}));
}

}  // namespace
}  // namespace pomelu
