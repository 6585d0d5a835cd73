// The stripe overlay that covers scene changes, and the room's loading cover.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "platform/data/Template.h"
#include "platform/ui/Canvas.h"
#include "tests/ui/UIShellWorld.h"
#include "ui/LoadingManager.h"
#include "ui/PanelContracts.h"
#include "ui/TransitionController.h"

namespace pomelu::test {
namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* OVERLAY = "UI/TransitionOverlay";

struct OverlayWorld {
    UIShellWorld s{false};
    TransitionController* Spawn(void (TransitionController::*startup)() = nullptr) {
        GameObject* g = Instantiate(s.w.engine(), OVERLAY);
        auto* t = g->GetComponent<TransitionController>();
        if (startup) (t->*startup)();
        return t;
    }
    // Stripe i's rectangle on screen (window pixels, y down).
    Rect Stripe(TransitionController* t, int i) {
        return t->colorBlocks.at(i).get()->GetComponent<RectTransform>()->ScreenRect();
    }
};

TEST(Transition, EnteringCoversTheScreenThenReportsOnce) {
    OverlayWorld o;
    TransitionController* t = o.Spawn(&TransitionController::StartWithEnterAnimation);
    int entered = 0;
    t->OnEnterComplete.Connect([&] { ++entered; });
    o.s.w.Step(DT);
    EXPECT_TRUE(t->IsTransitioning());
    o.s.w.Step(DT, 10);
    EXPECT_EQ(entered, 0);  // still sliding in
    o.s.w.Step(DT, 60);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(t->IsTransitioning());
    // Covered: six stripes side by side over the whole 1080 x 1920 screen.
    float y = 0;
    for (int i = 0; i < 6; ++i) {
        Rect r = o.Stripe(t, i);
        EXPECT_NEAR(r.y, y, 0.5f) << i;
        EXPECT_NEAR(r.h, 320, 0.5f) << i;
        EXPECT_LE(r.x, 0) << i;
        EXPECT_GE(r.x + r.w, 1080) << i;
        y += r.h;
    }
    o.s.w.Step(DT, 60);
    EXPECT_EQ(entered, 1);
}

TEST(Transition, StaticStartIsCoveredAtOnceAndExitUncoversWithOneReport) {
    OverlayWorld o;
    TransitionController* t = o.Spawn(&TransitionController::StartWithStaticState);
    o.s.w.Step(DT);
    EXPECT_LE(o.Stripe(t, 3).x, 0);
    EXPECT_GE(o.Stripe(t, 3).x + o.Stripe(t, 3).w, 1080);
    int exited = 0;
    t->OnExitComplete.Connect([&] { ++exited; });
    t->PlayExitAnimation();
    t->PlayExitAnimation();  // a second request while one runs is only a warning
    EXPECT_EQ(o.s.w.log().Count("TransitionController: 动画正在进行中，忽略新的动画请求"), 1);
    o.s.w.Step(DT, 90);
    EXPECT_EQ(exited, 1);
    for (int i = 0; i < 6; ++i) {
        Rect r = o.Stripe(t, i);
        EXPECT_TRUE(r.x + r.w <= 0 || r.x >= 1080) << "stripe " << i << " still on screen at x " << r.x;
    }
}

TEST(Transition, CanvasMatchesWidthOnPhonesAndHeightOnWideScreensAndStripesFollowResizes) {
    struct Case { int w, h; float match; };
    for (Case c : {Case{1080, 2400, 0}, Case{1080, 1920, 0}, Case{1536, 2048, 1}, Case{2400, 1080, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        OverlayWorld o;
        o.s.ui.SetScreenSize(c.w, c.h);
        TransitionController* t = o.Spawn(&TransitionController::StartWithStaticState);
        o.s.w.Step(DT);
        Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match);
        // After a rotation the stripes still fill the screen in sixths.
        o.s.ui.SetScreenSize(c.h, c.w);
        o.s.w.Step(DT, 2);
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, TransitionController::MatchFor({float(c.h), float(c.w)}));
        EXPECT_NEAR(o.Stripe(t, 0).y, 0, 1);
        EXPECT_NEAR(o.Stripe(t, 5).y + o.Stripe(t, 5).h, c.w, 1);
        EXPECT_NEAR(o.Stripe(t, 2).h, c.w / 6.0f, 1);
    }
}

// A world initialiser the test finishes by hand.
class FakeWorld : public Component, public IWorldInitializer {
public:
    bool done = false;
    bool IsInitialized() const override { return done; }
};

TEST(LoadingManager, TheRoomStaysCoveredUntilTheWorldIsReadyThenUncovers) {
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate);
        OverlayWorld o;
        GameState::CompleteInitialization();  // left over from an earlier visit to the room
        auto* world = o.s.w.Create("World")->AddComponent<FakeWorld>();
        auto* loading = o.s.w.Create("Loading")->AddComponent<LoadingManager>();
        if (withTemplate) loading->transitionOverlayPrefab = OVERLAY;
        EXPECT_TRUE(GameState::IsInitializing());
        o.s.w.Step(DT, 120);
        EXPECT_TRUE(GameState::IsInitializing());
        if (withTemplate) {
            GameObject* overlay = loading->transitionOverlayInstance();
            ASSERT_NE(overlay, nullptr);
            EXPECT_NE(o.s.ui.Raycast({540, 960}), nullptr);  // taps do not reach the room yet
        } else {
            EXPECT_TRUE(o.s.w.log().Contains("[LoadingManager] 未配置过渡动画模板"));
        }
        world->done = true;
        o.s.w.Step(DT, 90);
        EXPECT_FALSE(GameState::IsInitializing());
        EXPECT_TRUE(loading->IsComplete());
        EXPECT_EQ(o.s.w.engine().scenes().FindObjectOfType<TransitionController>(), nullptr);
    }
}

// A cover that cannot be made (no such template, or one without the stripe controller) leaves nothing
// half-built behind: the room still opens, uncovered, once the world is ready.
TEST(LoadingManager, ABrokenCoverTemplateIsLoggedAndTheRoomOpensUncovered) {
    // The missing template is told once, by the loader, not again as a template without a controller.
    struct Case { const char* templatePath; const char* logged; int noControllerLines; };
    for (Case c : {Case{"UI/NoSuchOverlay", "[Template] 模板不存在: UI/NoSuchOverlay", 0},
                   Case{"UI/ToastMessage", "[LoadingManager] 过渡动画模板缺少TransitionController组件", 1}}) {
        SCOPED_TRACE(c.templatePath);
        OverlayWorld o;
        auto* world = o.s.w.Create("World")->AddComponent<FakeWorld>();
        auto* loading = o.s.w.Create("Loading")->AddComponent<LoadingManager>();
        loading->transitionOverlayPrefab = c.templatePath;
        o.s.w.Step(DT, 2);
        EXPECT_TRUE(o.s.w.log().Contains(c.logged));
        EXPECT_EQ(o.s.w.log().Count("过渡动画模板缺少TransitionController组件"), c.noControllerLines);
        EXPECT_EQ(loading->transitionOverlayInstance(), nullptr);
        EXPECT_EQ(o.s.w.engine().scenes().ActiveScene().Find("ToastMessage(Clone)"), nullptr);
        world->done = true;
        o.s.w.Step(DT, 2);
        EXPECT_TRUE(loading->IsComplete());
        EXPECT_FALSE(GameState::IsInitializing());
    }
}

}  // namespace
}  // namespace pomelu::test
