/*
 * Builds small scenes and checks the draw list that RenderService makes from them: which sprites
 * enter it, in what order, and with what colour and rectangle. Three of the tests ask for the list
 * directly, so they need neither a backend nor a step. The frame test installs a headless backend,
 * steps the world once and reads back the list that was presented.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "tests/platform/render/RenderTestUtil.h"

namespace pomelu::test {
namespace {

std::vector<std::string> DrawnNames(TestWorld& w) {
    std::vector<std::string> names;
    for (auto& item : w.engine().Service<RenderService>().BuildDrawList().items)
        names.push_back(item.renderer->gameObject()->name());
    return names;
}

TEST(DrawOrder, SortsByLayerThenOrderThenHigherYBehind) {
    TestWorld w;
    w.engine().Service<RenderService>().SetSortingLayers({"Background", "Default", "Pet"});
    struct Case { const char* name; const char* layer; int order; float y; };
    // Each row sets one rule against a weaker one. "bg" has the highest order, 99, yet its layer
    // puts it first; "def1" is far lower than "def2", yet order 1 beats order 2 before y counts.
    // "mystery" has order -10 and still follows "def2", so an unknown layer is a place of its own
    // and not part of "Default".
    const Case cases[] = {
        {"petLow", "Pet", 0, -2},      {"petHigh", "Pet", 0, 3},  {"petFront", "Pet", 5, 10},
        {"bg", "Background", 99, -50}, {"mystery", "Walls", -10, 0}, {"def2", "Default", 2, 0},
        {"def1", "Default", 1, -100},
    };
    for (auto& c : cases) {
        auto* r = AddSprite(w, c.name, {0, c.y, 0});
        r->SetSortingLayerName(c.layer);
        r->SetSortingOrder(c.order);
    }
    // Unknown layer "Walls" goes right after "Default"; higher y is drawn first within one order.
    EXPECT_EQ(DrawnNames(w),
              (std::vector<std::string>{"bg", "def1", "def2", "mystery", "petHigh", "petLow", "petFront"}));
}

TEST(DrawOrder, SkipsDisabledInactiveAndSpriteless) {
    TestWorld w;
    AddSprite(w, "shown", {0, 0, 0});
    AddSprite(w, "disabled", {0, 0, 0})->SetEnabled(false);
    AddSprite(w, "inactive", {0, 0, 0})->gameObject()->SetActive(false);
    AddSprite(w, "empty", {0, 0, 0})->SetSprite(std::shared_ptr<const Sprite>());
    GameObject* parent = w.Create("hiddenParent");
    // The child's own object and renderer stay active, so only the inactive parent can keep it out
    // of the list.
    AddSprite(w, "child", {0, 0, 0})->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(DrawnNames(w), std::vector<std::string>{"shown"});
}

TEST(DrawOrder, FrameHookPresentsToBackendWithGroupAlphaAndCamera) {
    TestWorld w;
    auto backend = std::make_unique<HeadlessBackend>(300, 600);
    // The plain pointer is taken before the move, which leaves `backend` null; the render service
    // owns the object from then on.
    HeadlessBackend* headless = backend.get();
    w.engine().Service<RenderService>().SetBackend(std::move(backend));
    GameObject* camObj = w.Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({1, 2, -10});
    auto* cam = camObj->AddComponent<Camera>();

    GameObject* root = w.Create("root");
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* r = AddSprite(w, "pet", {0, 0, 0});
    r->transform().SetParent(&root->transform());
    r->SetColor({1, 0, 0, 0.8f});

    w.Step();
    ASSERT_EQ(headless->framesPresented(), 1);
    const DrawList& list = headless->lastDrawList();
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.viewCenter, Vec2(1, 2));
    EXPECT_EQ(cam->pixelWidth(), 300);  // viewport follows the backend
    EXPECT_EQ(cam->pixelHeight(), 600);
    ASSERT_EQ(list.items.size(), 1u);
    // The group's alpha multiplies the sprite's: 0.5 * 0.8 = 0.4. Red stays at 1, so the colour is
    // not premultiplied.
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.items[0].color.r, 1.0f);
    EXPECT_EQ(list.items[0].material->shader()->name(), "Sprites/Default");
}

TEST(DrawOrder, NegativeScaleActsAsFlipAroundPivot) {
    TestWorld w;
    auto* r = AddSprite(w, "s", {10, 0, 0}, 32, 16, {0.25f, 0});
    r->transform().SetLocalScale({-1, 1, 1});
    auto list = w.engine().Service<RenderService>().BuildDrawList();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_TRUE(list.items[0].flipX);
    // 32 x 16 pixels at 16 per unit make 2 x 1 units. The pivot lies a quarter in, so the
    // unflipped box would start at 9.5; mirrored about x = 10 it spans 8.5 to 10.5. The width
    // stays positive and the mirroring is carried by flipX.
    EXPECT_EQ(list.items[0].worldRect, (Rect{8.5f, 0, 2, 1}));
    EXPECT_EQ(list.items[0].worldRect, r->bounds());
}

}  // namespace
}  // namespace pomelu::test
