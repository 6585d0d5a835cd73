/*
 * Drives a NeedBubbleController by itself through showing, hiding and floating. BubbleWorld puts
 * the controller on a holder and the visible bubble on a child, so switching the child off leaves
 * the controller active. Tests ask for a kind, move time in 0.05 s steps and compare the current
 * need with the child's active flag, opacity and scale. Half a second is enough for either
 * animation to finish, which is why most steps of a test are that long.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CanvasGroup.h"
#include "tests/pets/PetFixture.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

constexpr float DT = 0.05f;

// A bubble on its own object: the pet controller stays out of the way.
struct BubbleWorld {
    TestWorld w;
    NeedBubbleController* bubble = nullptr;
    GameObject* bubbleObject = nullptr;
    SpriteRenderer* icon = nullptr;

    // Pass withIcon false to leave the icon renderer unset.
    explicit BubbleWorld(bool withIcon = true) {
        RegisterPetComponents(w.engine());
        auto& sprites = w.engine().Service<SpriteLibrary>();
        sprites.Register("icon_hungry", SolidSprite(2, 2));
        sprites.Register("icon_tired", SolidSprite(2, 2));
        sprites.Register("icon_curious", SolidSprite(2, 2));
        auto* holder = w.Create("Holder");
        bubbleObject = w.Create("Bubble", &holder->transform());
        // The offset of 1 and the scale of 2 are what later tests measure against: floating moves
        // around y 1, and the overshoot must go above 2.
        bubbleObject->transform().SetLocalPosition({0, 1, 0});
        bubbleObject->transform().SetLocalScale({2, 2, 1});
        bubble = holder->AddComponent<NeedBubbleController>();
        bubble->bubbleObject = Ref<GameObject>(bubbleObject);
        if (withIcon) {
            auto* iconObj = w.Create("Icon", &bubbleObject->transform());
            icon = iconObj->AddComponent<SpriteRenderer>();
            bubble->statusIconRenderer = Ref<GameObject>(iconObj);
        }
        bubble->hungryIcon = "icon_hungry";
        bubble->tiredIcon = "icon_tired";
        bubble->curiousIcon = "icon_curious";
        // Position, scale and references must be set before this step, because Start zeroes the
        // scale and later shows grow back to the one it had.
        w.Step(DT);  // Start: hidden, opacity 0, scale 0
    }
    // Null until Start has run, since the fixture adds no opacity group itself.
    CanvasGroup* group() { return bubbleObject->GetComponent<CanvasGroup>(); }
};

TEST(NeedBubble, StartsHiddenWithAnOpacityGroup) {
    BubbleWorld b;
    EXPECT_FALSE(b.bubbleObject->activeSelf());
    ASSERT_NE(b.group(), nullptr);
    EXPECT_EQ(b.group()->alpha(), 0.0f);
    EXPECT_EQ(b.bubbleObject->transform().localScale(), Vec3(0, 0, 0));
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::None);
}

TEST(NeedBubble, ShowAnimatesInToTheOriginalScaleWithOvershoot) {
    BubbleWorld b;
    b.bubble->ShowNeed(PetNeedType::Hungry);
    EXPECT_TRUE(b.bubbleObject->activeSelf());
    EXPECT_TRUE(b.bubble->IsAnimating());
    EXPECT_EQ(b.icon->sprite()->name, "icon_hungry");
    float maxScale = 0;
    // Twelve steps make 0.6 s. The peak is sampled on the way because the overshoot is gone again
    // by the end.
    for (int i = 0; i < 12; ++i) {
        b.w.Step(DT);
        maxScale = std::max(maxScale, b.bubbleObject->transform().localScale().x);
    }
    EXPECT_GT(maxScale, 2.0f);  // back-out overshoot
    EXPECT_FALSE(b.bubble->IsAnimating());
    EXPECT_NEAR(b.bubbleObject->transform().localScale().x, 2.0f, 1e-4);
    EXPECT_NEAR(b.group()->alpha(), 1.0f, 1e-4);
}

// Two requests in a row and the kind that must be current after them.
struct PriorityCase {
    PetNeedType first, second, expected;
};

// Together the cases put Hungry above Tired and Curious, and both Curious and Happy above
// Indifferent. The last one shows that asking for None does not clear a bubble.
TEST(NeedBubble, HigherPriorityWinsAndEqualOrLowerIsIgnored) {
    const PriorityCase cases[] = {
        {PetNeedType::Hungry, PetNeedType::Tired, PetNeedType::Hungry},
        {PetNeedType::Tired, PetNeedType::Hungry, PetNeedType::Hungry},
        {PetNeedType::Hungry, PetNeedType::Curious, PetNeedType::Hungry},
        {PetNeedType::Indifferent, PetNeedType::Curious, PetNeedType::Curious},
        {PetNeedType::Happy, PetNeedType::Indifferent, PetNeedType::Happy},
        {PetNeedType::Tired, PetNeedType::None, PetNeedType::Tired},
    };
    for (const auto& c : cases) {
        BubbleWorld b;
        b.bubble->ShowNeed(c.first);
        // Lets the first show finish, so the second request meets a settled bubble.
        b.w.RunFor(0.5, DT);
        b.bubble->ShowNeed(c.second);
        EXPECT_EQ(b.bubble->GetCurrentNeed(), c.expected) << int(c.first) << "->" << int(c.second);
    }
}

// Asks for the same kind before each step, as a caller checking needs per frame would. A restart
// would throw the opacity back towards 0, so it must never fall and must still reach 1.
TEST(NeedBubble, RepeatedRequestsDoNotRestartTheAnimation) {
    BubbleWorld b;
    float last = -1;
    bool monotonic = true;
    for (int i = 0; i < 10; ++i) {
        b.bubble->ShowNeed(PetNeedType::Hungry);
        b.w.Step(DT);
        float a = b.group()->alpha();
        if (a < last) monotonic = false;
        last = a;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_NEAR(last, 1.0f, 1e-4);
}

TEST(NeedBubble, HideNeedOnlyHidesTheKindShown) {
    BubbleWorld b;
    b.bubble->ShowNeed(PetNeedType::Hungry);
    b.w.RunFor(0.5, DT);
    // The wrong kind is asked to hide first, and must leave the bubble up.
    b.bubble->HideNeed(PetNeedType::Tired);
    b.w.RunFor(0.5, DT);
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::Hungry);
    EXPECT_TRUE(b.bubbleObject->activeSelf());
    b.bubble->HideNeed(PetNeedType::Hungry);
    b.w.RunFor(0.5, DT);
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::None);
    EXPECT_FALSE(b.bubbleObject->activeSelf());
}

// The need stays Tired until the hide completes, so a request for Tired in the middle has equal
// priority and is dropped rather than queued. After the end the same request works again.
TEST(NeedBubble, SameKindDuringTheHideIsIgnoredThenShowsAgain) {
    BubbleWorld b;
    b.bubble->ShowNeed(PetNeedType::Tired);
    b.w.RunFor(0.5, DT);
    b.bubble->HideWithAnimation();
    b.w.RunFor(0.2, DT);
    b.bubble->ShowNeed(PetNeedType::Tired);  // still hiding: equal priority
    b.w.RunFor(0.3, DT);
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::None);
    EXPECT_FALSE(b.bubbleObject->activeSelf());
    b.bubble->ShowNeed(PetNeedType::Tired);
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::Tired);
    EXPECT_TRUE(b.bubbleObject->activeSelf());
}

TEST(NeedBubble, HigherKindInterruptsTheHide) {
    BubbleWorld b;
    b.bubble->ShowNeed(PetNeedType::Tired);
    b.w.RunFor(0.5, DT);
    b.bubble->HideWithAnimation();
    b.w.RunFor(0.2, DT);
    b.bubble->ShowNeed(PetNeedType::Hungry);
    // Longer than the rest of the hide, so a completion left alive would have switched the bubble
    // off by now.
    b.w.RunFor(0.6, DT);  // the interrupted hide never completes
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::Hungry);
    EXPECT_TRUE(b.bubbleObject->activeSelf());
    EXPECT_NEAR(b.group()->alpha(), 1.0f, 1e-4);
}

TEST(NeedBubble, HideImmediately) {
    BubbleWorld b;
    b.bubble->ShowNeed(PetNeedType::Hungry);
    // One step puts the show partway through, so there is a running animation to kill.
    b.w.Step(DT);
    b.bubble->HideImmediately();
    EXPECT_FALSE(b.bubbleObject->activeSelf());
    EXPECT_EQ(b.group()->alpha(), 0.0f);
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::None);
    b.w.RunFor(0.5, DT);  // the killed animation does not come back
    EXPECT_FALSE(b.bubbleObject->activeSelf());
}

TEST(NeedBubble, FloatsWhileShown) {
    BubbleWorld b;
    b.bubble->ShowNeed(PetNeedType::Curious);
    // Waits out the show animation before looking at the idle movement.
    b.w.RunFor(0.6, DT);
    b.w.Step(DT);
    double t = b.w.engine().time().time();
    // The wave follows total game time, not the time since the show. At t = 0.7 the height is 1 +
    // 0.1 * sin(0.7), about 1.064.
    float expected = 1.0f + 0.1f * static_cast<float>(std::sin(t * 1.0));
    EXPECT_NEAR(b.bubbleObject->transform().localPosition().y, expected, 1e-4);
}

TEST(NeedBubble, WithoutIconStillAnimates) {
    BubbleWorld b(false);
    b.bubble->ShowNeed(PetNeedType::Hungry);
    b.w.RunFor(0.5, DT);
    EXPECT_EQ(b.bubble->GetCurrentNeed(), PetNeedType::Hungry);
    EXPECT_NEAR(b.group()->alpha(), 1.0f, 1e-4);
}

// The need is still recorded, but the hide calls leave it as it is when there is no object to
// animate.
TEST(NeedBubble, WithoutBubbleObjectNothingHappens) {
    TestWorld w;
    auto* holder = w.Create("Holder");
    auto* bubble = holder->AddComponent<NeedBubbleController>();
    w.Step(DT);
    bubble->ShowNeed(PetNeedType::Hungry);
    bubble->HideWithAnimation();
    bubble->HideImmediately();
    w.Step(DT);
    EXPECT_EQ(bubble->GetCurrentNeed(), PetNeedType::Hungry);  // recorded, nothing to show it on
}

}  // namespace
