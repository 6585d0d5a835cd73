/*
 * Tests using a tool on the pets and the floor, from choosing it to the return to the toolkit.
 * StartToolUse puts a tool in use, a tap then pats a pet or places a toy, and an ending phase
 * shows a message and pays hearts if a pet played, before the toolkit opens again about 2 s later.
 * A cooldown separates one interaction from the next, so the tests let time run between taps. The
 * last test covers the collider radius, measured from a template and from a live object.
 */
#include <gtest/gtest.h>

#include "behaviour/PetActionTasks.h"
#include "furniture/FoodController.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/tools/ToolWorld.h"

namespace pomelu::test {
namespace {

struct ToolUse : ::testing::Test {
    ToolWorld t;
    // Declared after t, because members are built in order and these look the tools up by name in
    // it.
    int pat = t.ToolIndex("摸摸"), teaser = t.ToolIndex("逗猫棒"), mouse = t.ToolIndex("玩具老鼠");
    // The lookups are checked here because a fatal assertion cannot be used in a constructor. If
    // one fails, the test body does not run.
    void SetUp() override {
        ASSERT_GE(pat, 0);
        ASSERT_GE(teaser, 0);
        ASSERT_GE(mouse, 0);
    }
};

TEST_F(ToolUse, PattingAPetPaysOnceShowsTheHeartsAndReturnsToTheToolkit) {
    auto p = t.Pet("Mimi", {0, 0});
    t.w.Step();
    t.wallet->SetHeartCurrency(10);
    t.tools->StartToolUse(pat);
    t.w.Step();
    EXPECT_TRUE(t.tools->IsUsingTool());
    EXPECT_EQ(t.Instruction(), "点击一只宠物来摸摸它");
    EXPECT_TRUE(t.Active("ToolUsePanel/CancelButton"));
    EXPECT_FALSE(t.bar()->gameObject()->activeSelf());  // the bar hides while a tool is in use

    // The use ends with this tap, but the tool stays the current one: the ending phase below needs
    // it to match the name it is given.
    t.TapWorld(0, 0.1f);
    EXPECT_TRUE(p.controller->IsPatting());
    EXPECT_FALSE(t.tools->IsUsingTool());
    EXPECT_EQ(t.Instruction(), "Mimi很喜欢被摸摸！");
    EXPECT_FALSE(t.Active("ToolUsePanel/CancelButton"));

    // The patting task ends the play; a second report of the same ending pays nothing more.
    t.tools->StartInteractionEndingPhase("摸摸", p.controller);
    // Both calls stand in for the patting task. The wallet goes from 10 to 11 and one message
    // shows, not 12 and two.
    t.tools->StartInteractionEndingPhase("摸摸", p.controller);
    EXPECT_EQ(t.wallet->HeartCurrency(), 11);
    auto* hearts = t.w.engine().scenes().FindObjectOfType<HeartMessageManager>();
    ASSERT_TRUE(hearts);
    EXPECT_EQ(hearts->activeMessages().size(), 1u);
    EXPECT_EQ(t.Instruction(), "互动完成！获得了 1 个爱心！");
    // The ending lasts 2 s: at 1.9 s the toolkit is still closed, at 2.1 s it is open.
    t.w.RunFor(1.9);
    EXPECT_FALSE(UIManager::Instance()->IsToolkitOpen());
    t.w.RunFor(0.2);
    EXPECT_TRUE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_TRUE(t.bar()->gameObject()->activeSelf());
    // -1 means that no tool is chosen.
    EXPECT_EQ(t.tools->CurrentToolIndex(), -1);
    EXPECT_EQ(t.wallet->HeartCurrency(), 11);
}

TEST_F(ToolUse, TapsWithinTheCooldownAreIgnored) {
    auto p = t.Pet("Mimi", {0, 0});
    t.w.Step();
    t.tools->StartToolUse(pat);
    p.controller->SetIsSleeping(true);
    // Called directly to leave the tap handling out. This refused attempt already starts the
    // cooldown that the next lines measure.
    t.tools->InteractWithPet(p.controller);
    EXPECT_EQ(t.Bubble(), "Mimi 正在睡觉呢，别打扰ta的美梦~");
    EXPECT_EQ(t.bubbles()->currentBubbleType(), PetNeedType::None);
    EXPECT_TRUE(t.tools->IsUsingTool());  // a refusal keeps the tool in use
    p.controller->SetIsSleeping(false);
    t.w.RunFor(0.2);
    t.tools->InteractWithPet(p.controller);
    EXPECT_FALSE(p.controller->IsPatting());  // 0.2 s after: ignored
    // Brings the total to 0.3 s since the refusal but just 0.1 s since the ignored attempt, so an
    // ignored attempt must not restart the cooldown.
    t.w.RunFor(0.1);
    t.tools->InteractWithPet(p.controller);
    EXPECT_TRUE(p.controller->IsPatting());  // 0.3 s after: counts
}

TEST_F(ToolUse, EachRefusalShowsItsOwnBubble) {
    auto p = t.Pet("Mimi", {0, 0});
    t.w.Step();
    t.tools->StartToolUse(pat);
    auto* c = p.controller;
    // set switches one state of the pet on or off, so the loop can try each refusal by itself.
    struct Case { const char* state; std::function<void(bool)> set; std::string text; PetNeedType type; };
    const Case cases[] = {
        {"bored", [c](bool v) { c->SetBored(v); }, "Mimi 对玩具感到厌倦，需要休息一下", PetNeedType::Indifferent},
        {"sleeping", [c](bool v) { c->SetIsSleeping(v); }, "Mimi 正在睡觉呢，别打扰ta的美梦~", PetNeedType::None},
        {"eating", [c](bool v) { c->SetIsEating(v); }, "Mimi 正在专心吃饭，现在可不想玩玩具", PetNeedType::None},
        {"patted", [c](bool v) { c->SetIsPatting(v); }, "Mimi 正在被摸摸呢，请等ta享受完再来", PetNeedType::None},
        {"attracted", [c](bool v) { c->SetIsAttracted(v); }, "Mimi 被逗猫棒吸引了，无法进行其他互动", PetNeedType::None},
        {"cat teaser", [c](bool v) { c->SetIsCatTeasering(v); }, "Mimi 正在玩逗猫棒呢，请等ta玩完再来", PetNeedType::None},
        {"toy mouse", [c](bool v) { c->SetIsPlayingMouse(v); }, "我正在和玩具老鼠玩耍，请稍后再来~", PetNeedType::None},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        k.set(true);
        // Longer than the 0.3 s cooldown, which the refusal of the previous case has started
        // again.
        t.w.RunFor(0.35);
        t.TapWorld(0, 0.1f);
        EXPECT_EQ(t.Bubble(), k.text);
        EXPECT_EQ(t.bubbles()->currentBubbleType(), k.type);
        EXPECT_TRUE(t.tools->IsUsingTool());
        // Cleared before the next case, or two states would hold at once and the bubble could
        // belong to the wrong one.
        k.set(false);
    }
    // Any other answer: the general refusal.
    EXPECT_EQ(t.tools->ReplaceTextSymbols(t.tools->otherFailureMessage, c, 0), "Mimi 现在无法进行玩具互动");
}

TEST_F(ToolUse, ToysGoOnlyOnAFreeSpotOfTheFloor) {
    auto* bowlObj = t.w.Create("Bowl");
    bowlObj->transform().SetPosition({-2, -1, 0});
    bowlObj->AddComponent<FoodController>();
    // Around (-2, -1) this box covers x from -2.4 to -1.6 and y from -1.25 to -0.75, so the tap at
    // its middle hits it.
    bowlObj->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.5f});
    t.w.Step();
    t.tools->StartToolUse(teaser);
    t.w.Step();
    t.TapWorld(-2, -1);
    EXPECT_EQ(t.Toast(), "无法放置逗猫棒，请选择空旷处");
    EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());
    t.w.RunFor(0.4);
    t.TapWorld(0, 4);  // the wall, above the floor
    EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());
    // Neither refused spot ends the use, so the player can try another place without choosing the
    // tool again.
    EXPECT_TRUE(t.tools->IsUsingTool());
    t.w.RunFor(0.4);
    t.TapWorld(1, -1);
    EXPECT_TRUE(CatTeaserController::HasActiveCatTeaser());
    // Placing a toy ends the use although the toy stays out; the cancel button goes with it.
    EXPECT_FALSE(t.tools->IsUsingTool());
    EXPECT_EQ(t.Instruction(), "逗猫棒已放好，等宠物过来玩吧");
    EXPECT_FALSE(t.Active("ToolUsePanel/CancelButton"));

    // A second teaser while one is out.
    t.tools->StartToolUse(teaser);
    t.w.RunFor(0.4);
    t.TapWorld(-1, 0.5f);
    // The spot itself is away from the bowl and the first teaser. The refusal comes from the one
    // already out, as two may not be active together.
    EXPECT_EQ(t.Toast(), "已经有一个逗猫棒在使用中，请等它消失后再试");
    t.tools->CancelToolUse();

    // The mouse needs no free spot: on top of the bowl is fine.
    t.tools->StartToolUse(mouse);
    t.w.RunFor(0.4);
    t.TapWorld(-2, -1);
    EXPECT_TRUE(ToyMouseController::HasActiveToyMouse());
    EXPECT_EQ(t.wallet->HeartCurrency(), 0);  // toys pay at the end of play, not when placed
}

