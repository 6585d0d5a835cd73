/*
 * Lays out UI elements on a headless backend and checks the draw list of one frame: which items it
 * holds, in what order, and with which rectangles and colours. The fixture gives the backend to
 * the render service but keeps a raw pointer for reading results. Tests put elements on the shared
 * canvas, call Frame and then read the list in drawing order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/CanvasGroup.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestWorld.h"

namespace pomelu {
namespace {

// The UI goes into the frame's draw list, so a headless frame shows it: rectangles, text runs and clips
// in output pixels (the 1080 x 1920 screen drawn at 540 x 960 here).
struct HeadlessUI : ::testing::Test {
    test::UIWorld u;
    // Bound through u, so it has to be declared after it.
    RenderService& render = u.w.engine().Service<RenderService>();
    HeadlessBackend* backend = nullptr;
    Canvas* canvas = nullptr;

    HeadlessUI() {
        auto b = std::make_unique<HeadlessBackend>(540, 960);
        // The pointer must be taken before the move, which leaves b empty. The render service owns
        // the backend from then on.
        backend = b.get();
        render.SetBackend(std::move(b));
        canvas = u.MakeCanvas();
    }
    // Returns a reference into the backend, so finish reading the list before stepping another
    // frame.
    const DrawList& Frame() {
        u.w.Step();
        return backend->lastDrawList();
    }
    Text* Label(const std::string& name, Component* parent, Vec2 pos, const std::string& text, int fontSize = 60) {
        auto* t = u.Element(name, parent, pos, {800, 100})->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        return t;
    }
};

TEST_F(HeadlessUI, RectanglesAndTextRunsArriveInOutputPixels) {
    auto* panel = u.Element("Panel", canvas, {0, 0}, {1080, 400});
    auto* bg = panel->gameObject()->AddComponent<Image>();
    bg->color = Color::Bytes(255, 240, 220);
    bg->cornerRadius = 40;
    auto* title = Label("Title", panel, {0, 100}, "爱心商店");
    title->color = Color::Bytes(120, 80, 60);
    title->alignment = TextAnchor::MiddleLeft;
    Label("Hidden", panel, {0, -100}, "看不见")->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);

    const DrawList& list = Frame();
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"爱心商店"}));
    // The panel and its title only: a label in a group with alpha 0 adds no item at all.
    ASSERT_EQ(list.screen.size(), 2u);
    const ScreenItem& rect = list.screen[0];
    EXPECT_EQ(rect.kind, ScreenItem::Kind::Rect);
    // Halved from reference units: 1080 x 400 becomes 540 x 200, centred at y = 480, so the top is
    // at 380.
    EXPECT_EQ(rect.rect, (Rect{0, 380, 540, 200}));
    EXPECT_FLOAT_EQ(rect.radius, 20);
    const ScreenItem& run = list.screen[1];
    EXPECT_EQ(run.kind, ScreenItem::Kind::TextRun);
    EXPECT_EQ(run.pixelSize, 30);  // the font is rendered at the output size
    EXPECT_EQ(run.align, 0);
    EXPECT_EQ(run.color, title->color);
    EXPECT_FLOAT_EQ(run.rect.x, 70);  // (1080 - 800) / 2 reference units, halved
}

TEST_F(HeadlessUI, GroupAlphaAndWrappedLinesShowInTheRuns) {
    auto* box = u.Element("Box", canvas, {0, 0}, {1080, 1920});
    box->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* t = Label("Long", box, {0, 0}, "第一行\n第二行");
    t->color = Color::White();
    const DrawList& list = Frame();
    // A line break in the text splits it into one run per line.
    ASSERT_EQ(list.Texts(), (std::vector<std::string>{"第一行", "第二行"}));
    // The group's 0.5 multiplies the label's own alpha of 1.
    EXPECT_FLOAT_EQ(list.screen[0].color.a, 0.5f);
    EXPECT_GT(list.screen[1].rect.y, list.screen[0].rect.y);  // one line below the other
}

TEST_F(HeadlessUI, ScrollViewsClipTheirContentAndLiftTheClipAfter) {
    auto* view = u.Element("View", canvas, {0, 0}, {600, 300});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = u.Element("Content", view, {0, 0}, {600, 900}, {0.5f, 1}, {0.5f, 1});
    scroll->content = content->gameObject();
    Label("Row", content, {0, -50}, "第一项");
    Label("After", canvas, {0, -600}, "下方");
    const DrawList& list = Frame();
    std::vector<ScreenItem::Kind> kinds;
    for (const auto& s : list.screen) kinds.push_back(s.kind);
    using K = ScreenItem::Kind;
    // The clip has to be lifted before "After" is drawn, as that label lies outside the view and
    // would be cut away.
    EXPECT_EQ(kinds, (std::vector<K>{K::Clip, K::TextRun, K::Unclip, K::TextRun}));
    // The view is centred: (1080 - 600) / 2 = 240 and (1920 - 300) / 2 = 810 reference units,
    // halved to 120 and 405.
    EXPECT_EQ(list.screen[0].rect, (Rect{120, 405, 300, 150}));
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"第一项", "下方"}));
}

}  // namespace
}  // namespace pomelu
