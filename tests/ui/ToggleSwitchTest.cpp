/*
 * Checks a sliding on/off switch: its value and background change at once, while the handle takes
 * some frames to slide across. The Switch fixture builds one by hand from an image, a button and a
 * handle, and records each value the switch announces. The tests then change the value by each
 * route and compare the handle's position with the recorded events, since some routes announce a
 * change and others stay silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/UIShellWorld.h"
#include "ui/ToggleSwitchController.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

struct Switch {
    UIShellWorld s{false};
    ToggleSwitchController* sw = nullptr;
    RectTransform* handle = nullptr;
    Image* background = nullptr;
    std::vector<bool> events;

    // The object stays inactive until its references, sprites and start value are set, so the
    // controller starts with everything in place. The listener is connected before activation too,
    // so an event raised during the start would be recorded.
    explicit Switch(bool startOn) {
        auto* obj = s.w.Create("Switch");
        obj->SetActive(false);
        background = obj->AddComponent<Image>();
        obj->AddComponent<Button>();
        auto* h = s.w.Create("Handle", &obj->transform());
        handle = h->AddComponent<RectTransform>();
        h->AddComponent<Image>();
        sw = obj->AddComponent<ToggleSwitchController>();
        sw->backgroundImage = Ref<GameObject>(obj);
        sw->handleRect = Ref<GameObject>(h);
        sw->handleImage = Ref<GameObject>(h);
        sw->onBackgroundSprite = "switch_bg_on";
        sw->offBackgroundSprite = "switch_bg_off";
        // Both states share one handle sprite, so the tests tell them apart by the background
        // sprite and the handle position.
        sw->onHandleSprite = "switch_handle";
        sw->offHandleSprite = "switch_handle";
        sw->isOn = startOn;
        sw->OnValueChanged.Connect([this](bool v) { events.push_back(v); });
        obj->SetActive(true);
        s.w.Step(0.01f);
    }
};

TEST(ToggleSwitch, StartsAtItsValueWithoutAnimationOrEvent) {
    for (bool on : {false, true}) {
        Switch t(on);
        // The handle rests at x = 20 when on and x = -20 when off, and it is there after a single
        // short frame, too soon for a slide.
        EXPECT_FLOAT_EQ(t.handle->anchoredPosition.x, on ? 20.0f : -20.0f);
        EXPECT_EQ(t.background->sprite, on ? "switch_bg_on" : "switch_bg_off");
        EXPECT_TRUE(t.events.empty());
    }
}

TEST(ToggleSwitch, SilentSetSlidesWithoutEventAndRepeatingItDoesNothing) {
    Switch t(false);
    // The second argument decides whether listeners are told. The value and background change here
    // either way, before any frame runs.
    t.sw->SetValue(true, false);
    EXPECT_TRUE(t.sw->IsOn());
    EXPECT_EQ(t.background->sprite, "switch_bg_on");
    t.s.w.RunFor(0.15, 1.0f / 60.0f);
    float mid = t.handle->anchoredPosition.x;
    EXPECT_GT(mid, -20.0f);
    EXPECT_LT(mid, 20.0f);  // sliding, not jumping
    t.s.w.RunFor(0.3, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(t.handle->anchoredPosition.x, 20.0f);
    t.sw->SetValue(true, false);
    t.sw->SetToOn();
    EXPECT_TRUE(t.events.empty());
}

TEST(ToggleSwitch, PropertyToggleAndClickRaiseTheNewValue) {
    Switch t(true);
    t.sw->SetIsOn(false);
    EXPECT_EQ(t.events, (std::vector<bool>{false}));
    t.sw->Toggle();
    t.sw->TestToggle();
    // From on, the three calls give off, on, off, with one event each.
    EXPECT_EQ(t.events, (std::vector<bool>{false, true, false}));
    t.sw->SetIsOn(false);  // unchanged: no event
    EXPECT_EQ(t.events.size(), 3u);
    t.s.w.RunFor(0.5, 1.0f / 60.0f);
    // A click reaches the switch through its Button.
    t.sw->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(t.events.back(), true);
    t.sw->SetToOff();
    // The click had turned the switch on, so SetToOff does change the value, yet the count stays
    // at 4: this route is silent.
    EXPECT_EQ(t.events.size(), 4u);
}

TEST(ToggleSwitch, WithoutHandleNothingMovesButTheValueStillChanges) {
    Switch t(false);
    // Only the controller's reference is cleared. The handle object itself lives on, so its
    // position can still be read below.
    t.sw->handleRect.Reset();
    t.sw->SetValue(true, true);
    EXPECT_TRUE(t.sw->IsOn());
    EXPECT_EQ(t.events, (std::vector<bool>{true}));
    t.s.w.RunFor(0.5, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(t.handle->anchoredPosition.x, -20.0f);
}

}  // namespace
