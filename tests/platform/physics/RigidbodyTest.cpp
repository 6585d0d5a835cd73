#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

constexpr float kDt = 1.0f / 60.0f;

Vec2 Pos(Component* c) { return c->gameObject()->transform().position().xy(); }

// A ball of radius 0.5 at the origin, rolling along x at 4 units a second.
Rigidbody2D* RollingBall(test::TestWorld& w) {
    auto* ball = w.Create("Ball");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    rb->SetVelocity({4, 0});
    return rb;
}

TEST(Rigidbody2D, KinematicBodyFollowsItsTransform) {
    test::TestWorld w;
    auto& physics = w.engine().Service<PhysicsWorld>();
    auto* g = w.Create("Pet");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb->isKinematic());
    auto* col = g->AddComponent<CircleCollider2D>();
    EXPECT_EQ(col->attachedRigidbody(), rb);

    // Moved by whatever walks it (the nav agent): the body and the tap area go along.
    g->transform().SetPosition({3, -1, 2});
    w.Step();
    EXPECT_NEAR(rb->position().x, 3, 1e-5f);
    EXPECT_NEAR(rb->position().y, -1, 1e-5f);
    EXPECT_EQ(g->transform().position().z, 2);
    EXPECT_TRUE(physics.OverlapPoint({0, 0}).empty());
    EXPECT_EQ(physics.OverlapPoint({3.2f, -1}).size(), 1u);
    // Queries see a move made this frame, before any step.
    g->transform().SetPosition({-2, 0, 2});
    EXPECT_EQ(physics.RaycastAtScreenPoint(Vec2{-2, 0}), col);

    // SetPosition moves the object at once.
    rb->SetPosition({1, 1});
    EXPECT_EQ(Pos(rb), (Vec2{1, 1}));
    EXPECT_EQ(physics.RaycastAtScreenPoint(Vec2{1, 1}), col);
}

TEST(Rigidbody2D, KinematicVelocityAndMovePositionMoveTheObject) {
    test::TestWorld w;
    auto* g = w.Create("Mouse");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    rb->SetVelocity({2, 0});
    w.Step(kDt, 30);
    EXPECT_NEAR(Pos(rb).x, 1.0f, 0.02f);
    rb->SetVelocity({});
    rb->MovePosition({5, 5});
    w.Step();
    EXPECT_NEAR(Pos(rb).x, 5, 1e-4f);
    EXPECT_NEAR(Pos(rb).y, 5, 1e-4f);
    w.Step(kDt, 5);
    EXPECT_NEAR(Pos(rb).x, 5, 1e-4f);  // and stays
}

TEST(Rigidbody2D, DynamicBodyMovesAndIsStoppedByStaticColliders) {
    test::TestWorld w;
    auto* wall = w.Create("Wall");
    wall->transform().SetPosition({3, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});  // no body: static; its face at x = 2.5
    auto* rb = RollingBall(w);
    w.Step(kDt, 180);
    EXPECT_GT(Pos(rb).x, 1.5f);
    EXPECT_LT(Pos(rb).x, 2.05f);  // resting against the wall, not through it
    EXPECT_NEAR(Pos(rb).y, 0, 0.05f);

    // A trigger does not stop it.
    auto* gate = w.Create("Gate");
    gate->transform().SetPosition({0, 3, 0});
    auto* gateBox = gate->AddComponent<BoxCollider2D>();
    gateBox->SetSize({4, 0.5f});
    gateBox->SetIsTrigger(true);
    rb->SetPosition({0, 0});
    rb->SetVelocity({0, 4});
    w.Step(kDt, 90);
    EXPECT_GT(Pos(rb).y, 5.0f);
}

// Frames with colliders only simulate nothing; a body that comes later still meets a wall that was
// moved in those frames where the wall is now, not where it was built.
TEST(Rigidbody2D, ABodyAddedLaterMeetsCollidersWhereTheyAreNow) {
    test::TestWorld w;
    auto* wall = w.Create("Wall");
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});
    for (int i = 1; i <= 30; ++i) {
        wall->transform().SetPosition({0.1f * i, 0, 0});  // ends at x = 3, its face at 2.5
        w.Step(kDt);
    }
    auto* rb = RollingBall(w);
    w.Step(kDt, 180);
    EXPECT_GT(Pos(rb).x, 1.5f);
    EXPECT_LT(Pos(rb).x, 2.05f);
}

TEST(Rigidbody2D, ChildCollidersRideOnTheParentBody) {
    test::TestWorld w;
    auto& physics = w.engine().Service<PhysicsWorld>();
    auto* pet = w.Create("Pet");
    auto* head = w.Create("Head", &pet->transform());
    head->transform().SetLocalPosition({0, 1, 0});
    auto* headBox = head->AddComponent<BoxCollider2D>();
    headBox->SetSize({0.5f, 0.5f});
    EXPECT_EQ(headBox->attachedRigidbody(), nullptr);  // static until a body comes
    auto* rb = pet->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(headBox->attachedRigidbody(), rb);
    pet->transform().SetPosition({2, 0, 0});
    w.Step();
    EXPECT_EQ(physics.RaycastAtScreenPoint(Vec2{2, 1}), headBox);
    EXPECT_EQ(physics.RaycastAtScreenPoint(Vec2{0, 1}), nullptr);

    // The body goes: the head is a static collider again where it stands.
    Destroy(rb);
    w.Step();
    EXPECT_EQ(headBox->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.RaycastAtScreenPoint(Vec2{2, 1}), headBox);
}

TEST(Rigidbody2D, DisabledBodyKeepsItsVelocityForLater) {
    test::TestWorld w;
    auto* g = w.Create("Ball");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    w.Step(kDt, 60);
    float x = Pos(rb).x;
    EXPECT_NEAR(x, 1, 0.05f);
    rb->SetEnabled(false);
    w.Step(kDt, 60);
    EXPECT_EQ(Pos(rb).x, x);
    rb->SetEnabled(true);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    w.Step(kDt, 60);
    EXPECT_NEAR(Pos(rb).x, x + 1, 0.05f);
}


TEST(PhysicsComponents, CreatableByNameAndLiveInTheWorld) {
    test::TestWorld w;
    RegisterPhysicsComponents(w.engine().Service<ComponentRegistry>());
    auto* g = w.Create("Bowl");
    for (const char* name : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D"}) {
        Component* c = g->AddComponentByName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_STREQ(c->TypeName(), name);
    }
    EXPECT_EQ(w.engine().Service<PhysicsWorld>().OverlapPoint({0, 0}).size(), 3u);
}

}  // namespace
}  // namespace pomelu
