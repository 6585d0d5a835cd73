/*
 * Builds small scenes of colliders and checks which ones the physics world's point, circle and ray
 * queries return, and often in what order. Each test makes its own Room, adds named objects and
 * queries at once, so a collider must answer from the moment it is added and follow later changes
 * to its size or position. Results are mostly compared as lists of object names, which makes a
 * failure readable. Only the lifetime test steps a frame, because destroyed objects have to be
 * gone from the answers both before and after the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

struct Room {
    test::TestWorld w;
    // Declared after w because members are initialised in declaration order and this reference
    // comes out of w's engine.
    PhysicsWorld& physics = w.engine().Service<PhysicsWorld>();

    // Returns the collider with its own type C, so a test can call shape setters on it directly.
    // Layer and position are set before the component is added.
    template <class C = BoxCollider2D>
    C* Add(const char* name, Vec2 at, const char* layer = "Default") {
        auto* g = w.Create(name);
        g->SetLayer(layer);
        g->transform().SetPosition({at.x, at.y, 0});
        return g->AddComponent<C>();
    }
    // Keeps the order of the query, so comparing the result also checks the order. Outside Room
    // the bare word Names means the list type declared below, hence the calls spelled Room::Names.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& list) {
        std::vector<std::string> out;
        for (auto* c : list) out.push_back(c->gameObject()->name());
        return out;
    }
};

using Names = std::vector<std::string>;

// ---- point queries and drawing order ---------------------------------------------------------

TEST(PhysicsQuery, PointFindsEveryColliderTopmostFirst) {
    Room r;
    r.Add("Back", {0, 0.4f});   // higher y: further back
    r.Add("Front", {0, -0.4f});
    r.Add("Elsewhere", {3, 0});
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Front", "Back"}));
    // With no mapping passed, the screen point is used as the world point.
    EXPECT_EQ(r.physics.RaycastAtScreenPoint(Vec2{0, 0})->gameObject()->name(), "Front");
    EXPECT_EQ(r.physics.RaycastAtScreenPoint(Vec2{5, 5}), nullptr);

    // The renderer's order decides when given; ties go to the newer collider.
    r.physics.SetDrawKey([](const GameObject& g) { return g.name() == "Back" ? 10.0f : 0.0f; });
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Back", "Front"}));
    // With equal keys Front wins because it was added after Back; once the key is cleared, it wins
    // by its lower y.
    r.physics.SetDrawKey([](const GameObject&) { return 0.0f; });
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Front", "Back"}));
    r.physics.SetDrawKey(nullptr);
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Front", "Back"}));
}

TEST(PhysicsQuery, ScreenPointGoesThroughTheCameraMapping) {
    Room r;
    r.Add("Pet", {2, 1});
    // Screen (700, 200) becomes world (7 - 5, 3 - 2) = (2, 1), the centre of Pet; (100, 100)
    // becomes (-4, 2), where nothing stands.
    auto toWorld = [](Vec2 screen) { return Vec2{screen.x / 100 - 5, 3 - screen.y / 100}; };
    auto* hit = r.physics.RaycastAtScreenPoint(Vec2{700, 200}, toWorld);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name(), "Pet");
    EXPECT_EQ(r.physics.RaycastAtScreenPoint(Vec2{100, 100}, toWorld), nullptr);
}

TEST(PhysicsQuery, TriggersAreFoundUnlessTurnedOff) {
    Room r;
    r.Add<CircleCollider2D>("Teaser", {0, 0})->SetIsTrigger(true);
    r.Add("Floor", {0, 0.1f});
    // Teaser comes first although it is the older one: without a draw key, lower y counts before
    // age.
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Teaser", "Floor"}));
    r.physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Floor"}));
    EXPECT_EQ(Room::Names(r.physics.OverlapCircle({0, 0}, 1)), (Names{"Floor"}));
}

// One mask and the names it should let through, listed topmost first.
struct MaskCase {
    const char* what;
    LayerMask mask;
    Names expected;
};

class LayerMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMasks, OnlyListedLayersAnswer) {
    const MaskCase& c = GetParam();
    Room r;
    // The rising y values fix the order Cat, Sofa, Rug, so one expected list serves for every
    // mask. All three boxes cover the origin and also meet the circle used below.
    r.Add("Cat", {0, -0.2f}, "Pet");
    r.Add("Sofa", {0, 0}, "Scene");
    r.Add("Rug", {0, 0.2f}, "Default");
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0}, c.mask)), c.expected) << c.what;
    EXPECT_EQ(Room::Names(r.physics.OverlapCircle({0.2f, 0}, 0.5f, c.mask)), c.expected) << c.what;
    auto top = r.physics.RaycastAtScreenPoint(Vec2{0, 0}, c.mask);
    // The screen query gives null when no layer matches, and front() must not be called on an
    // empty list, so both sides turn that case into an empty name.
    EXPECT_EQ(top ? top->gameObject()->name() : "", c.expected.empty() ? "" : c.expected.front()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMasks,
                         ::testing::Values(MaskCase{"all", LayerMask::All(), {"Cat", "Sofa", "Rug"}},
                                           MaskCase{"pets", LayerMask::Of({"Pet"}), {"Cat"}},
                                           MaskCase{"pets and scenery", LayerMask::Of({"Scene", "Pet"}), {"Cat", "Sofa"}},
                                           MaskCase{"unknown name", LayerMask::Of({"UI"}), {}},
                                           MaskCase{"none", LayerMask::None(), {}}));

// ---- shapes --------------------------------------------------------------------------------

struct ShapeCase {
    const char* what;
    Vec2 point;
    bool inside;
};

struct ShapeSetup {
    const char* name;
    // Adds the collider to the given Room and returns it; the pointer is good only while that Room
    // lives.
    std::function<Collider2D*(Room&)> make;
    std::vector<ShapeCase> cases;
};

TEST(PhysicsQuery, PointTestsFollowShapeOffsetScaleAndRotation) {
    std::vector<ShapeSetup> setups = {
        {"box 2x1 offset (1,0)",
         [](Room& r) {
             // Covers x from 0 to 2 and y from -0.5 to 0.5.
             auto* b = r.Add("S", {0, 0});
             b->SetSize({2, 1});
             b->SetOffset({1, 0});
             return b;
         },
         {{"inside near far edge", {1.9f, 0.4f}, true}, {"left of the offset box", {-0.1f, 0}, false}, {"above", {1, 0.6f}, false}}},
        {"box scaled 2",
         [](Room& r) {
             auto* b = r.Add("S", {0, 0});
             b->gameObject()->transform().SetLocalScale({2, 2, 1});
             return b;
         },
         {{"inside scaled", {0.9f, -0.9f}, true}, {"outside scaled", {1.1f, 0}, false}}},
        {"box turned 45 degrees",
         [](Room& r) {
             auto* b = r.Add("S", {0, 0});
             // The corner now lies on the x axis at about 0.71, so 0.65 is inside. The point
             // (0.45, 0.45) is 0.64 from the centre, straight out through a face only 0.5 away.
             b->gameObject()->transform().SetRotation(45);
             return b;
         },
         {{"along the diagonal", {0.65f, 0}, true}, {"old corner", {0.45f, 0.45f}, false}}},
        {"circle r 0.5 under a parent scaled 3",
         [](Room& r) {
             auto* parent = r.w.Create("Parent");
             // Uneven scale keeps the circle round: the radius is 0.5 * 3 = 1.5 even along y,
             // where the scale is 1.
             parent->transform().SetLocalScale({3, 1, 1});
             auto* g = r.w.Create("S", &parent->transform());
             return static_cast<Collider2D*>(g->AddComponent<CircleCollider2D>());
         },
         {{"radius grows with the larger scale", {0, 1.4f}, true}, {"beyond", {0, 1.6f}, false}}},
        {"vertical capsule 1x3",
         [](Room& r) {
             auto* c = r.Add<CapsuleCollider2D>("S", {0, 0});
             // The caps have radius 0.5 and centres at y = 1 and -1. From the upper one, (0.45,
             // 1.45) is 0.64 away and outside, while (0.45, 1.2) is 0.49 away and inside.
             c->SetSize({1, 3});
             return c;
         },
         {{"middle side", {0.45f, 0}, true}, {"rounded top", {0, 1.45f}, true}, {"cut corner", {0.45f, 1.45f}, false},
          {"near top side", {0.45f, 1.2f}, true}}},
        {"horizontal capsule 3x1",
         [](Room& r) {
             auto* c = r.Add<CapsuleCollider2D>("S", {0, 0});
             c->SetSize({3, 1});
             c->SetDirection(CapsuleDirection2D::Horizontal);
             return c;
         },
         {{"rounded end", {1.45f, 0}, true}, {"cut corner", {1.45f, 0.45f}, false}}},
    };
    for (auto& s : setups) {
        // A new Room for each setup, so the world query can find one collider at most. The shape's
        // own test and the world's query must agree on each point.
        Room r;
        Collider2D* c = s.make(r);
        for (auto& k : s.cases) {
            EXPECT_EQ(c->OverlapPoint(k.point), k.inside) << s.name << ": " << k.what;
            EXPECT_EQ(r.physics.OverlapPoint(k.point).size(), k.inside ? 1u : 0u) << s.name << ": " << k.what;
        }
    }
}

TEST(PhysicsQuery, CircleOverlapTouchesEdgesButNotCorners) {
    Room r;
    auto* box = r.Add("Box", {0, 0});
    // The corner is at (1, 0.5). A circle at (1.3, 0.8) with radius 0.4 overlaps the box's extent
    // on both axes yet misses the corner, which a plain bounds test would get wrong.
    box->SetSize({2, 1});
    r.Add<CircleCollider2D>("Ball", {4, 0});  // radius 0.5
    struct Case { Vec2 c; float radius; Names expected; };
    std::vector<Case> cases = {
        {{1.4f, 0}, 0.5f, {"Box"}},           // 0.4 from the side
        {{1.6f, 0}, 0.5f, {}},                // 0.6 from the side
        {{1.3f, 0.8f}, 0.4f, {}},             // 0.42 from the corner
        {{1.2f, 0.7f}, 0.4f, {"Box"}},        // 0.28 from the corner
        {{0, 0}, 0.1f, {"Box"}},              // wholly inside
        {{2.2f, 0}, 1.35f, {"Box", "Ball"}},  // reaches both
        {{3.0f, 0}, 0.45f, {}},               // between them
    };
    for (auto& k : cases) {
        auto names = Room::Names(r.physics.OverlapCircle(k.c, k.radius));
        // Only membership matters here, so both lists are sorted before comparing.
        std::sort(names.begin(), names.end());
        auto expected = k.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << "circle at (" << k.c.x << ", " << k.c.y << ") r " << k.radius;
    }
}

TEST(PhysicsQuery, ShapeChangesAfterRegistrationAreSeen) {
    Room r;
    auto* box = r.Add("Box", {0, 0});
    EXPECT_TRUE(r.physics.OverlapPoint({1.5f, 0}).empty());
    // The right edge moves from 0.5 to 2, which brings x = 1.5 inside.
    box->SetSize({4, 1});
    EXPECT_EQ(r.physics.OverlapPoint({1.5f, 0}).size(), 1u);
    box->gameObject()->transform().SetPosition({10, 0, 0});
    EXPECT_TRUE(r.physics.OverlapPoint({1.5f, 0}).empty());
    EXPECT_EQ(r.physics.OverlapPoint({11.5f, 0}).size(), 1u);
    // The rectangle's x is its left edge: 10 - 4 / 2 = 8.
    Rect b = box->bounds();
    EXPECT_NEAR(b.x, 8, 1e-4f);
    EXPECT_NEAR(b.w, 4, 1e-4f);
    EXPECT_NEAR(b.h, 1, 1e-4f);
}

// ---- lifetime ------------------------------------------------------------------------------

TEST(PhysicsQuery, GoneDisabledAndInactiveCollidersAreNeverReturned) {
    // Five boxes share one spot and four are taken out in different ways, so any that still
    // answered would show up beside Stays.
    Room r;
    auto* doomed = r.Add("Doomed", {0, 0});
    auto* off = r.Add("Off", {0, 0});
    auto* hidden = r.Add("Hidden", {0, 0});
    auto* part = r.Add("Part", {0, 0});
    r.Add("Stays", {0, 0});
    Destroy(doomed->gameObject());   // still alive until the frame ends
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    Destroy(part);                   // the component alone
    EXPECT_EQ(Room::Names(r.physics.OverlapPoint({0, 0})), (Names{"Stays"}));
    EXPECT_EQ(r.physics.RaycastAll({-5, 0}, {1, 0}).size(), 1u);
    r.w.Step();
    EXPECT_EQ(Room::Names(r.physics.OverlapCircle({0, 0}, 1)), (Names{"Stays"}));
    // Disabled and inactive colliders leave the count too, not just destroyed ones.
    EXPECT_EQ(r.physics.colliderCount(), 1u);

    // These two were only switched off, so their pointers are still valid after the step; doomed
    // and part must not be used any more. With Stays, three answer again.
    off->SetEnabled(true);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(r.physics.OverlapPoint({0, 0}).size(), 3u);
}

// ---- rays ----------------------------------------------------------------------------------

TEST(PhysicsQuery, RaysReportNearestFirstWithDistance) {
    Room r;
    // Its near face is at x = 1.5 and Far's is at 4.5; the third box starts at y = 2.5, above the
    // ray.
    r.Add("Near", {2, 0});
    r.Add("Far", {5, 0}, "Scene");
    r.Add("Off", {3, 3});
    auto hits = r.physics.RaycastAll({0, 0}, {2, 0});  // direction length does not matter
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hits[0].distance, 1.5f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Far");
    EXPECT_NEAR(hits[1].point.x, 4.5f, 0.02f);

    EXPECT_EQ(r.physics.RaycastAll({0, 0}, {1, 0}, 1.0f).size(), 0u);  // too short
    // The mask is applied before the nearest hit is chosen, so Near does not block the ray.
    // INFINITY leaves the length unlimited.
    EXPECT_EQ(r.physics.Raycast({0, 0}, {1, 0}, INFINITY, LayerMask::Of({"Scene"}))->collider->gameObject()->name(), "Far");
    EXPECT_FALSE(r.physics.Raycast({0, 0}, {-1, 0}).has_value());

    // From inside a collider, it is hit at once; a zero direction is just a point test.
    auto inside = r.physics.Raycast({2, 0}, {1, 0});
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->collider->gameObject()->name(), "Near");
    EXPECT_EQ(inside->distance, 0);
    EXPECT_EQ(r.physics.RaycastAll({2, 0}, {1, 0}).size(), 2u);  // Near once, then Far
    // The start point lies inside Far, so the point test finds that one box.
    EXPECT_EQ(r.physics.RaycastAll({5, 0}, {0, 0}).size(), 1u);
}

}  // namespace
}  // namespace pomelu