// A tap on the tool-use panel is the interface's, even with a pet or free floor right under it.
TEST_F(ToolUse, ATapOnThePanelNeitherPatsNorPlaces) {
    // With both in the same pixels, one screen point can be used for the panel and for the world
    // below it.
    t.camera->SetViewportSize(1080, 1920);  // the world under the interface, in the interface's pixels
    t.tools->StartToolUse(pat);
    t.w.Step();
    // The layout has to be current before a panel's screen point is asked for.
    t.ui.RefreshLayout();
    auto at = t.ui.ScreenPointOf("ToolUsePanel");
    ASSERT_TRUE(at.has_value());
    Vec3 under = t.camera->ScreenToWorld({at->x, at->y, 0});
    auto p = t.Pet("Mimi", {under.x, under.y});
    p.pet->GetComponent<NavMeshAgent>()->SetEnabled(false);  // off the floor: stand where put
    p.pet->transform().SetPosition({under.x, under.y, 0});
    t.w.Step();

    t.in.Tap(at->x, at->y);
    t.w.Step(1.0f / 60.0f, 2);
    EXPECT_FALSE(p.controller->IsPatting());
    EXPECT_TRUE(t.tools->IsUsingTool());
    // The pet is there: the same point, taken as a world tap, pats it.
    t.tools->TryInteractAt(*at);
    // This proves that the pet was within reach, so the earlier tap failed because of the panel
    // and not because it missed.
    EXPECT_TRUE(p.controller->IsPatting());
    t.tools->CancelToolUse();
    // The pet is removed so that the second half has bare ground under the panel, and a toy that
    // failed to appear cannot be put down to the pet.
    Destroy(p.pet);
    t.w.RunFor(0.5);

    t.tools->StartToolUse(teaser);
    t.w.RunFor(0.4);
    t.in.Tap(at->x, at->y);
    t.w.Step(1.0f / 60.0f, 2);
    EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());
    EXPECT_TRUE(t.tools->IsUsingTool());
}

