/*
 * Checks a potted plant's health: the state it maps to, its loss over time and its gain from
 * watering. Loss comes by two routes, random waits while frames run and a charge for elapsed clock
 * time after loading a record or returning from the background. The second route measures from a
 * reference time that GetOfflineTimeData exposes, and moves it to now once a span is dealt with,
 * so no span is charged twice. Tests advance the clock directly to pass time without running
 * frames.
 */
#include <gtest/gtest.h>

#include "furniture/PlantController.h"
#include "persistence/SaveData.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

struct PlantRoom : ::testing::Test {
    TestWorld w;
    PlantController* plant = nullptr;
    void SetUp() override {
        auto* g = w.Create("Plant");
        // These coordinates reappear in the default id, which is the name followed by x and y with
        // two decimals.
        g->transform().SetPosition({1.5f, -2.25f, 0});
        plant = g->AddComponent<PlantController>();
        w.Step(0.1f, 2);
    }
    PlantSaveData Record(int health, double ageSeconds, std::string saveDataId = "") {
        PlantSaveData r("plant_1", "plant_basic", std::move(saveDataId), health, {2, 1, 0}, 3, 10);
        // Age is counted back from the test clock in microseconds, so 1000 s subtracts
        // 1,000,000,000. A negative age gives a stamp in the future.
        r.lastHealthUpdateTime = DateTime::FromMicros(w.clock().Now().Micros() - static_cast<int64_t>(ageSeconds * 1e6)).ToStamp();
        return r;
    }
};

TEST_F(PlantRoom, StateByHealth) {
    struct Case { int health; PlantController::PlantState state; const char* text; };
    using S = PlantController::PlantState;
    // The values sit on both sides of each limit: 60 is the lowest healthy value and 10 the lowest
    // thirsty one.
    for (const Case& c : {Case{100, S::Healthy, "生机盎然"}, Case{60, S::Healthy, "生机盎然"}, Case{59, S::Thirsty, "需要浇水"},
                          Case{10, S::Thirsty, "需要浇水"}, Case{9, S::Withered, "快要枯萎"}, Case{0, S::Withered, "快要枯萎"}}) {
        plant->SetHealthLevel(c.health);
        EXPECT_EQ(plant->CurrentState(), c.state) << c.health;
        EXPECT_EQ(plant->GetStateDescription(), c.text);
    }
    plant->SetHealthLevel(150);
    EXPECT_EQ(plant->HealthLevel(), 100);
    plant->SetHealthLevel(-3);
    EXPECT_EQ(plant->HealthLevel(), 0);
    EXPECT_EQ(plant->PlantId(), "盆栽植物_1.50_-2.25");
}

TEST_F(PlantRoom, RecordsChargeTheTimeSinceTheirStamp) {
    struct Case { const char* name; int health; double age; const char* stamp; int expected; };
    // The results fit one point per full 240 s: 1000 / 240 is 4.17, so 50 drops by 4 to 46, while
    // 239 s cost nothing. A future or unreadable stamp also costs nothing.
    for (const Case& c : {Case{"1000 s old", 50, 1000, nullptr, 46}, Case{"239 s old", 50, 239, nullptr, 50},
                          Case{"in the future", 50, -5000, nullptr, 50}, Case{"empty stamp", 50, 0, "", 50},
                          Case{"other format", 50, 0, "2026/12/30 10:00", 50}}) {
        SCOPED_TRACE(c.name);
        auto rec = Record(c.health, c.age);
        // A null stamp in the row means the one computed from the age is kept.
        if (c.stamp) rec.lastHealthUpdateTime = c.stamp;
        plant->InitializeFromSaveData(SaveRecord(rec));
        EXPECT_EQ(plant->HealthLevel(), c.expected);
        // The reference moves to now in every row, even when the stamp could not be read, so later
        // charges start from the load.
        EXPECT_EQ(plant->GetOfflineTimeData().ToStamp(), w.clock().Now().ToStamp());
        EXPECT_EQ(plant->PlantId(), "plant_1");
        EXPECT_TRUE(plant->hasLoadedFromSave());
    }
}

