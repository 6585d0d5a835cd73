/*
 * Checks the bottom bar of the room interface: which function button is active, which panel opens
 * or closes with it, and how the bar slides between its expanded and collapsed positions. Taps go
 * through the real interface, while recording fakes stand where the settings, shop and toolkit
 * panels would be, so a test can read the calls the bar made. The expected state is compared in
 * three places: the bar's active function, the sprites of its buttons and the UI manager's toolkit
 * flag. Slides depend on simulated time, so a test steps the world before it reads a position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UIShellWorld.h"
#include "ui/PanelContracts.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

using Fn = BottomPanelController::FunctionType;
constexpr float DT = 1.0f / 60.0f;

// Stand-ins for the panels that other modules provide.
struct FakeSettings : Component, ISystemSettingsPanel {
    POMELU_COMPONENT(FakeSettings)
    std::vector<std::string> calls;
    // A trailing "+" marks an animated call, so one string holds both the call and its argument.
    void ShowPanel(bool animate) override { calls.push_back(animate ? "show+" : "show"); }
    void HidePanel(bool animate) override { calls.push_back(animate ? "hide+" : "hide"); }
};
struct FakeShop : Component, IHeartShop {
    POMELU_COMPONENT(FakeShop)
    int opened = 0, closed = 0;
    void OpenShop() override { ++opened; }
    void CloseShop() override { ++closed; }
};
// Overrides nothing: the tests ask the UI manager whether the toolkit is open, not the panel.
struct FakeToolkit : Component, IToolkitPanel {
    POMELU_COMPONENT(FakeToolkit)
};

// The room interface with a settings panel, a heart shop and a toolkit panel, started up.
struct Room {
    UIShellWorld s;
    FakeSettings* settings = nullptr;
    FakeShop* shop = nullptr;
    FakeToolkit* toolkit = nullptr;
    explicit Room(bool withPanels = true) {
        // Without panels the three pointers stay null, so a test that passes false must not use
        // them.
        if (withPanels) {
            settings = s.w.Create("Settings", &s.root->transform())->AddComponent<FakeSettings>();
            shop = s.w.Create("Shop")->AddComponent<FakeShop>();
            toolkit = s.w.Create("Toolkit", &s.root->transform())->AddComponent<FakeToolkit>();
        }
        // Three frames cover the start-up and the hiding of the settings panel, which comes a
        // frame later.
        s.w.Step(DT, 3);
    }
    UIManager* ui() const { return UIManager::Instance(); }
    BottomPanelController* bar() const { return s.bar(); }
    // Which function buttons show their pressed look.
    std::string Pressed() const {
        // Letters are added in the fixed order H, T, O, S. Two buttons pressed at once would give
        // a string such as "TS", so comparing with one letter also proves that the others are
        // released.
        std::string out;
        // The heart shop button shows its state on a Background child, the other three on the
        // button itself.
        if (s.SpriteOf("BottomPanel/HeartShopButton/Background") == "tile_pressed") out += "H";
        if (s.SpriteOf("BottomPanel/ToolsButton") == "btn_tools_pressed") out += "T";
        if (s.SpriteOf("BottomPanel/HouseButton") == "btn_house_pressed") out += "O";
        if (s.SpriteOf("BottomPanel/SettingsButton") == "btn_settings_pressed") out += "S";
        return out;
    }
};

TEST(BottomPanel, StartsExpandedAndHidesTheSettingsPanelAFrameLater) {
    Room r;
    EXPECT_TRUE(r.bar()->IsExpanded());
    EXPECT_FLOAT_EQ(r.s.BarY(), r.bar()->expandedYPosition);
    EXPECT_EQ(r.bar()->GetCurrentActiveFunction(), Fn::None);
    // The whole list is compared, so a second hide or an animated one at start-up would fail.
    EXPECT_EQ(r.settings->calls, (std::vector<std::string>{"hide"}));
    EXPECT_FALSE(r.settings->gameObject()->activeSelf());
    EXPECT_EQ(r.Pressed(), "");
    EXPECT_EQ(r.bar()->GetHeartShopButton(), r.s.Find("BottomPanel/HeartShopButton")->GetComponent<Button>());
}

TEST(BottomPanel, ClickSequencesKeepExactlyOneFunctionActive) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;
        Fn active;
        const char* pressed;
        bool toolkitOpen;
    };
    // Tapping the active button releases it, and tapping another one moves the activity over. In
    // "tools then settings" the first tap gives T with the toolkit open; the second closes the
    // toolkit and leaves only S.
    const Case cases[] = {
        {"tools opens the toolkit", {"ToolsButton"}, Fn::Tools, "T", true},
        {"tools twice closes it again", {"ToolsButton", "ToolsButton"}, Fn::None, "", false},
        {"tools then settings", {"ToolsButton", "SettingsButton"}, Fn::Settings, "S", false},
        {"house opens nothing", {"HouseButton"}, Fn::House, "O", false},
        {"house twice releases it", {"HouseButton", "HouseButton"}, Fn::None, "", false},
        {"heart shop", {"HeartShopButton/Background"}, Fn::HeartShop, "H", false},
        {"heart shop then house", {"HeartShopButton/Background", "HouseButton"}, Fn::House, "O", false},
    };
    for (const auto& c : cases) {
        // A new room for each case, so no button stays pressed from the case before.
        Room r;
        for (const char* t : c.taps) r.s.Tap(std::string("BottomPanel/") + t);
        EXPECT_EQ(r.bar()->GetCurrentActiveFunction(), c.active) << c.what;
        EXPECT_EQ(r.Pressed(), c.pressed) << c.what;
        EXPECT_EQ(r.ui()->IsToolkitOpen(), c.toolkitOpen) << c.what;
    }
}

TEST(BottomPanel, PanelsAreOpenedAndClosedWithTheirFunction) {
    Room r;
    r.s.Tap("BottomPanel/SettingsButton");
    EXPECT_TRUE(r.settings->gameObject()->activeSelf());
    EXPECT_EQ(r.settings->calls.back(), "show+");
    r.s.Tap("BottomPanel/HeartShopButton/Background");
    // Switching straight to another function closes the old panel with its animation, without a
    // second tap on its own button.
    EXPECT_EQ(r.settings->calls.back(), "hide+");
    EXPECT_EQ(r.shop->opened, 1);
    r.s.Tap("BottomPanel/HeartShopButton/Background");
    EXPECT_EQ(r.shop->closed, 1);
    EXPECT_EQ(r.bar()->GetCurrentActiveFunction(), Fn::None);
}

TEST(BottomPanel, ToolkitClosingByItselfReleasesTheToolsButton) {
    Room r;
    r.s.Tap("BottomPanel/ToolsButton");
    // The rest means nothing unless the button is really pressed first, so the test stops here if
    // it is not.
    ASSERT_EQ(r.Pressed(), "T");
    r.ui()->CloseToolkit();  // the toolkit's own close button
    EXPECT_EQ(r.bar()->GetCurrentActiveFunction(), Fn::None);
    EXPECT_EQ(r.Pressed(), "");
    // A panel reporting its own close only matters when its function is the active one.
    r.s.Tap("BottomPanel/HouseButton");
    // Settings is not active here, so its report must leave House alone; the same call for House
    // then releases the button.
    r.bar()->OnFunctionPanelClosed(Fn::Settings);
    EXPECT_EQ(r.bar()->GetCurrentActiveFunction(), Fn::House);
    r.bar()->OnFunctionPanelClosed(Fn::House);
    EXPECT_EQ(r.Pressed(), "");
}

TEST(BottomPanel, SecondToggleDuringTheSlideIsIgnored) {
    Room r;
    BottomPanelController* bar = r.bar();
    r.s.Tap("BottomPanel/ToggleButton");
    // The state flips as soon as the slide starts, and so does the button's sprite; only the
    // position takes time.
    EXPECT_FALSE(bar->IsExpanded());
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_EQ(r.s.SpriteOf("BottomPanel/ToggleButton"), "tab_expand");
    r.s.w.RunFor(0.1, DT);
    // 0.1 s into a 0.3 s slide, so the bar must be strictly between its two ends.
    float midway = r.s.BarY();
    EXPECT_LT(midway, bar->expandedYPosition);
    EXPECT_GT(midway, bar->collapsedYPosition);
    bar->TogglePanel();  // within 0.3 s
    EXPECT_FALSE(bar->IsExpanded());
    // 0.1 + 0.3 makes 0.4 s in all, enough for the first slide to finish. Had the second toggle
    // counted, the bar would be expanded.
    r.s.w.RunFor(0.3, DT);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(r.s.BarY(), bar->collapsedYPosition);
    auto* toggle = r.s.Find("BottomPanel/ToggleButton")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(toggle->anchoredPosition.y, bar->buttonCollapsedY);
    // Once the slide is over a toggle is accepted again, and bar and button return to their
    // expanded positions.
    bar->TogglePanel();
    r.s.w.RunFor(0.4, DT);
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_FLOAT_EQ(r.s.BarY(), bar->expandedYPosition);
    EXPECT_FLOAT_EQ(toggle->anchoredPosition.y, bar->buttonExpandedY);
}

TEST(BottomPanel, SlideFollowsAnEaseOutCurve) {
    Room r;
    BottomPanelController* bar = r.bar();
    const float from = bar->expandedYPosition, to = bar->collapsedYPosition;
    bar->CollapsePanel(true);
    // One single step, so the elapsed time is exactly 0.075 of 0.3 s.
    r.s.w.Step(0.075f);  // a quarter of the time
    // 1 - 0.75 x 0.75 = 0.4375: after a quarter of the time the bar has covered nearly 44% of the
    // way.
    float t = 0.25f, eased = 1 - (1 - t) * (1 - t);
    EXPECT_NEAR(r.s.BarY(), from + eased * (to - from), 0.01f);
    // The unanimated call also has to end the running slide, or the next frame would move the bar
    // again.
    bar->ExpandPanel(false);  // jumps, even mid-slide
    EXPECT_FLOAT_EQ(r.s.BarY(), from);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST(BottomPanel, CollapsedBarsButtonsCannotBeClicked) {
    Room r;
    r.bar()->CollapsePanel(false);
    for (const char* b : {"ToolsButton", "HouseButton", "SettingsButton"})
        EXPECT_FALSE(r.s.Find(std::string("BottomPanel/") + b)->GetComponent<Button>()->IsInteractable()) << b;
    // A press on the tools button where it now sits reaches it, but it does not click.
    r.s.Tap("BottomPanel/ToolsButton");
    EXPECT_FALSE(r.ui()->IsToolkitOpen());
    EXPECT_EQ(r.bar()->GetCurrentActiveFunction(), Fn::None);
}

TEST(BottomPanel, MissingPanelsAreReportedAndTheirFunctionStillTakesTheButton) {
    Room r(false);
    EXPECT_TRUE(r.s.w.log().Contains(LogLevel::Error,
                                     "场景中未找到SystemSettingsPanel！请确保场景中存在SystemSettingsPanel组件。"));
    r.s.Tap("BottomPanel/HeartShopButton/Background");
    EXPECT_TRUE(r.s.w.log().Contains(LogLevel::Warning, "HeartShopController未找到！"));
    // The button is taken even though no shop could be opened; the problem is only logged.
    EXPECT_EQ(r.Pressed(), "H");
    r.s.Tap("BottomPanel/SettingsButton");
    EXPECT_TRUE(r.s.w.log().Contains(LogLevel::Error,
                                     "系统设置面板未找到！请确保场景中存在SystemSettingsPanel组件。"));
    EXPECT_EQ(r.Pressed(), "S");
    r.s.Tap("BottomPanel/SettingsButton");
    EXPECT_TRUE(r.s.w.log().Contains(LogLevel::Error, "系统设置面板未找到！"));
    // The second tap finds no panel to close either, yet the button is still released.
    EXPECT_EQ(r.Pressed(), "");
}

TEST(BottomPanel, ToolsWithoutUIManagerWarns) {
    UIShellWorld s(false);
    // A bare bar without any authored buttons, so the function is clicked by a direct call.
    auto* bar = s.w.Create("Bar")->AddComponent<BottomPanelController>();
    s.w.Step(DT);
    bar->OnFunctionButtonClick(Fn::Tools);
    EXPECT_TRUE(s.w.log().Contains(LogLevel::Warning, "UIManager未找到！"));
    EXPECT_EQ(bar->GetCurrentActiveFunction(), Fn::Tools);
}

TEST(BottomPanel, HeartShopButtonCanBeDrawnByHand) {
    Room r;
    r.bar()->ManualUpdateHeartShopButtonState(true);
    EXPECT_EQ(r.s.SpriteOf("BottomPanel/HeartShopButton/Icon"), "icon_heart_pressed");
    // Setting a function redraws the buttons from the active one, which wipes the look drawn by
    // hand: Pressed gives "S", not "HS".
    r.bar()->SetActiveFunction(Fn::Settings);
    EXPECT_EQ(r.Pressed(), "S");
}

}  // namespace