TEST_F(ToolUse, ATeaserNoPetTakesUpEndsWithoutHearts) {
    t.wallet->SetHeartCurrency(5);
    t.tools->StartToolUse(teaser);
    t.w.RunFor(0.4);
    t.TapWorld(1, -1);
    ASSERT_TRUE(CatTeaserController::HasActiveCatTeaser());
    // Just past the 5 s that a teaser waits for a pet.
    t.w.RunFor(5.1);
    EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());
    EXPECT_EQ(t.Instruction(), "没有宠物对逗猫棒感兴趣，逗猫棒消失了");
    // Just past the 2 s of the ending message. This ending returns to the toolkit like a played
    // one, but pays nothing.
    t.w.RunFor(2.1);
    EXPECT_TRUE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_FALSE(t.tools->IsUsingTool());
    EXPECT_EQ(t.wallet->HeartCurrency(), 5);
}

TEST_F(ToolUse, ATeaserLeftAfterAnInterruptedPlayStillEndsTheUse) {
    auto p = t.Pet("Mimi", {-2, 0});
    t.w.Step();
    t.tools->StartToolUse(teaser);
    t.w.RunFor(0.4);
    t.TapWorld(1, -1);
    auto* toy = CatTeaserController::CurrentInstance();
    ASSERT_TRUE(toy);
    toy->OnPetStartInteraction(p.controller);
    // Longer than an unused teaser would last, so once the play stops a single frame is enough to
    // start the ending.
    t.w.RunFor(6);
    toy->OnPetEndInteraction(p.controller);  // interrupted: no play task asks for an ending
    t.w.Step();
    EXPECT_EQ(t.Instruction(), "没有宠物对逗猫棒感兴趣，逗猫棒消失了");
    t.w.RunFor(2.1);
    EXPECT_TRUE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_TRUE(t.bar()->gameObject()->activeSelf());
}

