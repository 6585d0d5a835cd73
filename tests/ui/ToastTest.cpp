/*
 * Checks the life of short on-screen messages: fading in, holding, fading out, being replaced, and
 * failing quietly when a needed part is absent. Each test builds its own UIShellWorld, where the
 * default form brings a ToastManager and a canvas and the false form brings neither. ShowToast
 * puts a copy of the toast template under the canvas, and the tests follow it through
 * currentToastObject() and toastText() while RunFor moves the clock. The last tests go through the
 * house button, which raises a toast of its own.
 */
#include <gtest/gtest.h>

#include "platform/render/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/ui/UIShellWorld.h"
#include "ui/HouseBuildButtonController.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

constexpr float DT = 1.0f / 60.0f;

// Counts the toasts a player could still see among the canvas's direct children. A destroyed
// object can stay in the child list for a while, so those being destroyed are skipped, as are
// inactive ones.
int LiveToasts(GameObject* canvas) {
    int n = 0;
    for (auto* c : canvas->transform().children())
        if (!c->gameObject()->IsDestroying() && c->gameObject()->activeSelf() &&
            c->gameObject()->name() == "ToastMessage(Clone)")
            ++n;
    return n;
}

// Needs a toast on screen, because currentToastObject() is null once the toast has gone. Tests
// that call this late in a toast's life check the pointer first.
float Alpha(ToastManager* t) { return t->currentToastObject()->GetComponent<CanvasGroup>()->alpha(); }

// The timeline is 0.3 s of fade-in, 2 s of hold and 0.3 s of fade-out, 2.6 s in all. The checks
// fall at 0.35 s (full), 2.25 s (held), 2.4 s (fading) and 2.7 s (gone).
TEST(Toast, FadesInStaysForItsDurationThenFadesOutAndIsRemoved) {
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    ASSERT_NE(toast, nullptr);
    toast->ShowToast("宠物信息修改成功！");
    ASSERT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->toastText()->text, "宠物信息修改成功！");
    // No frame has run yet: the toast exists from the call itself but starts fully transparent.
    EXPECT_FLOAT_EQ(Alpha(toast), 0.0f);
    s.w.RunFor(0.35, DT);
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    s.w.RunFor(1.9, DT);  // 2.25 s: still held
    ASSERT_NE(toast->currentToastObject(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    s.w.RunFor(0.15, DT);  // fading out
    ASSERT_NE(toast->currentToastObject(), nullptr);
    EXPECT_LT(Alpha(toast), 1.0f);
    s.w.RunFor(0.3, DT);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(toast->currentToastObject(), nullptr);
    EXPECT_EQ(LiveToasts(s.root), 0);
}

TEST(Toast, ANewToastReplacesTheCurrentOneAtOnce) {
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    toast->ShowToast("第一条");
    s.w.RunFor(0.5, DT);
    // Kept only to compare addresses; the object must not be used after the next ShowToast.
    GameObject* first = toast->currentToastObject();
    toast->ShowToast("第二条");
    EXPECT_NE(toast->currentToastObject(), first);
    EXPECT_EQ(LiveToasts(s.root), 1);  // the first is gone this very frame, no fade-out
    EXPECT_EQ(toast->toastText()->text, "第二条");
    EXPECT_FLOAT_EQ(Alpha(toast), 0.0f);  // only the second fades in
    s.w.RunFor(0.4, DT);
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    // The first toast's timers must not cut the second one short.
    s.w.RunFor(1.9, DT);
    // The first toast would now be 0.5 + 0.4 + 1.9 = 2.8 s old, past its 2.6 s life, while the
    // second is only 2.3 s old. A timer left over from the first would have removed the second by
    // now.
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->toastText()->text, "第二条");
}

