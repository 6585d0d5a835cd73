/*
 * Checks where UI rectangles end up and which frames run the layout, comparing in window pixels
 * with y down although elements are placed in canvas units with y up. The first tests build small
 * trees in a UIWorld and compare ScreenRect() with numbers worked out by hand. The later ones let
 * a ListFixture settle, apply one change from a table and compare it with a second fixture given
 * the same change after scene_version::Bump(). Anchors and scale show in ScreenRect() at once,
 * while groups and fitters need a frame or a RefreshLayout() call first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/SceneVersion.h"
#include "platform/render/FontMetrics.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

// The tolerance of 0.01 pixel absorbs float rounding from the canvas scale. The checks are not
// fatal, so one run reports every edge that is off.
void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

// Anchors pick a point or a span of the parent, the size is added to that span, and the pivot is
// the point of the element that the position places. In the stretched case the span is 1080 x 1920
// and the size -100 x -200, which leaves 980 x 1720 with margins of 50 and 100.
TEST(RectLayoutTest, AnchorsPivotAndCanvasScaling) {
    struct Case {
        const char* what;
        Vec2 screen;
        // 0 follows the screen's width, 1 its height. At 540 x 960 both ratios are 0.5, so the
        // blend makes no difference there and 200 x 50 units become 100 x 25 pixels.
        float match;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;  // window pixels, y down
    };
    // The height-match case works out as 2400 / 1920 = 1.25, so 100 units become 125 pixels and
    // the right-aligned element starts at 1080 - 125 = 955.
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
        // Anchors and pivot are replaced after the element was placed, and no frame runs before
        // the check, so ScreenRect() has to work from the current fields.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        ExpectRect(rt->ScreenRect(), c.want);
    }
}

// The panel covers 340 to 740 by 860 to 1060. The child's anchor and pivot are both the top-left
// corner, so its offset of (10, -10) lands at 350, 870.
TEST(RectLayoutTest, ChildrenLayInsideTheirParentAndFollowItsScale) {
    test::UIWorld u;
    auto* canvas = u.MakeCanvas();
    auto* panel = u.Element("Panel", canvas, {0, 0}, {400, 200});
    auto* child = u.Element("Child", panel, {10, -10}, {100, 50}, {0, 1}, {0, 1});
    ExpectRect(child->ScreenRect(), {350, 870, 100, 50});
    panel->transform().SetLocalScale({2, 2, 1});  // scales about the panel's pivot (the screen centre)
    ExpectRect(panel->ScreenRect(), {140, 760, 800, 400});
    // The parent's scale doubles the child's offset as well as its size: the panel's corner is now
    // at 140, 760 and the child sits 20 pixels in from it, not 10.
    ExpectRect(child->ScreenRect(), {160, 780, 200, 100});
    // Canvas units and screen pixels convert both ways.
    Vec2 local = canvas->ScreenToCanvas({540 + 100, 960 - 50});
    // The canvas origin is the centre of the screen and y changes direction, so a point 100 pixels
    // right of and 50 above the centre is (100, 50).
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, 50, 1e-3);
}

TEST(RectLayoutTest, VerticalLayoutStacksChildrenAndTheFitterSizesTheContent) {
    test::UIWorld u;
    auto* canvas = u.MakeCanvas();
    // With anchor and pivot at the top centre the top edge stays at 0 while the fitter replaces
    // the height of 10, so the content grows downwards.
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
    // Lays out without running a frame; until then the content still has its height of 10 and the
    // rows have no places.
    u.ui.RefreshLayout();
    // The bottom padding counts although no row touches it, which gives 215. The hidden row would
    // have added its 500 and one more gap of 5.
    ExpectRect(content->ScreenRect(), {240, 0, 600, 20 + 100 + 5 + 60 + 30});
    // The group sets the width of its rows, 600 - 10 - 40 = 550, and starts them at 240 + 10.
    // Their heights of 100 and 60 are left as they were given.
    ExpectRect(a->ScreenRect(), {250, 20, 550, 100});
    ExpectRect(b->ScreenRect(), {250, 125, 550, 60});
}

// A list in a panel: a fixed row, a wrapped text, a nested list of two rows and an inactive row, each
// at its preferred height.
struct ListFixture {
    test::UIWorld u;
    RectTransform *panel, *content, *fixed, *label, *nested, *inner1, *inner2, *hidden;
    VerticalLayoutGroup *group, *innerGroup;
    Text* text;

    ListFixture() {
        auto* canvas = u.MakeCanvas();
        panel = u.Element("Panel", canvas, {0, 0}, {600, 1200});
        content = u.Element("Content", panel, {0, 0}, {0, 0}, {0.5f, 1}, {0.5f, 1});
        // Stretches the content across the panel. Its own width is 0, so it takes the panel's 600,
        // and a new panel width reaches the rows and can wrap the text differently.
        content->anchorMin.x = 0;
        content->anchorMax.x = 1;
        group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->paddingTop = 10;
        group->paddingBottom = 10;
        group->paddingLeft = 20;
        group->spacing = 8;
        // Makes the group use preferred heights, so the label's height of 10 gives way to what its
        // wrapped text needs.
        group->childControlHeight = true;
        content->gameObject()->AddComponent<ContentSizeFitter>();
        fixed = u.Element("Fixed", content, {}, {0, 100});
        label = u.Element("Label", content, {}, {0, 10});
        text = label->gameObject()->AddComponent<Text>();
        text->fontSize = 40;
        text->text = "one two three four five six seven eight nine ten eleven twelve";
        // This height of 10 is replaced too, by what the inner group needs for rows of 30 and 50
        // and the gap between them. A change to an inner row therefore has to pass through both
        // groups before it reaches the fitter.
        nested = u.Element("Nested", content, {}, {0, 10});
        innerGroup = nested->gameObject()->AddComponent<VerticalLayoutGroup>();
        innerGroup->spacing = 4;
        inner1 = u.Element("Inner1", nested, {}, {0, 30});
        inner2 = u.Element("Inner2", nested, {}, {0, 50});
        hidden = u.Element("Hidden", content, {}, {0, 70});
        hidden->gameObject()->SetActive(false);
    }
    // The order is fixed, so the index in a failure trace names the element: 0 is the content, 3
    // the nested list, 6 the inactive row. The panel is left out because it is an input of the
    // layout.
    std::vector<Rect> Rects() const {
        std::vector<Rect> out;
        for (const RectTransform* rt : {content, fixed, label, nested, inner1, inner2, hidden})
            out.push_back(rt->ScreenRect());
        return out;
    }
};

// Every glyph twice as wide as the estimate, lines 60 apart.
class WideFont : public FontMetrics {
public:
    const std::string& fontPath() const override { return path_; }
    // The character is ignored. At the label's font size of 40 a letter takes 40, so a row of 580
    // (600 less the left padding) holds 14 at most and the text wraps sooner.
    float Advance(char32_t, int pixelSize) override { return static_cast<float>(pixelSize); }
    float LineSkip(int) override { return 60; }

private:
    // Has to be a member because fontPath() returns a reference to it.
    std::string path_ = "wide.ttf";
};

// Quiet frames let the layout pass skip what did not move; any change to what it works from must still
// be laid out at the next frame, exactly as in the same list whose pass kept nothing from before (a
// scene change drops what it kept).
TEST(RectLayoutTest, AChangeAfterQuietFramesIsLaidOutAtTheNextFrame) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument because the same change is applied to two of them.
        std::function<void(ListFixture&)> change;
    };
    const Case cases[] = {
        {"a row's height", [](ListFixture& f) { f.fixed->sizeDelta.y = 140; }},
        {"a row turned off", [](ListFixture& f) { f.fixed->gameObject()->SetActive(false); }},
        {"a row turned on", [](ListFixture& f) { f.hidden->gameObject()->SetActive(true); }},
        {"a longer text", [](ListFixture& f) { f.text->text += " thirteen fourteen fifteen sixteen seventeen"; }},
        {"another text of the same length", [](ListFixture& f) {
             // The text is 62 bytes long: 20 characters of 3 bytes each in UTF-8 make 60, and two
             // letters fill the rest. With the byte count unchanged, a pass that compared lengths
             // alone would keep the old lines.
             std::string wide;  // CJK characters, narrower for their bytes than Latin letters
             while (wide.size() + 3 <= f.text->text.size()) wide += "中";
             f.text->text = wide + std::string(f.text->text.size() - wide.size(), 'x');
         }},
        {"a larger font size", [](ListFixture& f) { f.text->fontSize = 56; }},
        {"the text no longer wraps", [](ListFixture& f) { f.text->wrap = false; }},
        {"the font's measures", [](ListFixture& f) {
             f.u.w.engine().Service<FontLibrary>().SetMetrics(std::make_shared<WideFont>());
         }},
        {"a nested row's height", [](ListFixture& f) { f.inner2->sizeDelta.y = 90; }},
        {"the nested list's spacing", [](ListFixture& f) { f.innerGroup->spacing = 30; }},
        {"padding", [](ListFixture& f) { f.group->paddingTop = 40; }},
        {"side padding", [](ListFixture& f) { f.group->paddingRight = 100; }},
        {"spacing", [](ListFixture& f) { f.group->spacing = 20; }},
        {"rows keep their own heights, one taller", [](ListFixture& f) {
             // The two changes belong together: the label's own height of 300 counts once the
             // group stops using preferred heights.
             f.group->childControlHeight = false;
             f.label->sizeDelta.y = 300;
         }},
        {"the panel's width", [](ListFixture& f) { f.panel->sizeDelta.x = 300; }},
        {"the screen's size", [](ListFixture& f) { f.u.ui.SetScreenSize(540, 960); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFixture settled;
        settled.u.w.Step(1.0f / 60, 5);
        const std::vector<Rect> before = settled.Rects();
        c.change(settled);
        settled.u.w.Step();

        ListFixture fresh;
        fresh.u.w.Step(1.0f / 60, 5);
        c.change(fresh);
        // Bump() takes no world, so it waits until the settled list has run its frame. Called
        // earlier, it could make that list start from scratch as well and hide a stale result.
        scene_version::Bump();
        fresh.u.w.Step();
        const std::vector<Rect> want = fresh.Rects();
        // Guards the table itself: if a change moved nothing, a pass that missed it would go
        // unnoticed.
        EXPECT_NE(want, before) << "the change moves something";
        const std::vector<Rect> got = settled.Rects();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRect(got[i], want[i]);
        }
    }
}

// Frames where nothing the layout works from changed run no pass at all; a change of any of its inputs
// runs one at the next frame (with the same result as a list laid out from scratch), and the frames
// after it are idle again.
TEST(RectLayoutTest, OnlyAFrameAfterAChangeRunsTheLayout) {
    struct Case {
        const char* what;
        std::function<void(ListFixture&)> change;
    };
    const Case cases[] = {
        {"a row moved by hand", [](ListFixture& f) { f.fixed->anchoredPosition = {35, -400}; }},
        {"a row's anchor", [](ListFixture& f) { f.fixed->anchorMax.y = 0.5f; }},
        {"a row's height", [](ListFixture& f) { f.fixed->sizeDelta.y = 140; }},
        {"the panel's width", [](ListFixture& f) { f.panel->sizeDelta.x = 300; }},
        {"the panel's scale", [](ListFixture& f) { f.panel->transform().SetLocalScale({0.5f, 0.5f, 1}); }},
        {"a longer text", [](ListFixture& f) { f.text->SetText(f.text->text + " thirteen fourteen fifteen sixteen"); }},
        {"one letter of the text", [](ListFixture& f) { f.text->text.back() = 'W'; }},
        {"a larger font size", [](ListFixture& f) { f.text->fontSize = 56; }},
        {"the font's measures", [](ListFixture& f) {
             f.u.w.engine().Service<FontLibrary>().SetMetrics(std::make_shared<WideFont>());
         }},
        {"a row turned off", [](ListFixture& f) { f.fixed->gameObject()->SetActive(false); }},
        {"a row turned on", [](ListFixture& f) { f.hidden->gameObject()->SetActive(true); }},
        {"the group turned off and a row resized", [](ListFixture& f) {
             f.group->SetEnabled(false);
             f.fixed->sizeDelta.y = 140;
         }},
        {"the nested list's spacing", [](ListFixture& f) { f.innerGroup->spacing = 30; }},
        {"the fitter no longer fits", [](ListFixture& f) {
             // Fitting goes off in the same frame as the height is set, so the fitter does not
             // replace the 50.
             f.content->gameObject()->GetComponent<ContentSizeFitter>()->fitHeight = false;
             f.content->sizeDelta.y = 50;
         }},
        {"the screen's size", [](ListFixture& f) { f.u.ui.SetScreenSize(540, 960); }},
        {"the canvas's match", [](ListFixture& f) {
             // At 1080 x 1920 both ratios are 1 and the match has no effect, so the screen is made
             // taller first. The frame in between deals with the resize and leaves the match as
             // the one change still waiting.
             f.u.ui.SetScreenSize(1080, 2400);
             f.u.w.Step();
             f.panel->canvas()->matchWidthOrHeight = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFixture settled;
        settled.u.w.Step(1.0f / 60, 5);
        const UIService::LayoutCounts quiet = settled.u.ui.layoutCounts();
        settled.u.w.Step(1.0f / 60, 10);
        EXPECT_EQ(settled.u.ui.layoutCounts().passes, quiet.passes) << "idle frames";
        EXPECT_EQ(settled.u.ui.layoutCounts().steps, quiet.steps) << "idle frames";

        c.change(settled);
        // Counted after the change, because a change may run a frame of its own, as the one to the
        // canvas's match does. Passes made there must not satisfy the check below.
        const UIService::LayoutCounts before = settled.u.ui.layoutCounts();
        settled.u.w.Step();
        EXPECT_GT(settled.u.ui.layoutCounts().passes, before.passes) << "the frame after the change";
        const UIService::LayoutCounts after = settled.u.ui.layoutCounts();
        settled.u.w.Step(1.0f / 60, 10);
        EXPECT_EQ(settled.u.ui.layoutCounts().passes, after.passes) << "idle again";

        ListFixture fresh;
        fresh.u.w.Step(1.0f / 60, 5);
        c.change(fresh);
        scene_version::Bump();
        // Calls the layout directly, so the reference does not depend on a frame deciding that a
        // pass is due.
        fresh.u.ui.RefreshLayout();
        const std::vector<Rect> want = fresh.Rects(), got = settled.Rects();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRect(got[i], want[i]);
        }
    }
}

}  // namespace
}  // namespace pomelu
