/*
 * Tests the information panels that open for a selected pet, food bowl, plant, speaker or TV. A
 * typical test builds a PanelsRoom, selects something by a tap or through UIManager, runs game
 * time until the slide or pop is done, and then reads texts, sliders and buttons by their path in
 * the interface. Changes are often made on the pet or the furniture itself and looked for on the
 * panel, so the link between the two is what gets checked. Reading a panel before time has run can
 * catch it halfway through its animation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "furniture/FoodController.h"
#include "furniture/FurnitureManager.h"
#include "furniture/PlantController.h"
#include "furniture/SpeakerController.h"
#include "furniture/TVController.h"
#include "persistence/PlayerSettings.h"
#include "pets/PetManager.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/tools/PanelRoom.h"
#include "tools/NeedForecast.h"
#include "tools/SelectedFoodInfo.h"
#include "tools/SelectedPetInfo.h"
#include "tools/SelectedPlantInfo.h"
#include "tools/SelectedSpeakerInfo.h"
#include "tools/SelectedTVInfo.h"
#include "ui/UIManager.h"

namespace pomelu::test {
namespace {

// Adds taps on furniture and short readers to PanelRoom. The readers use what they look up without
// a check, so a path must exist and carry the component asked for.
struct PanelsRoom : PanelRoom {
    using PanelRoom::PanelRoom;
    // A tap in the middle of the piece's picture, where the player sees it.
    void TapPiece(Component* piece) {
        auto* sr = piece->gameObject()->GetComponent<SpriteRenderer>();
        // A fatal assertion inside a helper ends just the helper: without a picture no tap is
        // sent, and the calling test carries on to its own checks.
        ASSERT_NE(sr, nullptr);
        Rect b = sr->bounds();
        // b.x and b.y are a corner of the picture, so half its size leads to the middle: x 1 and
        // width 2 give 2.
        TapRoom(b.x + b.w / 2, b.y + b.h / 2);
    }
    template <class T> T* Piece() { return w.engine().scenes().FindObjectOfType<T>(); }
    float Alpha(const std::string& path) { return Get<CanvasGroup>(path)->alpha(); }
    float ScaleX(const std::string& path) { return Find(path)->transform().localScale().x; }
    std::string TextOf(const std::string& path) { return Get<Text>(path)->text; }
    // Asks about the whole chain of parents, so a child such as RefillButton/Cost counts as hidden
    // once its button is switched off.
    bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }
};

TEST(PetPanel, ATappedPetShowsItsNameAgeNeedsAndIntroduction) {
    // The arguments are the number of pets and the hearts in the wallet at the start.
    PanelsRoom room(2, 0);
    PetController2D* pet = room.Pet("pet_002");
    ASSERT_NE(pet, nullptr);
    pet->SetPetIntroduction("");
    room.TapPet(pet);
    ASSERT_EQ(PetManager::Instance()->GetSelectedPet(), pet);
    // Long enough for the slide to finish, which is why the alpha below can be compared with
    // exactly 1.
    room.Run(0.35);

    auto* panel = room.Get<SelectedPetInfo>("SelectedPetInfo");
    EXPECT_EQ(panel->currentPet(), pet);
    EXPECT_FLOAT_EQ(room.Alpha("SelectedPetInfo"), 1.0f);
    EXPECT_EQ(room.TextOf("SelectedPetInfo/Name"), "小白");
    EXPECT_EQ(room.TextOf("SelectedPetInfo/Age"), pet->FormattedAge());
    EXPECT_EQ(room.TextOf("SelectedPetInfo/IntroBox/Intro"), "暂无简介");
    // Needs run from 0 to 100 and bars from 0 to 1, so an energy of 90 reads as 0.9. The tolerance
    // is two points of need.
    EXPECT_NEAR(room.Get<Slider>("SelectedPetInfo/EnergyBar")->value(), pet->Energy() / 100.0f, 0.02);
    EXPECT_NEAR(room.Get<Slider>("SelectedPetInfo/SatietyBar")->value(), pet->Satiety() / 100.0f, 0.02);
    // The panel stands 100 units below where it came from, and catches taps.
    EXPECT_TRUE(room.Get<CanvasGroup>("SelectedPetInfo")->blocksRaycasts());

    // A second tap on the pet clears the selection: the panel slides back up and lets taps through.
    room.TapPet(pet);
    // The pet is let go as soon as the selection clears, while the fading still has to run. The
    // plant panel differs: it keeps its plant until the slide is over.
    EXPECT_EQ(panel->currentPet(), nullptr);
    EXPECT_FALSE(room.Get<CanvasGroup>("SelectedPetInfo")->blocksRaycasts());
    room.Run(0.35);
    EXPECT_FLOAT_EQ(room.Alpha("SelectedPetInfo"), 0.0f);
    auto* rect = room.Get<RectTransform>("SelectedPetInfo");
    EXPECT_NEAR(rect->anchoredPosition.y, panel->shownPosition().y + 100, 0.01);
}

// The panel's picture follows what the pet does: asleep when it falls asleep, awake once it wakes.
TEST(PetPanel, ThePictureFollowsThePetFallingAsleepAndWaking) {
    PanelsRoom room(1, 0);
    PetController2D* pet = room.Pet("pet_001");
    room.TapPet(pet);
    room.Run(0.5);
    auto* avatar = room.Get<Image>("SelectedPetInfo/AvatarFrame/Avatar");
    // Both lambdas read afresh on each call, so the same checks serve before and after the pet
    // changes. One looks at the panel's picture, the other at the pet in the room.
    auto shown = [&] { return avatar->sprite; };
    auto pose = [&] { return pet->gameObject()->GetComponent<SpriteRenderer>()->sprite()->name; };
    // The pet must start awake, or finding a sleeping picture later would prove nothing.
    ASSERT_EQ(shown().find("sleep"), std::string::npos) << shown();
    pet->SetIsSleeping(true);
    room.Run(1.0);
    // Checked before the panel: if the pet's own picture never changed, the test stops here
    // instead of blaming the panel for not following.
    ASSERT_NE(pose().find("sleep"), std::string::npos) << pose();
    EXPECT_NE(shown().find("sleep"), std::string::npos) << shown();
    pet->SetIsSleeping(false);
    room.Run(1.0);
    ASSERT_EQ(pose().find("sleep"), std::string::npos) << pose();
    EXPECT_EQ(shown().find("sleep"), std::string::npos) << shown();
}

TEST(PetPanel, BarsGlideTowardTheNeedsAtFiveTimesTheFrameTime) {
    PanelsRoom room(1, 0);
    PetController2D* pet = room.Pet("pet_001");
    pet->SetEnergy(20);
    room.TapPet(pet);
    room.Run(0.5);
    auto* bar = room.Get<Slider>("SelectedPetInfo/EnergyBar");
    // The bar has to be level with the need first, so that the next change starts from a known
    // gap.
    ASSERT_NEAR(bar->value(), 0.2f, 0.011);
    float before = bar->value();
    pet->SetEnergy(80);
    room.w.Step(1.0f / 60);
    // One frame closes 5/60 of the gap. From 0.2 toward 0.8 that is 0.2 + 0.6 * 5/60 = 0.25, well
    // below the 0.3 that would mean a jump.
    EXPECT_NEAR(bar->value(), before + (0.8f - before) * (5.0f / 60.0f), 0.011);
    EXPECT_LT(bar->value(), 0.3f);  // no jump
    room.Run(2.0);
    // At 60 frames a second each frame leaves 11/12 of the gap, so after 2 s almost nothing
    // remains. The comparison uses the current energy, not 0.8, because the need may have dropped
    // meanwhile.
    EXPECT_NEAR(bar->value(), pet->Energy() / 100.0f, 0.01);
}

TEST(PetPanel, ThePanelFollowsTheShownPetOnlyAndItsRename) {
    PanelsRoom room(2, 0);
    PetController2D* first = room.Pet("pet_001");
    PetController2D* second = room.Pet("pet_002");
    // The two needs are set far apart so that the bar's value tells which pet it belongs to: about
    // 0.1 for the first, about 0.6 for the second.
    first->SetEnergy(10);
    second->SetEnergy(60);
    room.TapPet(first);
    room.Run(0.5);
    room.TapPet(second);
    room.Run(2.0);
    auto* bar = room.Get<Slider>("SelectedPetInfo/EnergyBar");
    ASSERT_NEAR(bar->value(), second->Energy() / 100.0f, 0.01);

    first->SetEnergy(100);  // the pet shown before: no longer followed
    room.Run(1.0);
    // A listener left on the first pet would have pulled the bar toward 1.0 within this second.
    EXPECT_NEAR(bar->value(), second->Energy() / 100.0f, 0.01);

    second->SetPetDisplayName("团子");
    room.w.Step(1.0f / 60);
    EXPECT_EQ(room.TextOf("SelectedPetInfo/Name"), "团子");

    // Closed, it follows nobody.
    room.Get<SelectedPetInfo>("SelectedPetInfo")->Hide();
    second->SetEnergy(5);
    // Hiding must disconnect the panel from the pet. A count of zero also shows that switching
    // pets and reopening left no second connection behind.
    EXPECT_EQ(second->OnNeedsChanged.ConnectionCount(), 0u);
}

TEST(PetPanel, ForecastsFollowTheNeedTimersLive) {
    PanelsRoom room(1, 0);
    PetController2D* pet = room.Pet("pet_001");
    room.TapPet(pet);
    room.Run(0.5);
    pet->SetSatiety(5 + 30);  // 30 drops of 1 every 2 s: about a minute
    room.Run(0.6);
    double seconds = SecondsUntilHungry(*pet);
    // Hunger begins at 5, so a satiety of 35 is 30 drops away, and 30 * 2 s is 60 s. The tolerance
    // covers one drop of 2 s and the time already run.
    EXPECT_NEAR(seconds, 60, 2.5);
    EXPECT_EQ(room.TextOf("SelectedPetInfo/SatietyForecast"), "约1分钟后饿了");
    pet->SetSatiety(5 + 360);  // clamped to 100: 95 drops, about 3 minutes
    room.Run(0.6);
    // 95 drops of 2 s are 190 s, or 3.17 minutes, which rounds to 3.
    EXPECT_EQ(room.TextOf("SelectedPetInfo/SatietyForecast"), "约3分钟后饿了");
    // Already under the threshold of 5, so there is no time left to tell and the text changes its
    // form.
    pet->SetSatiety(4);
    room.Run(0.6);
    EXPECT_EQ(room.TextOf("SelectedPetInfo/SatietyForecast"), "已经饿了");
    pet->SetEnergy(5 + 12 * 60);  // 95 drops of 1 a second
    room.Run(0.6);
    // 95 s are 1.58 minutes and read as 2, so minutes are rounded to the nearest and not cut off.
    EXPECT_EQ(room.TextOf("SelectedPetInfo/EnergyForecast"), "约2分钟后累了");
}

TEST(PetPanel, ForecastsFollowTheRelaxedPace) {
    PanelsRoom room(1, 0);
    PlayerSettings::Get().SetPace(NeedPace::Relaxed);
    PetController2D* pet = room.Pet("pet_001");
    room.TapPet(pet);
    room.Run(0.5);
    pet->SetSatiety(100);  // 95 drops of 1 every 60 s
    pet->SetEnergy(100);   // 95 drops of 1 every 30 s
    room.Run(0.6);
    // The tolerance is just over one drop of 60 s, so the result holds whether or not a drop falls
    // within the short run.
    EXPECT_NEAR(SecondsUntilHungry(*pet), 95 * 60, 61);
    EXPECT_EQ(room.TextOf("SelectedPetInfo/SatietyForecast"), "约1小时35分钟后饿了");
    // 95 * 30 s are 2850 s, exactly 47.5 minutes. The time run since the energy was set takes the
    // forecast below the half, so it rounds to 47 and not 48.
    EXPECT_EQ(room.TextOf("SelectedPetInfo/EnergyForecast"), "约47分钟后累了");
}

TEST(PetPanel, ForecastTextsAndDelays) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The edges of the wording: 20 s is under a minute, 89 s still rounds down to 1, 610 s past
    // two minutes (730 s) gives 12, a full hour drops its minutes, and 3900 s shows both parts.
    for (const Case& c : {Case{20, "不到1分钟后"}, Case{89, "约1分钟后"}, Case{12 * 60 + 10, "约12分钟后"},
                          Case{60 * 60, "约1小时后"}, Case{65 * 60, "约1小时5分钟后"}})
        EXPECT_EQ(ForecastDelayText(c.seconds), c.text) << c.seconds;
}

TEST(PetPanel, APanelOpenedForAPetThatIsThenRemovedClosesCleanly) {
    PanelsRoom room(2, 0);
    PetController2D* pet = room.Pet("pet_001");
    room.TapPet(pet);
    room.Run(0.35);
    auto* panel = room.Get<SelectedPetInfo>("SelectedPetInfo");
    // The panel must really hold the pet before the removal, otherwise the checks after it would
    // pass without testing anything.
    ASSERT_EQ(panel->currentPet(), pet);

    // Removed through the spawner, with no tap to clear the selection first, so the panel has to
    // let go of the pet as a result of the removal itself.
    PetSpawner::Instance()->RemovePet("pet_001");
    room.Run(0.5);
    EXPECT_EQ(panel->currentPet(), nullptr);
    EXPECT_FLOAT_EQ(room.Alpha("SelectedPetInfo"), 0.0f);
    EXPECT_FALSE(room.Get<CanvasGroup>("SelectedPetInfo")->blocksRaycasts());
    // Its buttons have nothing to act on now, and say so instead of failing.
    panel->OnEditInfoClicked();
    // The handler is called directly, because the closed panel lets taps through and its button
    // could not be reached by one.
    EXPECT_TRUE(room.Logged(LogLevel::Error, "当前没有选中的宠物"));
    // The other pet still opens it.
    room.TapPet(room.Pet("pet_002"));
    room.Run(0.35);
    EXPECT_EQ(panel->currentPet(), room.Pet("pet_002"));
    EXPECT_EQ(room.TextOf("SelectedPetInfo/Name"), "小白");
}

TEST(FoodPanel, StarsStatusAndARefillWithExactlyItsCost) {
    PanelsRoom room(1, 5);
    auto* bowl = room.Piece<FoodController>();
    ASSERT_NE(bowl, nullptr);
    bowl->SetTasty(4);
    bowl->SetEmpty();
    room.TapPiece(bowl);
    room.Run(0.35);
    ASSERT_EQ(room.Get<SelectedFoodInfo>("SelectedFoodInfo")->currentFood(), bowl);
    int lit = 0;
    // An unlit star is an inactive child, so adding up the activeSelf flags counts the lit ones.
    for (Transform* star : room.Find("SelectedFoodInfo/Stars")->transform().children()) lit += star->gameObject()->activeSelf();
    EXPECT_EQ(lit, 4);
    EXPECT_EQ(room.TextOf("SelectedFoodInfo/Status"), "被吃光啦");
    EXPECT_TRUE(room.Shown("SelectedFoodInfo/RefillButton"));
    EXPECT_EQ(room.TextOf("SelectedFoodInfo/RefillButton/Cost"), "5");

    room.Tap("SelectedFoodInfo/RefillButton");
    // The 5 hearts of the start pay the cost of 5 exactly, which proves that a wallet holding just
    // the price is enough.
    EXPECT_EQ(room.wallet()->HeartCurrency(), 0);
    EXPECT_FALSE(bowl->IsEmpty());
    EXPECT_EQ(room.TextOf("SelectedFoodInfo/Status"), "满满一碗");
    EXPECT_FALSE(room.Shown("SelectedFoodInfo/RefillButton"));
    EXPECT_FALSE(room.Shown("SelectedFoodInfo/RefillButton/Cost"));
    EXPECT_EQ(room.ToastText(), "食物添加成功！");

    // Emptied again with no hearts left: the refill is refused and the bowl stays empty.
    bowl->SetEmpty();
    // The bowl was emptied from outside the panel, so one frame passes before the status text is
    // read.
    room.w.Step();
    EXPECT_EQ(room.TextOf("SelectedFoodInfo/Status"), "被吃光啦");
    room.Tap("SelectedFoodInfo/RefillButton");
    // The wallet is at 0 and the cost is 5: the hearts have to be checked before the bowl is
    // filled, and the balance must not go below zero.
    EXPECT_TRUE(bowl->IsEmpty());
    EXPECT_EQ(room.ToastText(), "爱心不足，无法添加食物！");
    EXPECT_EQ(room.wallet()->HeartCurrency(), 0);

    bowl->SetTasty(0);  // clamped to one star at least
    // Redraws the stars directly, so the count below does not depend on the panel noticing a new
    // taste value.
    room.Get<SelectedFoodInfo>("SelectedFoodInfo")->RefreshUI();
    lit = 0;
    for (Transform* star : room.Find("SelectedFoodInfo/Stars")->transform().children()) lit += star->gameObject()->activeSelf();
    EXPECT_EQ(lit, 1);
}

TEST(PlantPanel, HealthStateAndFreeWatering) {
    PanelsRoom room(1, 7);
    auto* plant = room.Piece<PlantController>();
    ASSERT_NE(plant, nullptr);
    plant->SetHealthLevel(100);
    UIManager::Instance()->OpenPlantInfo(plant);
    room.Run(0.35);
    auto* panel = room.Get<SelectedPlantInfo>("SelectedPlantInfo");
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->CurrentPlant(), plant);
    EXPECT_EQ(room.TextOf("SelectedPlantInfo/Status"), "生机盎然");
    // At full health there is nothing to water, so the button is absent.
    EXPECT_FALSE(room.Shown("SelectedPlantInfo/WaterButton"));

    struct Case {
        int health;
        const char* text;
    };
    // 99 keeps the wording of 100 but brings the button, so the button depends on health being
    // below 100 and not on the status text.
    for (const Case& c : {Case{99, "生机盎然"}, Case{40, "需要浇水"}, Case{5, "快要枯萎"}}) {
        SCOPED_TRACE(c.health);
        plant->SetHealthLevel(c.health);  // redrawn as the health changes, before the next frame shows
        EXPECT_EQ(room.TextOf("SelectedPlantInfo/Status"), c.text);
        EXPECT_TRUE(room.Shown("SelectedPlantInfo/WaterButton"));
        // No time runs between the change and this check: the health bar is set at once, where the
        // pet panel's bars glide.
        EXPECT_NEAR(room.Get<Slider>("SelectedPlantInfo/HealthBar")->value(), c.health / 100.0f, 0.001);
    }

    room.Tap("SelectedPlantInfo/WaterButton");
    // The button goes when watering starts, not when it ends, so the same plant cannot be watered
    // twice through the panel meanwhile.
    EXPECT_FALSE(room.Shown("SelectedPlantInfo/WaterButton"));
    room.Run(plant->wateringDuration + 1.0);
    // 5 is the health left by the last case of the loop.
    EXPECT_GT(plant->HealthLevel(), 5);
    EXPECT_EQ(room.wallet()->HeartCurrency(), 7);  // watering is free
    EXPECT_NEAR(room.Get<Slider>("SelectedPlantInfo/HealthBar")->value(), plant->HealthLevel() / 100.0f, 0.001);

    UIManager::Instance()->ClosePlantInfo();
    EXPECT_EQ(panel->CurrentPlant(), plant);  // until the slide is over
    room.Run(0.35);
    EXPECT_EQ(panel->CurrentPlant(), nullptr);
    EXPECT_FALSE(panel->IsShowing());
}

TEST(PopPanels, SpeakerAndTVTakeTurnsAndOtherSelectionsCloseThem) {
    PanelsRoom room(1, 0);
    auto* speaker = room.Piece<SpeakerController>();
    auto* tv = room.Piece<TVController>();
    ASSERT_TRUE(speaker && tv);
    auto* speakerPanel = room.Get<SelectedSpeakerInfo>("SelectedSpeakerInfo");
    auto* tvPanel = room.Get<SelectedTVInfo>("SelectedTVInfo");

    room.TapPiece(tv);
    room.Run(0.35);
    EXPECT_TRUE(tvPanel->IsShowing());
    // The label names what a tap will do, not the present state: a TV that is on offers to switch
    // off.
    EXPECT_EQ(room.TextOf("SelectedTVInfo/PowerButton/Label"), tv->IsOn() ? "关闭" : "开启");
    // The starting state is remembered rather than assumed, so the test holds whether the TV
    // begins on or off.
    bool wasOn = tv->IsOn();
    room.Tap("SelectedTVInfo/PowerButton");
    EXPECT_EQ(tv->IsOn(), !wasOn);
    EXPECT_EQ(room.TextOf("SelectedTVInfo/PowerButton/Label"), tv->IsOn() ? "关闭" : "开启");

    // The speaker while the TV panel shows: one pops away, the other in.
    room.TapPiece(speaker);
    room.Run(0.35);
    EXPECT_FALSE(tvPanel->IsShowing());
    // These two panels close by shrinking to nothing, so the scale is read here instead of the
    // alpha.
    EXPECT_NEAR(room.ScaleX("SelectedTVInfo"), 0, 0.001);
    EXPECT_TRUE(speakerPanel->IsShowing());
    EXPECT_EQ(room.TextOf("SelectedSpeakerInfo/Track"), speaker->GetCurrentTrackName());
    std::string first = speaker->GetCurrentTrackName();
    room.Tap("SelectedSpeakerInfo/NextButton");
    EXPECT_EQ(room.TextOf("SelectedSpeakerInfo/Track"), speaker->GetCurrentTrackName());
    // With a single track the next one is the same again, so a change of name can be expected just
    // when there are more.
    if (speaker->TotalTracks() > 1) EXPECT_NE(room.TextOf("SelectedSpeakerInfo/Track"), first);
    room.Tap("SelectedSpeakerInfo/PrevButton");
    EXPECT_EQ(room.TextOf("SelectedSpeakerInfo/Track"), first);
    bool playing = speaker->IsPlaying();
    room.Tap("SelectedSpeakerInfo/PlayPauseButton");
    EXPECT_EQ(speaker->IsPlaying(), !playing);
    // Like the TV's label, the icon shows the action on offer: pause while playing, play while
    // stopped.
    EXPECT_EQ(room.Get<Image>("SelectedSpeakerInfo/PlayPauseButton/Icon")->sprite,
              speaker->IsPlaying() ? "icon_pause" : "icon_play");

    // A plant while the speaker panel shows: the speaker panel goes, the plant panel slides in.
    auto* plant = room.Piece<PlantController>();
    room.TapPiece(plant);
    room.Run(0.35);
    EXPECT_FALSE(speakerPanel->IsShowing());
    EXPECT_TRUE(room.Get<SelectedPlantInfo>("SelectedPlantInfo")->IsShowing());
}

}  // namespace
}  // namespace pomelu::test