TEST(Toast, WidthFollowsTheTextWithinLimitsAndHeightIsFixed) {
    struct Case { const char* text; float minW, maxW; };
    // Equal bounds pin the width to a limit: 200 for the short text and 800 for the long one. The
    // middle case excludes both limits, so its width has to come from the text.
    const Case cases[] = {
        {"OK!", 200, 200},                                                             // short: minWidth
        {"爱心商店功能开发中，敬请期待~", 300, 799},                                     // in between
        {"这是一条非常非常长的提示消息，需要依靠模板自己的换行才能完整地显示在屏幕上", 800, 800},  // maxWidth
    };
    for (const auto& c : cases) {
        UIShellWorld s;
        ToastManager* toast = ToastManager::Instance();
        toast->ShowToast(c.text);
        // Read without running a frame, so the size has to be set inside ShowToast.
        Vec2 size = toast->currentToastObject()->GetComponent<RectTransform>()->sizeDelta;
        EXPECT_GE(size.x, c.minW) << c.text;
        EXPECT_LE(size.x, c.maxW) << c.text;
        EXPECT_FLOAT_EQ(size.y, 175.0f) << c.text;
    }
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    toast->ShowToast("爱心商店功能开发中，敬请期待~");
    Text* text = toast->toastText();
    // Between the limits the width is the text's preferred width plus the horizontal padding once
    // on each side.
    EXPECT_NEAR(toast->currentToastObject()->GetComponent<RectTransform>()->sizeDelta.x,
                text->PreferredWidth() + 2 * toast->paddingHorizontal, 0.01f);
}

TEST(Toast, EmptyMessageLeavesTheCurrentToastAlone) {
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    toast->ShowToast("还在");
    GameObject* shown = toast->currentToastObject();
    // Both kinds of toast ignore an empty message before touching the current one, so the same
    // object and text remain.
    toast->ShowToast("");
    toast->ShowPersistentToast("");
    EXPECT_EQ(toast->currentToastObject(), shown);
    EXPECT_EQ(toast->toastText()->text, "还在");
}

TEST(Toast, HoldIsCountedInRealTimeWhileFadesFollowTheGameClock) {
    UIShellWorld s;
    s.w.engine().time().SetTimeScale(0.5f);
    ToastManager* toast = ToastManager::Instance();
    toast->ShowToast("慢动作");
    s.w.RunFor(0.5, DT);  // 0.25 s of game time: still fading in
    EXPECT_LT(Alpha(toast), 1.0f);
    // Fade-in 0.6 s real, hold 2 s real, fade-out 0.6 s real: gone by 3.3 s (a game-time hold would take 4.6 s).
    s.w.RunFor(2.9, DT);
    // 0.5 + 2.9 = 3.4 s of real time have passed, just beyond the 0.6 + 2 + 0.6 = 3.2 s the toast
    // needs at half speed.
    EXPECT_FALSE(toast->isShowing());
}

TEST(Toast, PersistentToastStaysUntilHidden) {
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    toast->ShowPersistentToast("正在同步…");
    // Ten seconds is far beyond the 2.6 s of an ordinary toast, so only the missing hold limit can
    // keep this one up. Coarse steps of 0.1 s are enough here.
    s.w.RunFor(10.0, 0.1f);
    ASSERT_TRUE(toast->isShowing());
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    toast->HidePersistentToast();
    s.w.RunFor(0.4, DT);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(LiveToasts(s.root), 0);
}

TEST(Toast, HideToastDuringTheFadeInStillEndsCleanly) {
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    toast->ShowToast("马上消失");
    // 0.1 s is a third of the way through the fade-in, so the hide has to take over from a fade
    // that is still running.
    s.w.RunFor(0.1, DT);
    toast->HideToast();
    s.w.RunFor(0.5, DT);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(LiveToasts(s.root), 0);
    // Runs past the 2.6 s at which the toast would have ended by itself, so a timer that had not
    // been cancelled would show up here.
    s.w.RunFor(3.0, DT);  // no late timer brings anything back or fails
    EXPECT_EQ(LiveToasts(s.root), 0);
}