TEST_F(PlantRoom, RecoveryValueOfADefaultSlotRecordStaysWithTheTemplate) {
    auto rec = Record(80, 0, "slot_plant");
    rec.healthRecoveryValue = 25;
    plant->LoadFromSaveData(&rec);
    // The record's 25 is passed over while it carries the default slot's id, and the plant keeps
    // its own 10. Once that id is removed, the same record's 25 is taken.
    EXPECT_EQ(plant->healthRecoveryValue, 10);
    rec.saveDataId = "";
    plant->LoadFromSaveData(&rec);
    EXPECT_EQ(plant->healthRecoveryValue, 25);
    auto saved = plant->GetPlantSaveData();
    EXPECT_EQ(saved.wateringHeartCost, 0);
    EXPECT_EQ(saved.healthLevel, 80);
    EXPECT_EQ(saved.lastHealthUpdateTime, w.clock().Now().ToStamp());

    plant->InitializeFromSaveData(SaveRecord(TVSaveData()));
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[PlantController] 无效的存档数据类型: TVSaveData"));
    // A default-made SaveRecord holds no data, which the message reports as null.
    plant->InitializeFromSaveData(SaveRecord());
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[PlantController] 无效的存档数据类型: null"));
}

TEST_F(PlantRoom, TimeInTheBackground) {
    plant->SetHealthLevel(50);
    DateTime before = plant->GetOfflineTimeData();
    w.engine().SetPaused(true);
    w.clock().Advance(4);
    w.engine().SetPaused(false);
    EXPECT_EQ(plant->GetOfflineTimeData().ToStamp(), before.ToStamp());  // under 5 s: nothing at all
    w.engine().SetPaused(true);
    w.clock().Advance(10);
    w.engine().SetPaused(false);
    // Ten seconds are too short to cost a point, but past the five-second limit the reference
    // still moves to now.
    EXPECT_EQ(plant->HealthLevel(), 50);
    EXPECT_EQ(plant->GetOfflineTimeData().ToStamp(), w.clock().Now().ToStamp());
    w.engine().SetFocused(false);
    w.clock().Advance(500);
    w.engine().SetFocused(true);
    w.engine().SetPaused(false);  // the second notification finds nothing to do
    // 500 s make two full spans of 240 s, so 50 becomes 48. Charging the same absence for both
    // notifications would give 46.
    EXPECT_EQ(plant->HealthLevel(), 48);
}

TEST_F(PlantRoom, WateringRaisesHealthStepByStep) {
    plant->SetHealthLevel(50);
    int started = 0, completed = 0;
    ASSERT_TRUE(plant->TryWateringWithEffects([&] { ++started; }, [&] { ++completed; }));
    // The start callback has run before the call returns, as no frame has passed yet.
    EXPECT_EQ(started, 1);
    w.Step(0.1f, 11);
    // After 1.1 s half of the 20 points are in. The other half and the completion callback follow
    // by 2.3 s.
    EXPECT_EQ(plant->HealthLevel(), 60);
    EXPECT_EQ(completed, 0);
    w.Step(0.1f, 12);
    EXPECT_EQ(plant->HealthLevel(), 70);
    EXPECT_EQ(completed, 1);

    plant->SetHealthLevel(95);
    ASSERT_TRUE(plant->TryWateringWithEffects(nullptr, nullptr));
    // 2.5 s let this watering finish, and its gain stops at 100. The next attempt then meets a
    // plant at full health and is refused without calling either callback.
    w.Step(0.1f, 25);
    EXPECT_EQ(plant->HealthLevel(), 100);
    EXPECT_FALSE(plant->TryWateringWithEffects([&] { ++started; }, [&] { ++completed; }));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

TEST(Plant, HealthDropsAfterEachRandomWait) {
    TestWorld w;
    auto* g = w.Create("Plant");
    // The object stays inactive until both limits are set, so the first wait is drawn from 180 to
    // 300 rather than from the defaults.
    g->SetActive(false);
    auto* plant = g->AddComponent<PlantController>();
    plant->minDecreaseInterval = 180;
    plant->maxDecreaseInterval = 300;
    g->SetActive(true);
    // Pushed values are used in order, 0 choosing the lower limit and 1 the upper. They must be
    // queued before the first frame draws one.
    w.random().Push(0.0f);  // first wait: 180 s
    w.random().Push(1.0f);  // second wait: 300 s
    w.Step(1.0f, 2);
    EXPECT_TRUE(w.log().Contains("盆栽植物"));
    // The steps so far add up to 180 s and health is still 100; two more bring the first drop. The
    // second is due 300 s later, so nothing has changed at 477 s and the point is gone by 487 s.
    w.Step(1.0f, 178);
    EXPECT_EQ(plant->HealthLevel(), 100);
    w.Step(1.0f, 2);
    EXPECT_EQ(plant->HealthLevel(), 99);
    w.Step(1.0f, 295);
    EXPECT_EQ(plant->HealthLevel(), 99);
    w.Step(1.0f, 10);
    EXPECT_EQ(plant->HealthLevel(), 98);
}

}  // namespace
}  // namespace pomelu::test
