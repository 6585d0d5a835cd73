#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

TEST(PhysicsQuery, PointInsideBoxIsFound) {
    test::TestWorld w;
    auto* g = w.Create("Box");
    auto* box = g->AddComponent<BoxCollider2D>();
    auto hits = w.engine().Service<PhysicsWorld>().OverlapPoint({0.2f, 0.2f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], box);
}

}  // namespace
}  // namespace pomelu
