/*
 * Drives the toolkit panel and the tool-use panel inside a ToolWorld, tapping authored elements by
 * path and then letting simulated time run until the fades are over. The same state is read from
 * several sides: the UI manager's open flag, the canvas group's alpha, the selected index and
 * which elements are active. Two of the tests call the controllers directly instead of tapping.
 */
#include <gtest/gtest.h>

#include "platform/render/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/tools/ToolWorld.h"

namespace pomelu::test {
namespace {

// The object passed in must carry a CanvasGroup.
float Alpha(GameObject* g) { return g->GetComponent<CanvasGroup>()->alpha(); }

TEST(ToolkitPanel, TheToolsButtonOpensItWithTheFirstToolSelectedAndClosesIt) {
    ToolWorld t;
    ToolkitPanelController* kit = t.toolkit();
    GameObject* panel = kit->gameObject();
    EXPECT_EQ(Alpha(panel), 0);
    t.Tap("BottomPanel/ToolsButton");
    t.w.RunFor(0.4);
    EXPECT_TRUE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_FLOAT_EQ(Alpha(panel), 1);
    EXPECT_EQ(kit->SelectedToolIndex(), 0);
    EXPECT_TRUE(kit->UseButton()->IsInteractable());
    EXPECT_TRUE(t.Active("ToolkitPanel/Description"));
    EXPECT_EQ(t.Find("ToolkitPanel/Description")->GetComponent<Text>()->text, "轻轻摸摸宠物，让它开心一下。");
    EXPECT_TRUE(t.Active("ToolkitPanel/Tools/Marker"));
    EXPECT_EQ(t.Find("ToolkitPanel/Tools/Tool1/Label")->GetComponent<Text>()->text, "逗猫棒");
    EXPECT_EQ(t.Find("ToolkitPanel/Tools/Tool2/Icon")->GetComponent<Image>()->sprite, "toy_mouse");

    t.Tap("ToolkitPanel/Tools/Tool0");  // the selected slot again: nothing selected
    EXPECT_EQ(kit->SelectedToolIndex(), -1);
    EXPECT_FALSE(kit->UseButton()->IsInteractable());
    EXPECT_FALSE(t.Active("ToolkitPanel/Description"));
    EXPECT_FALSE(t.Active("ToolkitPanel/Tools/Marker"));
    // With nothing selected, a tap on the use button must not start a tool.
    t.Tap("ToolkitPanel/UseButton");
    EXPECT_FALSE(t.tools->IsUsingTool());

    t.Tap("ToolkitPanel/Tools/Tool2");
    EXPECT_EQ(kit->SelectedToolIndex(), 2);
    Vec2 marker = t.Find("ToolkitPanel/Tools/Marker")->GetComponent<RectTransform>()->anchoredPosition;
    // Both are children of Tools, so their anchored x values are compared without going through
    // screen points.
    EXPECT_EQ(marker.x, t.Find("ToolkitPanel/Tools/Tool2")->GetComponent<RectTransform>()->anchoredPosition.x);

    t.Tap("BottomPanel/ToolsButton");
    t.w.RunFor(0.4);
    EXPECT_FALSE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_EQ(Alpha(panel), 0);
    EXPECT_EQ(kit->SelectedToolIndex(), -1);
    // Closed, the panel rests 50 above its shown position: a shown y of 100 would leave it at 150.
    EXPECT_EQ(kit->shownPosition().y + 50, panel->GetComponent<RectTransform>()->anchoredPosition.y);
}

TEST(ToolkitPanel, TheCloseButtonClosesItAndReleasesTheToolsButton) {
    ToolWorld t;
    t.Tap("BottomPanel/ToolsButton");
    t.w.RunFor(0.4);
    EXPECT_EQ(t.bar()->GetCurrentActiveFunction(), BottomPanelController::FunctionType::Tools);
    t.Tap("ToolkitPanel/CloseButton");
    EXPECT_FALSE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_EQ(t.bar()->GetCurrentActiveFunction(), BottomPanelController::FunctionType::None);
}

TEST(ToolkitPanel, SlotsWithoutAToolCannotBePressed) {
    ToolWorld t;
    ASSERT_TRUE(t.wallet->RemoveTool(2));
    t.wallet->GetTools()[1]->toolDescription = "";
    ToolkitPanelController* kit = t.toolkit();
    // The wallet was changed directly, so the slots have to be loaded again before they can show
    // it.
    kit->LoadToolInformation();
    EXPECT_TRUE(kit->ToolButton(1)->interactable);  // the hidden panel itself lets nothing through
    EXPECT_FALSE(kit->ToolButton(2)->interactable);
    EXPECT_FALSE(kit->ToolIcon(2)->gameObject()->activeSelf());
    kit->SelectTool(1);  // an empty description is hidden
    EXPECT_FALSE(t.Active("ToolkitPanel/Description"));
    // An empty description hides only the text; the tool can still be used.
    EXPECT_TRUE(kit->UseButton()->interactable);
    kit->SelectTool(5);  // no such slot: ignored
    EXPECT_EQ(kit->SelectedToolIndex(), 1);
}

TEST(ToolUsePanel, SlidesUpByAHundredWhileFadingIn) {
    ToolWorld t;
    ToolUsePanelController* panel = t.usePanel();
    auto* rect = panel->gameObject()->GetComponent<RectTransform>();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->hidePosition().y, panel->showPosition().y - 100);
    panel->ShowPanel(true);
    // Checked before any time passes: the slide starts at the hidden position with the panel fully
    // transparent.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, panel->hidePosition().y);
    EXPECT_EQ(Alpha(panel->gameObject()), 0);
    t.w.RunFor(0.22);
    EXPECT_FLOAT_EQ(Alpha(panel->gameObject()), 1);  // 0.7 x 0.3 s
    // 0.22 + 0.1 makes 0.32 s, just past the 0.3 s slide; the fade was already over at 0.21 s.
    t.w.RunFor(0.1);
    EXPECT_NEAR(rect->anchoredPosition.y, panel->showPosition().y, 0.01f);
    EXPECT_TRUE(t.Active("ToolUsePanel/CancelButton"));
    panel->HidePanel(true);
    t.w.RunFor(0.35);
    // Hiding ends with the object switched off, and its canvas group no longer blocks taps.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts());
}

}  // namespace
}  // namespace pomelu::test
