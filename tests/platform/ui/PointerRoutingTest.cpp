/*
 * Drives pointer, wheel and touch input through a UIWorld and checks which element receives it and
 * what buttons, scroll views, sliders and drop-downs do with it. A test queues input through u.in
 * and steps the world so the UI handles it, or uses u.Tap() for a whole press and release, then
 * reads the component's state or RoutingTest's log of clicked names. Elements are placed in canvas
 * units from the centre of a 1080 x 1920 screen with y up, while pointers are in pixels with y
 * down, so an element at (0, 400) is under the pointer at 540, 560.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

struct RoutingTest : ::testing::Test {
    test::UIWorld u;
    // Names in the order of the clicks, so a comparison shows which button acted, how often and in
    // what order. It keeps growing until a test clears it.
    std::vector<std::string> clicks;

    // The Image gives the button an area that a press can hit and carries the tint that shows its
    // state. The name is captured by value because the callback runs after this call has returned.
    Button* MakeButton(const std::string& name, Component* parent, Vec2 pos, Vec2 size) {
        auto* rt = u.Element(name, parent, pos, size);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.Connect([this, name] { clicks.push_back(name); });
        return b;
    }
};

// Back covers x from 340 to 740 and Front from 440 to 640, so the centre hits both and 540 + 150 =
// 690 hits Back alone.
TEST_F(RoutingTest, TopmostTargetGetsThePress) {
    auto* low = u.MakeCanvas("High", 5);  // created first but drawn above the next canvas
    auto* base = u.MakeCanvas("Base", 0);
    MakeButton("Back", base, {0, 0}, {400, 400});
    MakeButton("Front", base, {0, 0}, {200, 200});  // later sibling: on top
    u.Tap({540, 960});
    u.Tap({540 + 150, 960});  // only the back one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    clicks.clear();
    // The overlay and Front are in different canvases, so sibling order cannot decide between
    // them; the canvas value of 5 against 0 does.
    MakeButton("Overlay", low, {0, 0}, {100, 100});
    u.Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Overlay"});
}

// Blocking decides whether a press stops at the element, interaction whether the element acts on
// it. The log tells the two apart: Back is clicked when Front does not block, and nothing is
// clicked when Front blocks but may not act.
TEST_F(RoutingTest, CanvasGroupsDecideWhetherTheyBlockAndWhetherTheyAct) {
    auto* canvas = u.MakeCanvas();
    MakeButton("Back", canvas, {0, 0}, {400, 400});
    auto* front = MakeButton("Front", canvas, {0, 0}, {200, 200});
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();

    group->SetBlocksRaycasts(false);  // see-through: the press reaches the element below
    u.Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    EXPECT_FALSE(front->pressed());

    clicks.clear();
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // still catches the press, but does nothing with it
    u.Tap({540, 960});
    // An empty log also shows that the press did not fall through to Back.
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(u.ui.IsPointerOverUI());
    EXPECT_EQ(front->gameObject()->GetComponent<Image>()->tint(), front->disabledColor);

    // Now the group allows interaction and the button's own flag forbids it. Either of them is
    // enough to stop the click.
    group->SetInteractable(true);
    front->SetInteractable(false);
    u.Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
}

// The tint is made again only when what it depends on changes, so every such change must show by the
// next frame without a press.
TEST_F(RoutingTest, AButtonsTintFollowsEveryChangeItDependsOn) {
    auto* canvas = u.MakeCanvas();
    auto* panel = u.Element("Panel", canvas, {0, 0}, {400, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* b = MakeButton("Ok", panel, {0, 0}, {200, 200});
    Image* img = b->gameObject()->GetComponent<Image>();
    // Settles on the normal colour first, so a later change of tint comes from the case being run.
    u.w.Step(1.0f / 60, 3);
    EXPECT_EQ(img->tint(), b->normalColor);

    struct Case {
        const char* what;
        std::function<void()> change;
        // A function, so the expected colour is read after the change has been made.
        std::function<Color()> want;
    };
    const Color blue = Color::Bytes(0, 0, 255);
    // The cases run in order in one world and build on each other. The blue can show because the
    // case before it switched the button back on, and the last case starts from a group that
    // allows interaction again.
    const Case cases[] = {
        {"a group above stops interaction", [&] { group->SetInteractable(false); }, [&] { return b->disabledColor; }},
        {"it allows it again", [&] { group->SetInteractable(true); }, [&] { return b->normalColor; }},
        {"the field, not the setter", [&] { b->interactable = false; }, [&] { return b->disabledColor; }},
        {"back on", [&] { b->interactable = true; }, [&] { return b->normalColor; }},
        {"a new normal colour", [&] { b->normalColor = blue; }, [&] { return blue; }},
        {"the panel off and on again", [&] {
             // A frame passes while the panel is inactive, and the group changes before the panel
             // returns. The button must pick up on its return what happened while it was off.
             panel->gameObject()->SetActive(false);
             u.w.Step();
             group->SetInteractable(false);
             panel->gameObject()->SetActive(true);
         }, [&] { return b->disabledColor; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        u.w.Step();
        EXPECT_EQ(img->tint(), c.want());
    }
}

// Every pointer call here is followed by a frame, so the press and the release are handled
// separately and the pressed state can be seen between them.
TEST_F(RoutingTest, ButtonClicksOnReleaseOverItselfOnly) {
    auto* canvas = u.MakeCanvas();
    auto* ok = MakeButton("Ok", canvas, {0, 0}, {200, 200});
    Image* img = ok->gameObject()->GetComponent<Image>();

    u.in.PointerDown(540, 960);
    u.w.Step();
    EXPECT_TRUE(ok->pressed());
    EXPECT_EQ(img->tint(), ok->pressedColor);
    EXPECT_TRUE(clicks.empty());  // nothing until release
    u.in.PointerUp(540, 960);
    u.w.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    EXPECT_EQ(img->tint(), ok->normalColor);

    // Two half clicks that must not add up to one: a press on the button released at 900, 100,
    // then a press there released on the button, which covers 440 to 640 by 860 to 1060.
    clicks.clear();
    u.in.PointerDown(540, 960);
    u.w.Step();
    u.in.PointerUp(900, 100);  // dragged off before letting go
    u.w.Step();
    u.in.PointerDown(900, 100);
    u.w.Step();
    u.in.PointerUp(540, 960);  // a press from elsewhere released over it
    u.w.Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RoutingTest, PointerOverUiFollowsTheFirstTouchOrTheMouse) {
    auto* canvas = u.MakeCanvas();
    u.Element("Panel", canvas, {0, 0}, {200, 200})->gameObject()->AddComponent<Image>();
    auto* label = u.Element("Label", canvas, {0, 400}, {200, 200})->gameObject()->AddComponent<Text>();
    label->text = "文字";  // text is not a raycast target by default

    struct Case { const char* what; Vec2 mouse; std::optional<Vec2> touch; bool over; };
    // The label spans y from 460 to 660, so the pointer at 540, 560 is right on it and still does
    // not count as over the UI. In the last two cases mouse and touch disagree, so the result
    // shows which of them was used.
    const Case cases[] = {
        {"mouse on the panel", {540, 960}, std::nullopt, true},
        {"mouse on bare text", {540, 560}, std::nullopt, false},
        {"mouse off everything", {10, 10}, std::nullopt, false},
        {"touch on the panel wins over the mouse", {10, 10}, Vec2{540, 960}, true},
        {"touch off the panel wins over the mouse", {540, 960}, Vec2{10, 10}, false},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u.in.PointerMove(c.mouse.x, c.mouse.y);
        // A new id for each touch keeps it from being taken for an earlier finger. The counter
        // stays put until the matching TouchEnd, which has to name the same id.
        if (c.touch) u.in.TouchBegin(++finger, c.touch->x, c.touch->y);
        u.w.Step();
        EXPECT_EQ(u.ui.IsPointerOverUI(), c.over);
        if (c.touch) u.in.TouchEnd(finger, c.touch->x, c.touch->y);
        // Gives the ended touch time to go before the next case sets its own pointer.
        u.w.Step(0.016f, 2);
    }
}

TEST_F(RoutingTest, ScrollViewClampsSpringsBackAndTakesOverDrags) {
    auto* canvas = u.MakeCanvas();
    auto* view = u.Element("View", canvas, {0, 0}, {600, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = u.Element("Content", view, {0, 0}, {600, 1000}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content->gameObject();
    auto* item = MakeButton("Item", content, {0, -100}, {600, 200});
    // Content 1000 tall in a view of 400 leaves 600 to scroll.
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 600);

    // The wheel moves by steps and stops hard at the ends.
    u.in.PointerMove(540, 960);
    // Three steps down give 180, which is 60 a step. The ten steps up that follow would be 600,
    // far past the start, so the offset stops at 0.
    u.in.Wheel(-3);
    u.w.Step();
    EXPECT_FLOAT_EQ(scroll->Offset(), 180);
    u.in.Wheel(10);
    u.w.Step();
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
    // Runs opposite to the offset: 1 at the top, where the offset is 0, and 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1);

    // A drag that starts on a button scrolls instead of clicking, rubber-banding past the end...
    u.in.PointerDown(540, 900);
    u.w.Step();
    // Moves 20 pixels a frame. The pointer leaves the view at y = 760 and the drag must go on all
    // the same.
    for (int y = 880; y >= 0; y -= 20) {
        u.in.PointerMove(540, static_cast<float>(y));
        u.w.Step();
    }
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FALSE(item->pressed());
    // The pointer has travelled 900 pixels while the range ends at 600. An offset between the two
    // shows that movement past the end still counts, but for less.
    float stretched = scroll->Offset();
    EXPECT_GT(stretched, 600);
    EXPECT_LT(stretched, 900);  // moved less than the pointer past the end
    u.in.PointerUp(540, 0);
    u.w.Step();
    EXPECT_TRUE(clicks.empty());
    // ...and springs back once released.
    u.w.RunFor(1.0);
    // The spring has to finish on the end itself within the second, since the comparison allows no
    // more than float rounding.
    EXPECT_FLOAT_EQ(scroll->Offset(), 600);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0);

    // Content out of view is clipped: no press lands on it outside the viewport.
    scroll->SetOffset(0);
    u.w.Step();
    RectTransform* itemRt = item->gameObject()->GetComponent<RectTransform>();
    itemRt->anchoredPosition.y = -900;  // now below the viewport's bottom edge
    // Null also rules out the view's own Image, which ends at y = 1160, well above this point.
    EXPECT_EQ(u.ui.Raycast(itemRt->ScreenCenter()), nullptr);
}

TEST_F(RoutingTest, SliderFollowsThePointerAndDropdownPicksFromItsList) {
    auto* canvas = u.MakeCanvas();
    auto* bar = u.Element("Bar", canvas, {0, 0}, {1000, 50});
    bar->gameObject()->AddComponent<Image>();
    auto* fill = u.Element("Fill", bar, {0, 0}, {0, 0});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->gameObject();
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.Connect([&](float v) { values.push_back(v); });
    // The bar starts at 540 - 500 = 40, so the pointer is 250 / 1000 along it, and a quarter of
    // the range 0 to 10 is 2.5.
    u.in.PointerDown(40 + 250, 960);
    u.w.Step();
    u.in.PointerMove(40 + 2000, 960);  // past the end: clamped
    u.w.Step();
    u.in.PointerUp();
    u.w.Step();
    // One entry for the press and one for the move; the release reports nothing more.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));  // 2.5 rounds to 3
    // The fill shows the value as a fraction of the bar through its right anchor, so the maximum
    // puts it at 1.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

    auto* dd = u.Element("Pick", canvas, {0, 600}, {400, 100});
    dd->gameObject()->AddComponent<Image>();
    auto* caption = u.Element("Caption", dd, {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
    auto* dropdown = dd->gameObject()->AddComponent<Dropdown>();
    dropdown->SetOptions({"猫", "狗", "鱼"});
    std::vector<int> picked;
    dropdown->onValueChanged.Connect([&](int v) { picked.push_back(v); });
    // The test does not hand the caption to the drop-down, which finds the child by itself and
    // shows the first option there.
    EXPECT_EQ(caption->text, "猫");
    u.Tap(dd->ScreenCenter());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The rows are direct children of the list in the order of the options, so child 2 is the
    // third one.
    auto* option = dropdown->listObject()->transform().GetChild(2)->gameObject();
    u.Tap(option->GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(caption->text, "鱼");
    EXPECT_FALSE(dropdown->IsExpanded());
    u.Tap(dd->ScreenCenter());
    u.Tap({10, 10});  // elsewhere: closes without a change
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(RoutingTest, DropdownWithAnAuthoredListKeepsItsHeightScrollsAndGivesTheListBack) {
    auto* canvas = u.MakeCanvas();
    auto* dd = u.Element("Pick", canvas, {0, 600}, {400, 100});
    dd->gameObject()->AddComponent<Image>();
    u.Element("Caption", dd, {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
    auto* tmpl = u.Element("Template", dd, {0, 0}, {400, 250});
    tmpl->gameObject()->AddComponent<Image>();
    auto* viewport = u.Element("Viewport", tmpl, {0, 0}, {0, 0});
    viewport->Stretch();
    // Room for six rows of 100 and five gaps of 10, which is 650.
    auto* content = u.Element("Content", viewport, {0, 0}, {0, 6 * 100 + 5 * 10}, {0.5f, 1}, {0.5f, 1});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content->gameObject();
    tmpl->gameObject()->SetActive(false);
    auto* dropdown = dd->gameObject()->AddComponent<Dropdown>();
    dropdown->listTemplate = tmpl->gameObject();
    dropdown->itemSpacing = 10;
    dropdown->SetOptions({"一", "二", "三", "四", "五", "六"});
    std::vector<int> picked;
    dropdown->onValueChanged.Connect([&](int v) { picked.push_back(v); });

    u.Tap(dd->ScreenCenter());
    // The authored object itself serves as the list, not a copy, so closing has to put it back as
    // it was.
    ASSERT_EQ(dropdown->listObject(), tmpl->gameObject());
    u.w.Step();
    EXPECT_FLOAT_EQ(tmpl->Size().y, 250);          // the authored height, not six rows
    EXPECT_EQ(content->transform().childCount(), 6);
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 650 - 250);
    // The last row is below the visible part: scroll to the bottom, then pick it.
    scroll->SetOffset(scroll->MaxOffset());
    u.w.Step();
    // The last row takes 550 to 650 of the content. At offset 0 the view shows 0 to 250 and clips
    // it; at 400 it shows 400 to 650, so the tap can land.
    auto* last = content->transform().GetChild(5)->gameObject()->GetComponent<RectTransform>();
    u.Tap(last->ScreenCenter());
    EXPECT_EQ(picked, std::vector<int>{5});
    EXPECT_FALSE(dropdown->IsExpanded());
    u.w.Step();
    // The list is back under the drop-down, hidden, without rows and scrolled to the top.
    EXPECT_EQ(tmpl->transform().parent(), &dd->transform());
    EXPECT_FALSE(tmpl->gameObject()->activeSelf());
    EXPECT_EQ(content->transform().childCount(), 0);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
    // And it opens again as before.
    u.Tap(dd->ScreenCenter());
    EXPECT_EQ(dropdown->listObject(), tmpl->gameObject());
    // Six again rather than twelve: rows from the first opening must not remain.
    EXPECT_EQ(content->transform().childCount(), 6);
}

TEST_F(RoutingTest, ElementsAreFoundByPathForScriptedTaps) {
    auto* canvas = u.MakeCanvas("GameCanvas");
    auto* panel = u.Element("BottomPanel", canvas, {0, -860}, {1080, 200});
    MakeButton("HouseButton", panel, {300, 0}, {150, 150});
    ASSERT_NE(u.ui.FindByPath("BottomPanel/HouseButton"), nullptr);
    // The canvas name at the front of a path is optional; both forms must give the same element.
    EXPECT_EQ(u.ui.FindByPath("GameCanvas/BottomPanel/HouseButton"), u.ui.FindByPath("BottomPanel/HouseButton"));
    EXPECT_EQ(u.ui.FindByPath("BottomPanel/Nothing"), nullptr);
    auto p = u.ui.ScreenPointOf("BottomPanel/HouseButton");
    ASSERT_TRUE(p);
    // The panel's centre is at 960 + 860 = 1820 and the button sits 300 to the right of 540.
    EXPECT_NEAR(p->x, 840, 1e-3);
    EXPECT_NEAR(p->y, 1820, 1e-3);
    u.Tap(*p);
    EXPECT_EQ(clicks, std::vector<std::string>{"HouseButton"});
    panel->gameObject()->SetActive(false);
    // The button's own active flag is untouched; the inactive parent is enough to hide it. The
    // result is then empty, so a caller has to test it before using the point.
    EXPECT_FALSE(u.ui.ScreenPointOf("BottomPanel/HouseButton"));  // hidden: nothing to tap
}

}  // namespace
}  // namespace pomelu
