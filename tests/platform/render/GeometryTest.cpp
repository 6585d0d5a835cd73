/*
 * Checks the numbers that drawing and picking rest on: a sprite's world bounds, the camera's
 * mapping between world and screen, the choice of main camera, and the values a canvas group
 * passes down. Each test builds its objects in a fresh TestWorld and queries the components
 * directly, without stepping the world. World y points up while screen y points down, and this
 * shows in the expected values.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "tests/platform/render/RenderTestUtil.h"

namespace pomelu::test {
namespace {

// Compares with a small tolerance, because rotated and scaled corners need not come out as exact
// floats.
void ExpectRect(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.w, b.w, 1e-4f);
    EXPECT_NEAR(a.h, b.h, 1e-4f);
}

TEST(SpriteBounds, FollowsSizePivotScaleFlipAndRotation) {
    struct Case {
        const char* what;
        int w, h;
        Vec2 pivot;
        float ppu;
        Vec3 pos, scale;
        bool flipX;
        float rotation;
        Rect expected;
    };
    // Size in units is pixels / ppu * scale, and the pivot is the point that sits at `pos`.
    // "scaled" is 1 x 1 unit grown to 2 x 3 around the bottom middle, so x starts at -1. "flip"
    // spans -0.5 to 1.5 before mirroring and -1.5 to 0.5 after. "quarter turn" swaps 2 x 1 for 1 x
    // 2, since bounds are an axis-aligned box; rotation is in degrees.
    const Case cases[] = {
        {"centre pivot", 16, 16, {0.5f, 0.5f}, 16, {0, 0, 0}, {1, 1, 1}, false, 0, {-0.5f, -0.5f, 1, 1}},
        {"feet pivot", 32, 16, {0.5f, 0}, 16, {3, 4, 0}, {1, 1, 1}, false, 0, {2, 4, 2, 1}},
        {"ppu 32", 32, 32, {0, 0}, 32, {1, 1, 0}, {1, 1, 1}, false, 0, {1, 1, 1, 1}},
        {"scaled", 16, 16, {0.5f, 0}, 16, {0, 0, 0}, {2, 3, 1}, false, 0, {-1, 0, 2, 3}},
        {"flip mirrors about pivot", 32, 16, {0.25f, 0}, 16, {0, 0, 0}, {1, 1, 1}, true, 0, {-1.5f, 0, 2, 1}},
        {"quarter turn", 32, 16, {0.5f, 0.5f}, 16, {0, 0, 0}, {1, 1, 1}, false, 90, {-0.5f, -1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto* r = AddSprite(w, "s", c.pos, c.w, c.h, c.pivot, c.ppu);
        r->transform().SetLocalScale(c.scale);
        r->transform().SetLocalRotation(c.rotation);
        r->SetFlipX(c.flipX);
        ExpectRect(r->bounds(), c.expected);
    }
}

TEST(SpriteBounds, WithoutSpriteIsAPointAtTheObject) {
    TestWorld w;
    GameObject* g = w.Create("g");
    g->transform().SetPosition({2, -3, 0});
    auto* r = g->AddComponent<SpriteRenderer>();
    // An unknown name leaves the renderer without a sprite, and the bounds then shrink to the
    // object's position with zero size.
    r->SetSprite("does/not/exist");
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_EQ(r->bounds(), (Rect{2, -3, 0, 0}));
}

TEST(CameraTest, ConvertsBetweenWorldAndScreen) {
    TestWorld w;
    GameObject* g = w.Create("cam");
    g->transform().SetPosition({10, 20, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->SetViewportSize(400, 800);  // 80 pixels per unit at size 5
    struct Case { Vec3 world; Vec2 screen; };
    // The orthographic size is half the view height, so 800 pixels cover 10 units and 400 pixels
    // cover 5. The last case is one unit right of and one below the centre: 200 + 80 = 280 and 400
    // + 80 = 480.
    const Case cases[] = {
        {{10, 20, 0}, {200, 400}},    // view centre
        {{7.5f, 25, 0}, {0, 0}},      // top-left corner
        {{12.5f, 15, 0}, {400, 800}}, // bottom-right corner
        {{11, 19, 0}, {280, 480}},
    };
    for (const Case& c : cases) {
        Vec3 s = cam->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // Screen z is the distance in front of the camera: 0 - (-10) = 10.
        EXPECT_NEAR(s.z, 10, 1e-4f);
        Vec3 back = cam->ScreenToWorld(Vec3(c.screen));
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    ExpectRect(cam->ViewRect(), {7.5f, 15, 5, 10});
    cam->SetOrthographicSize(10);  // zoom out: half as many pixels per unit
    // The view is now 20 units high, so 800 / 20 = 40 pixels per unit and x = 200 + 40.
    EXPECT_NEAR(cam->WorldToScreen({11, 19, 0}).x, 240, 1e-3f);
    Ray ray = cam->ScreenPointToRay({200, 400});
    EXPECT_EQ(ray.origin, Vec3(10, 20, -10));
    EXPECT_EQ(ray.direction, Vec3(0, 0, 1));
}

TEST(CameraTest, MainPrefersTaggedActiveCamera) {
    TestWorld w;
    EXPECT_EQ(Camera::Main(w.engine()), nullptr);
    auto* first = w.Create("a")->AddComponent<Camera>();
    // With no tagged camera in the world, an untagged one will do.
    EXPECT_EQ(Camera::Main(w.engine()), first);
    GameObject* tagged = w.Create("b");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(w.engine()), main);
    tagged->SetActive(false);
    // A tagged camera on an inactive object is passed over, and the choice falls back to the
    // untagged one.
    EXPECT_EQ(Camera::Main(w.engine()), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(w.engine()), nullptr);
}

TEST(CanvasGroupTest, EffectiveValuesCombineEnabledGroupsUpToAnIgnoringOne) {
    TestWorld w;
    GameObject* root = w.Create("root");
    GameObject* mid = w.Create("mid", &root->transform());
    GameObject* leaf = w.Create("leaf", &mid->transform());
    auto* rootGroup = root->AddComponent<CanvasGroup>();
    auto* midGroup = mid->AddComponent<CanvasGroup>();
    rootGroup->SetAlpha(0.5f);
    midGroup->SetAlpha(0.4f);

    // Alphas multiply on the way up: 0.4 * 0.5 = 0.2. The leaf has no group itself, and an
    // object's own group counts too, as the root's 0.5 shows.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*root), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*leaf));

    rootGroup->SetInteractable(false);
    rootGroup->SetBlocksRaycasts(false);
    // One group that says no is enough, even though the nearer group still allows it.
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(*leaf));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(*leaf));

    midGroup->SetIgnoreParentGroups(true);  // root no longer applies below mid
    // The ignoring group still applies its own alpha; only the groups above it drop out.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*leaf));

    midGroup->SetIgnoreParentGroups(false);
    midGroup->SetEnabled(false);  // a disabled group has no effect
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);

    midGroup->SetAlpha(7);
    // Alpha is clamped to 1 when set, and an object with no group above it counts as fully opaque.
    EXPECT_FLOAT_EQ(midGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*w.Create("loose")), 1.0f);
}

}  // namespace
}  // namespace pomelu::test