TEST_F(ToolUse, CancellingMidUseClosesTheToolkitAndBringsBackTheBar) {
    UIManager::Instance()->OpenToolkit();
    t.w.RunFor(0.5);
    t.Tap("ToolkitPanel/UseButton");
    EXPECT_TRUE(t.tools->IsUsingTool());
    EXPECT_FALSE(t.Active("ToolkitPanel"));  // hidden with the bar
    t.Tap("ToolUsePanel/CancelButton");
    EXPECT_FALSE(t.tools->IsUsingTool());
    EXPECT_EQ(t.tools->CurrentToolIndex(), -1);
    // Cancelling leaves the toolkit closed, whereas an ending after play opens it again.
    EXPECT_FALSE(UIManager::Instance()->IsToolkitOpen());
    EXPECT_FALSE(UIManager::Instance()->IsInToolUseMode());
    EXPECT_TRUE(t.bar()->gameObject()->activeSelf());
    // The cancelled panel needs time to go away, so it is checked after half a second and not at
    // once.
    t.w.RunFor(0.5);
    EXPECT_FALSE(t.Active("ToolUsePanel"));
}

TEST_F(ToolUse, AToolChosenWhileTheBarIsCollapsedLeavesItCollapsed) {
    UIManager::Instance()->OpenToolkit();
    t.bar()->CollapsePanel(false);
    t.w.RunFor(0.5);
    t.Tap("ToolkitPanel/UseButton");
    EXPECT_FALSE(t.bar()->gameObject()->activeSelf());
    auto p = t.Pet("Mimi", {0, 0});
    t.w.RunFor(0.4);
    t.TapWorld(0, 0.1f);
    ASSERT_TRUE(p.controller->IsPatting());
    t.tools->StartInteractionEndingPhase("摸摸", p.controller);
    t.w.RunFor(2.1);
    EXPECT_TRUE(t.bar()->gameObject()->activeSelf());
    // Being shown and being expanded are separate states of the bar. The tool use hides and shows
    // the object and must leave the player's collapse as it was.
    EXPECT_FALSE(t.bar()->IsExpanded());
    EXPECT_TRUE(UIManager::Instance()->IsToolkitOpen());
}

