/*
 * Checks how the furniture spawner hands out identifiers of the form furniture_N. A counter is
 * raised by LoadIdCounter, passes over numbers already in use, and moves one beyond the number it
 * issued. The new value is also stored in the current save, if there is one. Each room starts with
 * an empty save and a spawner, and bowls spawned from records serve to occupy chosen identifiers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "furniture/FoodController.h"
#include "furniture/FurnitureSpawner.h"
#include "furniture/ISpawnableFurniture.h"
#include "persistence/SaveManager.h"
#include "tests/support/RoomFixture.h"

namespace pomelu::test {
namespace {

struct SpawnerRoom : RoomFixture {
    FurnitureSpawner* spawner = nullptr;
    SaveManager* saves = nullptr;
    SpawnerRoom() {
        saves = SaveManager::Instance();
        saves->SetCurrentSaveData(SaveData{});
        spawner = w.Create("FurnitureSpawner")->AddComponent<FurnitureSpawner>();
        auto db = FurnitureDatabase::Load(w.engine(), "Data/FurnitureDatabase");
        // A failed load leaves the spawner without a database. The test that spawns bowls asserts
        // on it first, while the others only draw identifiers.
        if (db) spawner->SetDatabase(*db);
    }
    // Goes through the same call that restores saved furniture, so the bowl takes the given
    // identifier instead of drawing one and moving the counter.
    ISpawnableFurniture* Bowl(const std::string& id, bool empty = false) {
        FoodSaveData r;
        r.foodId = id;
        r.configId = "FoodBowl_Basic";
        r.isEmpty = empty;
        return spawner->SpawnFurnitureFromSaveData(r);
    }
    // Needs a current save, so the test that clears it reads the spawner's own counter instead.
    int savedCounter() { return saves->GetCurrentSaveData()->nextFurnitureIdCounter; }
};

struct CounterCase {
    const char* what;
    std::vector<int> loads;          // LoadIdCounter calls, in order
    std::vector<std::string> inUse;  // identifiers registered before drawing
    std::string expectId;
    int expectCounter;               // counter (and saved value) after drawing
};

TEST(FurnitureSpawnerIds, CounterIsRaisedSkipsIdsInUseAndIsWrittenBack) {
    // For the row with two registered ids, the counter is raised to 7, finds 7 and 8 taken, issues
    // 9 and stands at 10. In the row that loads 12 and then 3, the lower value changes nothing, so
    // 12 is issued and 13 stored.
    const std::vector<CounterCase> cases = {
        {"raised to the stored value", {7}, {}, "furniture_7", 8},
        {"never lowered", {12, 3}, {}, "furniture_12", 13},
        {"skips registered ids", {7}, {"furniture_7", "furniture_8"}, "furniture_9", 10},
        {"a gap is taken", {7}, {"furniture_8"}, "furniture_7", 8},
        {"starts at 1", {}, {}, "furniture_1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnerRoom room;
        ASSERT_NE(room.spawner->furnitureDatabase(), nullptr);
        for (int n : c.loads) room.spawner->LoadIdCounter(n);
        for (const auto& id : c.inUse) ASSERT_NE(room.Bowl(id), nullptr);
        EXPECT_EQ(room.spawner->GenerateUniqueFurnitureId(), c.expectId);
        EXPECT_EQ(room.spawner->currentIdCounter(), c.expectCounter);
        EXPECT_EQ(room.savedCounter(), c.expectCounter);
    }
}

TEST(FurnitureSpawnerIds, CounterOutlivesTheSpawnerWithinARun) {
    SpawnerRoom room;
    room.spawner->LoadIdCounter(5);
    EXPECT_EQ(room.spawner->GenerateUniqueFurnitureId(), "furniture_5");
    Destroy(room.spawner->gameObject());
    room.w.Step();
    auto* next = room.w.Create("FurnitureSpawner2")->AddComponent<FurnitureSpawner>();
    // Drawing 5 left the counter at 6. The new spawner is offered only 2 and must go on from 6, or
    // it could issue identifiers a second time.
    next->LoadIdCounter(2);
    EXPECT_EQ(next->GenerateUniqueFurnitureId(), "furniture_6");
}

TEST(FurnitureSpawnerIds, WithoutCurrentSaveTheIdIsStillIssued) {
    SpawnerRoom room;
    room.saves->ClearCurrentSaveData();
    EXPECT_EQ(room.spawner->GenerateUniqueFurnitureId(), "furniture_1");
    EXPECT_EQ(room.spawner->currentIdCounter(), 2);
}

}  // namespace
}  // namespace pomelu::test
