/*
 * Checks when a food bowl asks for a save and whether that request leads to a write. Each test
 * builds a new room around an empty current save, spawns bowls from records, and then changes them
 * or syncs the registry. Results are read at three points: the bowl's own request count, the save
 * operations signalled, and the food records in the current save. Spawning has to leave the first
 * two at zero, which lets the tests count from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "furniture/FoodController.h"
#include "furniture/FurnitureSpawner.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "tests/support/RoomFixture.h"

namespace pomelu::test {
namespace {

// A bowl spawned from a record, with the registry and a current save, counting the file writes.
struct BowlRoom : RoomFixture {
    SaveManager* saves = nullptr;
    GameDataManager* registry = nullptr;
    FurnitureSpawner* spawner = nullptr;
    int writes = 0;
    BowlRoom() {
        saves = SaveManager::Instance();
        saves->lockWaitSeconds = 0;
        // Saved() uses the current save without a null check, so one must be set before any test
        // runs.
        saves->SetCurrentSaveData(SaveData{});
        // Counts each signal whatever its bool says. The handler holds this, so the room must stay
        // where it was built.
        saves->OnSaveOperation.Connect([this](bool) { ++writes; });
        registry = GameDataManager::Instance();
        spawner = w.Create("FurnitureSpawner")->AddComponent<FurnitureSpawner>();
        if (auto db = FurnitureDatabase::Load(w.engine(), "Data/FurnitureDatabase")) spawner->SetDatabase(*db);
    }
    // Gives null both when nothing was spawned and when the piece is not a food bowl, so callers
    // assert on the result.
    FoodController* Spawn(const FoodSaveData& record) {
        auto* piece = spawner->SpawnFurnitureFromSaveData(record);
        return piece ? dynamic_cast<FoodController*>(piece) : nullptr;
    }
    static FoodSaveData Record(bool empty) {
        FoodSaveData r;
        r.foodId = "furniture_3";
        r.configId = "FoodBowl_Basic";
        r.isEmpty = empty;
        r.position = {1, -1, 0};
        return r;
    }
    // The pointer leads into the save's own list, which a later sync may change, so tests look the
    // record up again after each step.
    const FoodSaveData* Saved(const std::string& id) {
        for (const auto& f : saves->GetCurrentSaveData()->worldData.foods)
            if (f.foodId == id) return &f;
        return nullptr;
    }
};

TEST(FoodBowlSaving, LoadingARecordAsksForNoSave) {
    // Both states are tried, since restoring an empty bowl must not count as the bowl becoming
    // empty.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty record" : "full record");
        BowlRoom room;
        FoodController* bowl = room.Spawn(BowlRoom::Record(empty));
        ASSERT_NE(bowl, nullptr);
        EXPECT_EQ(bowl->IsEmpty(), empty);
        EXPECT_EQ(bowl->saveRequests(), 0);
        EXPECT_EQ(room.writes, 0);
        EXPECT_EQ(bowl->gameObject()->transform().position().x, 1.0f);
    }
}

TEST(FoodBowlSaving, EmptinessChangesOutsideLoadingWriteTheBowl) {
    BowlRoom room;
    FoodController* bowl = room.Spawn(BowlRoom::Record(false));
    ASSERT_NE(bowl, nullptr);

    bowl->SetEmpty();
    EXPECT_EQ(bowl->saveRequests(), 1);
    EXPECT_EQ(room.writes, 1);  // blocking: written before SetEmpty returns
    ASSERT_NE(room.Saved("furniture_3"), nullptr);
    EXPECT_TRUE(room.Saved("furniture_3")->isEmpty);

    // Marks the bowl as in use so that the refill has something to clear. Both calls together add
    // one write, taking the total from 1 to 2.
    bowl->SetIsUsing(true);
    bowl->RefillFood();
    EXPECT_FALSE(bowl->IsUsing());
    EXPECT_EQ(room.writes, 2);
    EXPECT_FALSE(room.Saved("furniture_3")->isEmpty);
}

TEST(FoodBowlSaving, WithAutoSaveOffTheRequestWritesNothing) {
    BowlRoom room;
    FoodController* bowl = room.Spawn(BowlRoom::Record(false));
    ASSERT_NE(bowl, nullptr);
    room.registry->SetAutoSaveEnabled(false);
    bowl->SetEmpty();
    // The bowl still makes its request; the registry's switch only keeps it from becoming a write.
    EXPECT_EQ(bowl->saveRequests(), 1);
    EXPECT_EQ(room.writes, 0);
}

TEST(FoodBowlSaving, RegistrySyncCollectsLiveBowlsOnly) {
    BowlRoom room;
    FoodController* a = room.Spawn(BowlRoom::Record(true));
    FoodSaveData other = BowlRoom::Record(false);
    // Record() gives the same id each time, so a second bowl needs its own to be told apart.
    other.foodId = "furniture_4";
    FoodController* b = room.Spawn(other);
    ASSERT_TRUE(a && b);
    room.registry->SyncToSave(true);
    ASSERT_EQ(room.saves->GetCurrentSaveData()->worldData.foods.size(), 2u);

    Destroy(b->gameObject());
    // Runs a frame so that the destroyed bowl is gone before the registry collects again.
    room.w.Step();
    room.registry->SyncToSave(true);
    const auto& foods = room.saves->GetCurrentSaveData()->worldData.foods;
    // The list drops from 2 to 1, so a sync replaces the earlier records and does not add to them.
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods[0].foodId, "furniture_3");
    EXPECT_TRUE(foods[0].isEmpty);
    EXPECT_EQ(foods[0].foodType, "FoodBowl");
}

}  // namespace
}  // namespace pomelu::test