TEST_F(ToolUse, AnEndingForAnotherToolGoesBackToTheToolkitAtOnce) {
    auto p = t.Pet("Mimi", {0, 0});
    t.tools->StartToolUse(teaser);
    // The teaser is in use but the ending names the patting tool. The mismatch is logged, the
    // choice is reset and the toolkit opens without the 2 s wait or any hearts.
    t.tools->StartInteractionEndingPhase("摸摸", p.controller);
    EXPECT_TRUE(t.w.log().Contains(LogLevel::Warning, "StartInteractionEndingPhase: 当前工具不匹配 '摸摸'"));
    EXPECT_EQ(t.tools->CurrentToolIndex(), -1);
    EXPECT_TRUE(UIManager::Instance()->IsToolkitOpen());
    t.tools->StartToolUse(pat);
    // The ending without play has the same guard, tried here with the names the other way round.
    t.tools->StartNoInteractionEndingPhase("逗猫棒");
    EXPECT_TRUE(t.w.log().Contains(LogLevel::Warning, "StartNoInteractionEndingPhase: 当前工具不匹配 '逗猫棒'"));
    EXPECT_EQ(t.wallet->HeartCurrency(), 0);
}

TEST_F(ToolUse, BadIndicesAndMissingTemplatesAreReported) {
    t.tools->StartToolUse(7);
    EXPECT_TRUE(t.w.log().Contains(LogLevel::Error, "工具索引无效: 7"));
    EXPECT_FALSE(t.tools->IsUsingTool());
    auto broken = std::make_shared<ToolInfo>();
    broken->toolType = ToolType::PlaceableObject;
    broken->toolName = "飞盘";
    // No template exists under this path. Choosing the tool still works, and the failure shows up
    // when a tap tries to place it.
    broken->toolPrefab = "Prefab/Toy/NoSuchToy";
    t.wallet->AddTool(broken);
    // The added tool is the last in the list, hence the count minus one.
    t.tools->StartToolUse(t.wallet->GetToolCount() - 1);
    t.w.RunFor(0.4);
    t.TapWorld(1, -1);
    EXPECT_EQ(t.Toast(), "飞盘创建失败，请联系开发者");
    EXPECT_TRUE(t.tools->IsUsingTool());
}

TEST(ToolRadius, CollidersOfATemplateGiveItsRadius) {
    struct Case { const char* json; float radius; };
    const Case cases[] = {
        {R"({"components": [{"type": "BoxCollider2D", "size": {"x": 2, "y": 1}}]})", 1.118f},
        {R"({"scale": {"x": 2, "y": 1}, "components": [{"type": "CircleCollider2D", "radius": 0.5}]})", 1.0f},
        {R"({"components": [{"type": "CapsuleCollider2D", "size": {"x": 0.5, "y": 1.5}}]})", 0.75f},
        {R"({"components": [{"type": "CircleCollider2D", "radius": 3, "enabled": false}],
             "children": [{"components": [{"type": "CircleCollider2D", "radius": 0.4}]},
                          {"active": false, "components": [{"type": "CircleCollider2D", "radius": 9}]}]})", 0.4f},
        {R"({"components": [{"type": "SpriteRenderer"}]})", 0.0f},
    };
    // The box gives half its diagonal, sqrt(1 + 0.25) = 1.118. The circle takes the larger scale,
    // 0.5 * 2 = 1. The capsule gives half its longer side, 0.75. Disabled colliders and inactive
    // children are skipped, which leaves 0.4 in the nested case, and a template without colliders
    // gives 0.
    for (const Case& c : cases) EXPECT_NEAR(TemplateColliderRadius(Json::parse(c.json)), c.radius, 0.001f) << c.json;

    TestWorld w;
    auto* g = w.Create("Box");
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    // A live box of the same size must agree with the template's result, as both stand for the
    // same toy.
    EXPECT_NEAR(ToolInteractionManager::GetColliderRadius(box), 1.118f, 0.001f);
    // A missing collider counts as radius 0, so callers may pass null.
    EXPECT_EQ(ToolInteractionManager::GetColliderRadius(nullptr), 0);
}

}  // namespace
}  // namespace pomelu::test
