#include <gtest/gtest.h>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

TEST(RectLayoutTest, AnchorsPivotAndCanvasScaling) {
    struct Case {
        const char* what;
        Vec2 screen;
        float match;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;  // window pixels, y down
    };
    const Case cases[] = {
        {"centred", {1080, 1920}, 0.5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        {"top-left corner", {1080, 1920}, 0.5f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 50}, {10, 20, 200, 50}},
        {"bottom-right corner", {1080, 1920}, 0.5f, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {970, 1810, 100, 100}},
        {"stretched with margins", {1080, 1920}, 0.5f, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"bottom bar", {1080, 1920}, 0.5f, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        {"half-size screen", {540, 960}, 0.5f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 50}, {5, 10, 100, 25}},
        // 1080 x 2400: width match keeps scale 1; height match scales by 1.25 (canvas 864 wide).
        {"tall screen, width match", {1080, 2400}, 0, {.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 0}, {100, 100}, {490, 2300, 100, 100}},
        {"tall screen, height match", {1080, 2400}, 1, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {955, 0, 125, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::UIWorld u;
        u.ui.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        auto* canvas = u.MakeCanvas();
        canvas->matchWidthOrHeight = c.match;
        auto* rt = u.Element("E", canvas, c.pos, c.size);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        ExpectRect(rt->ScreenRect(), c.want);
    }
}

TEST(RectLayoutTest, ChildrenLayInsideTheirParentAndFollowItsScale) {
    test::UIWorld u;
    auto* canvas = u.MakeCanvas();
    auto* panel = u.Element("Panel", canvas, {0, 0}, {400, 200});
    auto* child = u.Element("Child", panel, {10, -10}, {100, 50}, {0, 1}, {0, 1});
    ExpectRect(child->ScreenRect(), {350, 870, 100, 50});
    panel->transform().SetLocalScale({2, 2, 1});  // scales about the panel's pivot (the screen centre)
    ExpectRect(panel->ScreenRect(), {140, 760, 800, 400});
    ExpectRect(child->ScreenRect(), {160, 780, 200, 100});
    // Canvas units and screen pixels convert both ways.
    Vec2 local = canvas->ScreenToCanvas({540 + 100, 960 - 50});
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, 50, 1e-3);
}

TEST(RectLayoutTest, VerticalLayoutStacksChildrenAndTheFitterSizesTheContent) {
    test::UIWorld u;
    auto* canvas = u.MakeCanvas();
    auto* content = u.Element("Content", canvas, {0, 0}, {600, 10}, {0.5f, 1}, {0.5f, 1});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->paddingTop = 20;
    group->paddingBottom = 30;
    group->paddingLeft = 10;
    group->paddingRight = 40;
    group->spacing = 5;
    content->gameObject()->AddComponent<ContentSizeFitter>();
    auto* a = u.Element("A", content, {}, {50, 100});
    auto* b = u.Element("B", content, {}, {50, 60});
    auto* hidden = u.Element("Hidden", content, {}, {50, 500});
    hidden->gameObject()->SetActive(false);  // inactive children take no room
    u.ui.RefreshLayout();
    ExpectRect(content->ScreenRect(), {240, 0, 600, 20 + 100 + 5 + 60 + 30});
    ExpectRect(a->ScreenRect(), {250, 20, 550, 100});
    ExpectRect(b->ScreenRect(), {250, 125, 550, 60});
}

}  // namespace
}  // namespace pomelu
