// The widget record's forecast, and the simulated home screen drawing the record later: the needs as
// the game would charge them by then, and the hungry or sleepy picture once the forecast says so.
#include <gtest/gtest.h>

#include "persistence/PlayerSettings.h"
#include "persistence/SaveData.h"
#include "platform/android/WidgetPicture.h"
#include "platform/android/WidgetView.h"
#include "platform/data/Record.h"
#include "tests/widgets/WidgetWorld.h"
#include "widgets/AndroidDataBridge.h"
#include "widgets/WidgetForecast.h"
#include "widgets/WidgetRecords.h"

namespace pomelu {
namespace {

using test::WidgetWorld;

DateTime At(int h, int m, int s = 0) { return *DateTime::FromParts(2027, 3, 10, h, m, s); }

bool Draws(const WidgetPicture& p, const std::string& textOrSprite) {
    for (const auto& s : p.shapes)
        if (s.text == textOrSprite || s.sprite == textOrSprite) return true;
    return false;
}

TEST(WidgetForecast, HungryAndTiredAtTheMinuteTheChargeWouldGetThere) {
    struct Case { int value, threshold, perStep, interval; int h, m, s; } cases[] = {
        {60, 5, 1, 2, 12, 1, 50},    // standard satiety: 55 points, one every 2 s
        {60, 5, 1, 60, 12, 55, 0},   // relaxed (x30)
        {100, 5, 1, 30, 12, 47, 30}, // relaxed energy
        {61, 5, 2, 60, 12, 28, 0},   // two points a step: 28 steps
        {5, 5, 1, 2, 12, 0, 0},      // already there: now
        {0, 5, 1, 2, 12, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WhenReached(c.value, c.threshold, c.perStep, c.interval, At(12, 0)), At(c.h, c.m, c.s)) << c.value;
    EXPECT_TRUE(WhenReached(60, 5, 0, 2, At(12, 0)).IsMin());  // nothing drains: never
}

TEST(WidgetForecast, TheRecordCarriesTheSnapshotAndForecastAtThePlayersPace) {
    WidgetWorld ww;
    ww.w.clock().Set(At(12, 0));
    PlayerSettings::Get().SetPace(NeedPace::Relaxed);
    PetSaveData& pet = ww.AddPet("pet_001", "Pet_CatWhite", "小白");
    pet.satiety = 60;
    pet.energy = 100;
    AndroidDataBridge::Instance();
    ww.w.Step();
    ASSERT_FALSE(ww.fake->widgetRecords.empty());
    Json r = ww.Record(ww.fake->widgetRecords.size() - 1)["selectedPetData"];
    EXPECT_EQ(r["snapshotTime"], "2027-03-10 12:00:00");
    EXPECT_EQ(r["hungryAt"], "2027-03-10 12:55:00");
    EXPECT_EQ(r["tiredAt"], "2027-03-10 12:47:30");
    EXPECT_EQ(r["satietyDrainInterval"], 60);
    EXPECT_EQ(r["energyDrainInterval"], 30);
    EXPECT_EQ(r["satiety"], 60);  // today's fields as before

    // Needs last counted an hour ago (a save not yet charged, as the title shows it): the snapshot is
    // that hour, not the moment of sending; a stamp in the future counts from now.
    pet.lastSatietyUpdateTime = At(11, 0).ToStamp();
    WidgetPetData early = widget_data::ConvertPet(pet, At(12, 0));
    EXPECT_EQ(early.snapshotTime, "2027-03-10 11:00:00");
    EXPECT_EQ(early.hungryAt, "2027-03-10 11:55:00");
    EXPECT_EQ(early.lastUpdateTime, "2027-03-10 12:00:00");
    pet.lastSatietyUpdateTime = At(13, 0).ToStamp();
    EXPECT_EQ(widget_data::ConvertPet(pet, At(12, 0)).snapshotTime, "2027-03-10 12:00:00");
}

TEST(WidgetForecast, TheHomeScreenAtOneDrawsTheRecordOfNoonHungry) {
    WidgetWorld ww;
    ww.w.clock().Set(At(12, 0));
    PetSaveData pet("Pet_CatWhite");
    pet.petId = "pet_001";
    pet.displayName = "小白";
    pet.satiety = 60;
    pet.energy = 100;
    PlayerSettings::Get().SetPace(NeedPace::Relaxed);
    AndroidWidgetData record;
    record.selectedPetId = pet.petId;
    record.selectedPetData = widget_data::ConvertPet(pet, At(12, 0));
    record.lastUpdateTime = At(12, 0).ToStamp();
    const WidgetView sent = WidgetView::FromRecord(nlohmann::json::parse(ToJsonText(record)));

    struct Case { int h, m; int satiety, energy; const char* mood; const char* animation; } cases[] = {
        {12, 0, 60, 100, "", "sit"},
        {12, 30, 30, 40, "", "sit"},
        {12, 50, 10, 0, "sleepy", "laydown"},   // tired from 12:47:30
        {12, 55, 5, 0, "hungry", "laydown"},    // hungry from 12:55, hungry shows first
        {13, 0, 0, 0, "hungry", "laydown"},
        {11, 0, 60, 100, "", "sit"},            // a clock before the snapshot keeps the needs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
        WidgetView v = sent.AsOf(At(c.h, c.m));
        EXPECT_EQ(v.satiety, c.satiety);
        EXPECT_EQ(v.energy, c.energy);
        EXPECT_EQ(v.mood, c.mood);
        EXPECT_EQ(v.animation, c.animation);
    }
    const auto home = [&](int h, int m) {
        return widget_picture::ComposeHomeScreen(sent.AsOf(At(h, m)), true, "cat_white_idle1_0",
                                                 At(h, m).Format("HH:mm"), {});
    };
    EXPECT_FALSE(Draws(home(12, 30), "饿了"));
    EXPECT_FALSE(Draws(home(12, 30), "bowl_empty"));
    EXPECT_TRUE(Draws(home(13, 0), "饿了"));
    EXPECT_TRUE(Draws(home(13, 0), "bowl_empty"));
    EXPECT_TRUE(Draws(home(12, 50), "困了 Zz"));

    // A record from before the forecast existed draws as it was sent.
    nlohmann::json old = nlohmann::json::parse(ToJsonText(record));
    for (const char* k : {"snapshotTime", "hungryAt", "tiredAt"}) old["selectedPetData"].erase(k);
    WidgetView plain = WidgetView::FromRecord(old).AsOf(At(18, 0));
    EXPECT_EQ(plain.satiety, 60);
    EXPECT_EQ(plain.mood, "");
}

}  // namespace
}  // namespace pomelu
