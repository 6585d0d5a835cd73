/*
 * Checks how PetController2D keeps energy, satiety and boredom, and what follows from them:
 * bubbles, toy answers, change signals and the charge for time away. Two kinds of time are in
 * play. Step and RunFor move game time, which drains the needs, while w.clock().Advance moves the
 * wall clock, which governs boredom recovery and absences; a test has to move the one its rule
 * reads. Nearly all tests build their own world and pet, so needs start at 100.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "furniture/FoodController.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerSettings.h"
#include "tests/pets/PetFixture.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

// Drain tests run whole seconds in steps of a tenth, well below the shortest drain period of one
// second.
constexpr float DT = 0.1f;

// Ten seconds cost 10 / 1 = 10 energy and 10 / 2 = 5 satiety.
TEST(PetNeeds, AwakeDrainsEnergyEverySecondAndSatietyEveryTwo) {
    TestWorld w;
    auto p = MakePet(w);
    w.RunFor(10.0, DT);
    EXPECT_EQ(p.controller->Energy(), 90);
    EXPECT_EQ(p.controller->Satiety(), 95);
}

// Sleep gives back 2 energy a second, so 50 becomes 70 after ten seconds, while satiety drains as
// it does awake.
TEST(PetNeeds, AsleepRecoversEnergyWhileSatietyStillDrains) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->SetEnergy(50);
    p.controller->Sleep();
    w.RunFor(10.0, DT);
    EXPECT_EQ(p.controller->Energy(), 70);
    EXPECT_EQ(p.controller->Satiety(), 95);
    p.controller->SetEnergy(99);
    // Two seconds would add about 4 to 99; the value must stop at 100.
    w.RunFor(2.0, DT);
    EXPECT_EQ(p.controller->Energy(), 100);  // clamped
}

// A single frame takes at most one point from each need, however long it is. Whole periods are
// then dropped from the timer and only the remainder stays: 2.7 s leaves 0.7 for the one-second
// energy period and also 0.7 for the two-second satiety period.
TEST(PetNeeds, LongFrameRemovesOnePointAndKeepsTheFraction) {
    TestWorld w;
    auto p = MakePet(w);
    w.Step(2.7f);
    EXPECT_EQ(p.controller->Energy(), 99);
    EXPECT_NEAR(p.controller->energyTimer(), 0.7f, 1e-4);
    EXPECT_EQ(p.controller->Satiety(), 99);
    EXPECT_NEAR(p.controller->satietyTimer(), 0.7f, 1e-4);
}

TEST(PetNeeds, SettersClampAndTellTheRegistryOnlyOnChange) {
    TestWorld w;
    auto p = MakePet(w);
    int changes = 0;
    // Calling Instance() brings the registry into being; making a pet does not.
    GameDataManager::Instance()->OnDataChanged.Connect([&] { ++changes; });
    p.controller->SetEnergy(150);
    EXPECT_EQ(p.controller->Energy(), 100);
    EXPECT_EQ(changes, 0);  // still 100: no change
    p.controller->SetSatiety(-3);
    EXPECT_EQ(p.controller->Satiety(), 0);
    // The request for -3 is clamped to 0 first, and going from 100 to 0 counts as one change.
    EXPECT_EQ(changes, 1);
    p.controller->SetPetDisplayName("小白");
    p.controller->SetPetDisplayName("小白");
    // Only the first of the two equal names counts.
    EXPECT_EQ(changes, 2);
}

TEST(PetNeeds, NeedsChangedIsRaisedOncePerRealChange) {
    TestWorld w;
    auto p = MakePet(w);
    PetController2D& pet = *p.controller;
    int raised = 0;
    // Declared after the counter, so the connection is dropped before the counter it writes to
    // goes away.
    ScopedConnection c = pet.OnNeedsChanged.Connect([&] { ++raised; });
    struct Step {
        const char* what;
        std::function<void()> act;
        int raisedAfter;
    };
    // The steps build on one another: the number is the running total after each, so they cannot
    // be reordered. Boredom lasts 120 s of wall clock, and reading it after that both clears it
    // and raises the signal; the read at 60 s changes nothing. The last step makes two real
    // changes, from 5 to 7.
    const std::vector<Step> steps = {
        {"energy clamped to what it is", [&] { pet.SetEnergy(150); }, 0},
        {"energy", [&] { pet.SetEnergy(40); }, 1},
        {"satiety", [&] { pet.SetSatiety(-3); }, 2},
        {"satiety unchanged", [&] { pet.SetSatiety(0); }, 2},
        {"name", [&] { pet.SetPetDisplayName("小白"); }, 3},
        {"same name", [&] { pet.SetPetDisplayName("小白"); }, 3},
        {"bored", [&] { pet.SetBored(true); }, 4},
        {"bored again", [&] { pet.SetBored(true); }, 4},
        {"read before the recovery", [&] { w.clock().Advance(60); pet.IsBored(); }, 4},
        {"boredom expires when read", [&] { w.clock().Advance(60); pet.IsBored(); }, 5},
        {"read again", [&] { pet.IsBored(); }, 5},
        {"bored, then not", [&] { pet.SetBored(true); pet.SetBored(false); }, 7},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(raised, s.raisedAfter) << s.what;
    }
}

// A setter looks for an existing registry and must not create one as a side effect.
TEST(PetNeeds, NoRegistryNoProblem) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->SetEnergy(10);  // no GameDataManager exists: nothing is created
    EXPECT_EQ(GameDataManager::FindExisting(), nullptr);
}

TEST(PetBubbles, TiredShowsAtThresholdAndHidesAbove) {
    TestWorld w;
    auto p = MakePet(w);
    // Lets the pet start before its energy is lowered.
    w.Step(DT);
    p.controller->SetEnergy(4);
    w.Step(DT);
    EXPECT_EQ(p.bubble->GetCurrentNeed(), PetNeedType::Tired);
    EXPECT_TRUE(p.controller->isShowingTiredBubble());
    p.controller->SetEnergy(60);
    w.Step(DT);
    // The controller's flag falls at the next evaluation, but the bubble keeps its need until its
    // hide animation ends, hence the extra half second.
    EXPECT_FALSE(p.controller->isShowingTiredBubble());
    w.RunFor(0.5, DT);
    EXPECT_EQ(p.bubble->GetCurrentNeed(), PetNeedType::None);
    EXPECT_FALSE(p.bubbleObject->activeSelf());
}

// Both needs are low, and hungry has the higher bubble priority.
TEST(PetBubbles, HungryAndTiredShowsHungryOnly) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->SetEnergy(3);
    p.controller->SetSatiety(3);
    w.Step(DT);
    EXPECT_EQ(p.bubble->GetCurrentNeed(), PetNeedType::Hungry);
    EXPECT_EQ(p.icon->sprite()->name, "icon_hungry");
}

// Patting suppresses need bubbles without touching the needs themselves, so the hungry bubble
// returns in the first frame after it ends.
TEST(PetBubbles, ActivityHidesTheBubbleAndItReturnsAfter) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->SetSatiety(2);
    w.Step(DT);
    ASSERT_EQ(p.bubble->GetCurrentNeed(), PetNeedType::Hungry);
    p.controller->SetIsPatting(true);
    w.Step(DT);
    EXPECT_FALSE(p.controller->isShowingHungryBubble());
    EXPECT_FALSE(p.controller->isShowingTiredBubble());
    w.RunFor(0.5, DT);
    EXPECT_EQ(p.bubble->GetCurrentNeed(), PetNeedType::None);
    p.controller->SetIsPatting(false);
    w.Step(DT);
    EXPECT_EQ(p.bubble->GetCurrentNeed(), PetNeedType::Hungry);
}

TEST(PetBubbles, FirstEvaluationHalfASecondAfterStartAndWarnsWithoutBubble) {
    TestWorld w;
    // The last argument leaves the pet without a bubble controller.
    auto p = MakePet(w, "NoBubble", false);
    w.Step(DT);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "宠物 NoBubble 没有分配NeedBubbleController组件，气泡功能将不可用"));
    p.controller->SetSatiety(0);
    w.RunFor(1.0, DT);  // no bubble: nothing breaks
    EXPECT_EQ(p.controller->needBubble(), nullptr);
}

TEST(PetBubbles, EatingHidesTheHungryBubble) {
    TestWorld w;
    auto p = MakePet(w);
    auto* bowl = w.Create("Bowl");
    // The food component is what makes the object edible to the pet.
    bowl->AddComponent<FoodController>();
    p.controller->SetSatiety(1);
    w.Step(DT);
    ASSERT_TRUE(p.controller->isShowingHungryBubble());
    // No step follows before the checks: the flag, the trigger and the bubble state all change
    // inside the call.
    p.controller->Eating(bowl);
    EXPECT_TRUE(p.controller->IsEating());
    EXPECT_TRUE(p.animator->GetTrigger(AnimationStrings::startEatTrigger));
    EXPECT_FALSE(p.controller->isShowingHungryBubble());
    p.controller->FinishEating();
    EXPECT_FALSE(p.controller->IsEating());
}

// Both rejections must happen before any state changes, so neither the eating flag nor its trigger
// may be set.
TEST(PetOperations, EatingRejectsMissingAndNonFoodObjects) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->Eating(nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "食物对象为空，无法开始吃食物"));
    p.controller->Eating(w.Create("Rock"));
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "提供的对象不是食物，无法开始吃食物"));
    EXPECT_FALSE(p.controller->IsEating());
    EXPECT_FALSE(p.animator->GetTrigger(AnimationStrings::startEatTrigger));
}

// Of the names tried here, only the last starts an interaction; an empty or unknown one is logged
// and leaves the pet alone.
TEST(PetOperations, StartToyInteractionByToolName) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->StartToyInteraction("");
    EXPECT_TRUE(w.log().Contains("工具名称为空，无法启动互动"));
    p.controller->StartToyInteraction("逗猫棒");
    EXPECT_TRUE(w.log().Contains("未知的直接互动工具类型: 逗猫棒"));
    EXPECT_FALSE(p.controller->IsPatting());
    p.controller->StartToyInteraction("摸摸");
    EXPECT_TRUE(p.controller->IsPatting());
}

TEST(PetOperations, FlagsLiveInTheAnimator) {
    TestWorld w;
    auto p = MakePet(w);
    // Written to the animator behind the controller's back; the controller must read it from there
    // and keep no copy of its own.
    p.animator->SetBool(AnimationStrings::isSleeping, true);  // e.g. a state behaviour
    EXPECT_TRUE(p.controller->IsSleeping());
    p.controller->StartPlayMouse();
    EXPECT_TRUE(p.controller->IsPlayingMouse());
    p.controller->EndPlayMouse();
    EXPECT_TRUE(p.controller->IsPlayingMouse());  // end only fires its trigger
    EXPECT_TRUE(p.animator->GetTrigger(AnimationStrings::endPlayMouseTrigger));
}

TEST(PetOperations, SelectionSwitchesTheOutline) {
    TestWorld w;
    auto p = MakePet(w);
    auto* outline = p.pet->GetComponent<PixelOutlineManager>();
    auto* sr = p.pet->GetComponent<SpriteRenderer>();
    // Kept for comparison, because deselecting has to bring back this very material.
    auto original = sr->material();
    p.controller->SetSelected(true);
    EXPECT_TRUE(p.controller->isSelected);
    EXPECT_EQ(sr->material(), outline->outlineMaterial());
    p.controller->SetSelected(false);
    EXPECT_EQ(sr->material(), original);
}

// Holds the setter as a member pointer, so that one loop can put the pet into each activity.
struct ToyCase {
    const char* name;
    void (PetController2D::*set)(bool);
    int expected;
};

// The result is a code: 0 means the pet plays, 1 that it is bored, and 2 to 7 name the activity
// that keeps it busy.
TEST(PetToys, TryToyInteractionCheckOrder) {
    const ToyCase cases[] = {
        {"sleeping", &PetController2D::SetIsSleeping, 2},   {"eating", &PetController2D::SetIsEating, 3},
        {"patting", &PetController2D::SetIsPatting, 4},     {"attracted", &PetController2D::SetIsAttracted, 5},
        {"teaser", &PetController2D::SetIsCatTeasering, 6}, {"mouse", &PetController2D::SetIsPlayingMouse, 7},
    };
    for (const auto& c : cases) {
        TestWorld w;
        auto p = MakePet(w);
        // Boredom alone would give 1, so a code from 2 up proves that activities are checked
        // first.
        p.controller->SetBored(true);  // a busy pet answers with its activity, not boredom
        (p.controller->*c.set)(true);
        EXPECT_EQ(p.controller->TryToyInteraction(5), c.expected) << c.name;
    }
}

// The pushed values stand in for the random roll, compared with a chance of 0.3. The roll that
// makes the pet bored still returns 0, because that game goes ahead; only the next request is
// refused with 1.
TEST(PetToys, BoredomRollOnAFreePet) {
    TestWorld w;
    auto p = MakePet(w);
    w.random().Push(0.5f);  // above the 0.3 chance: stays keen
    EXPECT_EQ(p.controller->TryToyInteraction(1), 0);
    EXPECT_FALSE(p.controller->IsBored());
    w.random().Push(0.1f);  // below: goes ahead, but is bored now
    EXPECT_EQ(p.controller->TryToyInteraction(1), 0);
    EXPECT_TRUE(p.controller->IsBored());
    EXPECT_FALSE(p.controller->CanInteractWithToy());
    EXPECT_EQ(p.controller->TryToyInteraction(1), 1);
}

// Recovery takes 120 s and the remaining time is given in minutes, so 60 s later 1.0 is left. At
// 119 s the pet is still bored, and at exactly 120 s it no longer is.
TEST(PetBoredom, ExpiresAtTheFirstReadAfterTheRecoveryPeriod) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->SetBored(true);
    EXPECT_NEAR(p.controller->BoredomRecoveryRemaining(), 2.0f, 1e-4);
    w.clock().Advance(60);
    EXPECT_NEAR(p.controller->BoredomRecoveryRemaining(), 1.0f, 1e-4);
    w.clock().Advance(59);
    EXPECT_TRUE(p.controller->IsBored());
    w.clock().Advance(1);
    EXPECT_FALSE(p.controller->IsBored());
    EXPECT_EQ(p.controller->BoredomRecoveryRemaining(), 0.0f);
    // Expiry also moves the saved boredom stamp to the present.
    EXPECT_EQ(std::get<2>(p.controller->GetOfflineTimeData()), w.clock().Now());
}

TEST(PetBoredom, SetBoredStampsGameClockAndWallClock) {
    TestWorld w;
    auto p = MakePet(w);
    // Moves game time off zero, so the stamp of 3 s cannot be mistaken for an unset one.
    w.RunFor(3.0, DT);
    p.controller->SetBored(true);
    EXPECT_NEAR(p.controller->LastBoredomTime(), 3.0f, 0.01f);
    p.controller->SetBored(false);
    EXPECT_FALSE(p.controller->IsBored());
    EXPECT_NEAR(p.controller->LastBoredomTime(), 3.0f, 0.01f);  // false only clears the flag
}

// Below the limit the stamps must stay as they were too, not only the needs.
TEST(PetTimeAway, BackgroundUnderFiveSecondsChangesNothing) {
    TestWorld w;
    auto p = MakePet(w);
    auto before = p.controller->GetOfflineTimeData();
    DateTime t0 = w.clock().Now();
    p.controller->ApplyBackgroundTimeChanges(t0, t0.AddSeconds(4.9));
    EXPECT_EQ(p.controller->Energy(), 100);
    EXPECT_EQ(p.controller->GetOfflineTimeData(), before);
}

// Pause and focus loss overlap here, as when an app goes to the background. The ten seconds are
// charged once, 10 energy and 5 satiety; charging for both events would leave 80 and 90.
TEST(PetTimeAway, PauseAndFocusLossCountOnce) {
    TestWorld w;
    auto p = MakePet(w);
    w.Step(DT);
    w.engine().SetPaused(true);
    w.engine().SetFocused(false);
    w.clock().Advance(10);
    w.engine().SetFocused(true);
    w.engine().SetPaused(false);
    EXPECT_EQ(p.controller->Energy(), 90);
    EXPECT_EQ(p.controller->Satiety(), 95);
    EXPECT_EQ(std::get<0>(p.controller->GetOfflineTimeData()), w.clock().Now());
}

TEST(PetTimeAway, OfflineChargesFromTheSavedStamps) {
    TestWorld w;
    auto p = MakePet(w);
    DateTime now = w.clock().Now();
    // Each need is charged from its own stamp: three hours would cost 10800 energy and stop at 0,
    // while 20 s cost 10 satiety.
    p.controller->ApplyOfflineTimeChanges(now.AddSeconds(-3 * 3600), now.AddSeconds(-20), DateTime::MinValue());
    EXPECT_EQ(p.controller->Energy(), 0);     // clamped, not below
    EXPECT_EQ(p.controller->Satiety(), 90);
    auto [e, s, b] = p.controller->GetOfflineTimeData();
    EXPECT_EQ(e, now);
    // The boredom stamp was passed in unset and still comes back as the present.
    EXPECT_EQ(b, now);
}

TEST(PetTimeAway, UnsetFutureAndAncientStamps) {
    TestWorld w;
    auto p = MakePet(w);
    DateTime now = w.clock().Now();
    // An unset stamp and one ten minutes in the future both charge nothing; the future one must
    // not add points either.
    p.controller->ApplyOfflineTimeChanges(DateTime::MinValue(), now.AddSeconds(600), DateTime::MinValue());
    EXPECT_EQ(p.controller->Energy(), 100);
    EXPECT_EQ(p.controller->Satiety(), 100);
    // Centuries away must not overflow into a gain.
    p.controller->ApplyOfflineTimeChanges(*DateTime::FromParts(1, 1, 2), *DateTime::FromParts(1, 1, 2), {});
    // The stamp lies in year 1 but is not the unset value, so it is charged. The seconds since
    // then go far beyond a 32-bit int, and a wrapped result could have raised the needs.
    EXPECT_EQ(p.controller->Energy(), 0);
    EXPECT_EQ(p.controller->Satiety(), 0);
}

TEST(PetTimeAway, BoredomRecoveryCountsFromTheSavedCheck) {
    TestWorld w;
    auto p = MakePet(w);
    p.controller->SetBored(true);
    DateTime now = w.clock().Now();
    // The stamp passed in replaces the one SetBored has just made: 30 of 120 s are over, which
    // leaves 90 s, or 1.5 minutes.
    p.controller->ApplyOfflineTimeChanges({}, {}, now.AddSeconds(-30));
    EXPECT_TRUE(p.controller->IsBored());
    EXPECT_NEAR(p.controller->BoredomRecoveryRemaining(), 1.5f, 1e-3);
    // One second past the recovery period.
    p.controller->ApplyOfflineTimeChanges({}, {}, now.AddSeconds(-121));
    EXPECT_FALSE(p.controller->IsBored());
}

struct AgeCase {
    double daysAgo;  // negative: no purchase date
    int age;
    const char* text;
};

// Age is the number of whole days since purchase plus one, so the day of purchase is day 1 and
// 0.99 days still counts as that. From 365 on it is split into years and days: 400 days ago gives
// 401, which is 365 + 36.
TEST(PetIdentity, AgeInDaysAndFormattedAge) {
    const AgeCase cases[] = {
        {-1, 1, "1天"}, {0, 1, "1天"}, {0.99, 1, "1天"}, {1, 2, "2天"},
        {363, 364, "364天"}, {364, 365, "1岁0天"}, {400, 401, "1岁36天"}, {-5, 1, "1天"},
    };
    for (const auto& c : cases) {
        TestWorld w;
        auto p = MakePet(w);
        // The case -1 sets no date at all, while -5 sets one five days in the future; both must
        // give an age of 1.
        if (c.daysAgo >= 0 || c.daysAgo == -5) {
            if (c.daysAgo != -1) p.controller->SetPurchaseDate(w.clock().Now().AddDays(-c.daysAgo));
        }
        EXPECT_EQ(p.controller->AgeInDays(), c.age) << c.daysAgo;
        EXPECT_EQ(p.controller->FormattedAge(), c.text) << c.daysAgo;
    }
}

// One "(Clone)" is cut from the end of the object name, so a doubled one leaves the other in place
// and a bare one leaves an empty name. A name that has been set wins over all of this.
TEST(PetIdentity, DisplayNameFallsBackToTheObjectName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Pet_Dog(Clone)", "Pet_Dog"}, {"Pet_Dog_pet_002", "Pet_Dog_pet_002"}, {"(Clone)", ""}, {"A(Clone)(Clone)", "A(Clone)"}};
    for (auto [objectName, expected] : cases) {
        TestWorld w;
        auto p = MakePet(w, objectName);
        EXPECT_EQ(p.controller->PetDisplayName(), expected) << objectName;
        p.controller->SetPetDisplayName("小白");
        EXPECT_EQ(p.controller->PetDisplayName(), "小白");
    }
}

// Until a picture is set, the profile shows the sprite the pet is drawn with.
TEST(PetIdentity, ProfileImageFallsBackToTheSprite) {
    TestWorld w;
    auto p = MakePet(w);
    ASSERT_NE(p.controller->PetProfileImage(), nullptr);
    EXPECT_EQ(p.controller->PetProfileImage()->name, "pet_body");
    auto custom = w.engine().Service<SpriteLibrary>().Get("icon_happy");
    p.controller->SetPetProfileImage(custom);
    EXPECT_EQ(p.controller->PetProfileImage(), custom);
}

}  // namespace

namespace {

// The relaxed pace stretches the drain periods and the charge for time away by one factor; energy
// still comes back at its own rate while asleep.
TEST(PetPace, RelaxedStretchesEveryDrainAndTheTimeAwayBy30) {
    // The pace is a player setting shared by the pets, not a property of one pet, so it is set
    // through PlayerSettings.
    TestWorld w;
    PlayerSettings::Get().SetPace(NeedPace::Relaxed);
    auto p = MakePet(w);
    EXPECT_EQ(p.controller->EnergyDrainInterval(), 30);
    EXPECT_EQ(p.controller->SatietyDrainInterval(), 60);
    // Ten energy periods of 30 s and five satiety periods of 60 s fit into 300 s; the extra second
    // keeps rounding over some 3000 steps from missing the last one.
    w.RunFor(301.0, DT);
    EXPECT_EQ(p.controller->Energy(), 90);
    EXPECT_EQ(p.controller->Satiety(), 95);
    // Ten minutes in the background.
    w.engine().SetPaused(true);
    w.clock().Advance(600);
    w.engine().SetPaused(false);
    // From 90 and 95, ten minutes take 600 / 30 = 20 energy and 600 / 60 = 10 satiety.
    EXPECT_EQ(p.controller->Energy(), 70);
    EXPECT_EQ(p.controller->Satiety(), 85);
    // An hour closed: a standard pet would be empty of both; a relaxed one keeps 40 satiety.
    p.controller->SetEnergy(100);
    p.controller->SetSatiety(100);
    DateTime now = w.clock().Now();
    p.controller->ApplyOfflineTimeChanges(now.AddSeconds(-3600), now.AddSeconds(-3600), {});
    EXPECT_EQ(p.controller->Energy(), 0);  // 120 periods of 30 s
    // 3600 / 60 = 60 points are taken from 100.
    EXPECT_EQ(p.controller->Satiety(), 40);
    // Sleep restores at its own rate, 2 a second (the timer may already hold most of a second).
    p.controller->SetEnergy(50);
    p.controller->Sleep();
    w.RunFor(10.0, DT);
    EXPECT_NEAR(p.controller->Energy(), 70, 2);
}

// The timer keeps its count when the pace changes, and only the period it is compared with is new.
TEST(PetPace, AChangeOfPaceAppliesAtOnce) {
    TestWorld w;
    auto p = MakePet(w);
    w.RunFor(10.0, DT);
    EXPECT_EQ(p.controller->Energy(), 90);
    PlayerSettings::Get().SetPace(NeedPace::Relaxed);
    // One second short of the relaxed period, so no point may be lost yet.
    w.RunFor(29.0, DT);
    EXPECT_EQ(p.controller->Energy(), 90);
    // Back at the standard pace the 29 s already counted make a whole period at once.
    PlayerSettings::Get().SetPace(NeedPace::Standard);
    w.RunFor(10.0, DT);
    // The 29 s held by the timer cost a single point in the first frame, as a long frame does, and
    // the ten seconds after that cost ten more: 90 - 1 - 10 = 79.
    EXPECT_EQ(p.controller->Energy(), 79);
}

}  // namespace