TEST(Toast, MissingManagerCanvasOrTemplateIsLoggedAndNothingShows) {
    {
        UIShellWorld s(false);
        // The lookup itself logs the error, so a caller gets both a null pointer and a trace in
        // the log.
        EXPECT_EQ(ToastManager::Instance(), nullptr);
        EXPECT_TRUE(s.w.log().Contains(LogLevel::Error, "场景中未找到ToastManager实例！"));
    }
    {
        UIShellWorld s(false);  // a manager without any canvas in the scene
        auto* toast = s.w.Create("Toasts")->AddComponent<ToastManager>();
        toast->ShowToast("无处可放");
        EXPECT_FALSE(toast->isShowing());
        EXPECT_TRUE(s.w.log().Contains(LogLevel::Error, "ToastManager: Toast模板或Canvas未设置！"));
    }
    {
        UIShellWorld s(false);
        s.w.Create("Canvas")->AddComponent<Canvas>();
        auto* holder = s.w.Create("Toasts");
        // The holder is switched off while the component is added, so the template path can be
        // changed before the manager starts. Switching it on then loads the missing template and
        // logs the warning, before any toast is asked for.
        holder->SetActive(false);
        auto* toast = holder->AddComponent<ToastManager>();
        toast->toastMessagePrefab = "UI/NoSuchToast";
        holder->SetActive(true);
        EXPECT_TRUE(s.w.log().Contains(LogLevel::Warning, "UI/NoSuchToast"));
        toast->ShowToast("没有模板");
        EXPECT_FALSE(toast->isShowing());
    }
}

TEST(Toast, SecondManagerInTheSameSceneIsRemoved) {
    UIShellWorld s;
    ToastManager* first = ToastManager::Instance();
    auto* extra = s.w.Create("ExtraToasts");
    extra->AddComponent<ToastManager>();
    s.w.Step(DT);
    EXPECT_EQ(ToastManager::Instance(), first);
    // The whole extra object goes, not just its component, and the first manager stays in charge.
    EXPECT_EQ(s.w.scene().Find("ExtraToasts"), nullptr);
}

TEST(HouseBuildButton, EveryClickShowsTheComingSoonToastReplacingTheCurrentOne) {
    UIShellWorld s;
    ToastManager* toast = ToastManager::Instance();
    toast->ShowToast("别的提示");
    s.Tap("BottomPanel/HouseButton");
    EXPECT_TRUE(s.w.log().Contains("房屋建造按钮被点击！"));
    ASSERT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->toastText()->text, "房屋建造功能正在施工中，即将开放！");
    GameObject* firstHouseToast = toast->currentToastObject();
    s.Tap("BottomPanel/HouseButton");
    EXPECT_NE(toast->currentToastObject(), firstHouseToast);
    // The second tap comes while a toast is up: it still reaches the button, and the new toast
    // replaces the old instead of stacking on it.
    EXPECT_EQ(LiveToasts(s.root), 1);
    EXPECT_EQ(s.w.log().Count("房屋建造按钮被点击！"), 2);
}

TEST(HouseBuildButton, MessageCanBeReplacedButNotEmptiedAndNoManagerIsReported) {
    UIShellWorld s;
    auto* house = s.Find("BottomPanel/HouseButton")->GetComponent<HouseBuildButtonController>();
    // An empty message is refused and the default text stays, since ShowToast would ignore an
    // empty one and the click would show nothing.
    house->SetToastMessage("");
    EXPECT_EQ(house->toastMessage, "房屋建造功能正在施工中，即将开放！");
    house->SetToastMessage("敬请期待");
    house->OnBuildButtonClick();
    EXPECT_EQ(ToastManager::Instance()->toastText()->text, "敬请期待");

    UIShellWorld bare(false);
    auto* button = bare.w.Create("Build")->AddComponent<HouseBuildButtonController>();
    // In a world without a manager the click only logs a warning.
    button->OnBuildButtonClick();
    EXPECT_TRUE(bare.w.log().Contains(LogLevel::Warning, "未找到ToastManager！"));
}

}  // namespace
