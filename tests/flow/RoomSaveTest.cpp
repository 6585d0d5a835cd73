/*
 * Runs the gameplay room against a real save.json and checks that the file, the save data in
 * memory and the live objects agree. Tests that need an earlier save write it first, and StartRoom
 * then loads it and spawns its pets and furniture; the others start from an empty folder and get
 * the defaults. Where a test changes something live, it reads the file again afterwards to see
 * whether the change was written.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/GameInitializer.h"
#include "furniture/FoodController.h"
#include "furniture/FurnitureSpawner.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "pets/PetController2D.h"
#include "pets/PetSpawner.h"
#include "tests/flow/RoomRun.h"

namespace pomelu::test {
namespace {

// The three need timers share one stamp, so energy, satiety and boredom all count their time away
// from the same moment.
PetSaveData PetRecord(const std::string& id, const std::string& prefab, DateTime stamp, Vec3 at) {
    PetSaveData p;
    p.petId = id;
    p.prefabName = prefab;
    p.displayName = "团子" + id;
    p.energy = 90;
    p.satiety = 90;
    p.position = at;
    p.purchaseDate = stamp.ToStamp();
    p.lastEnergyUpdateTime = p.lastSatietyUpdateTime = p.lastBoredomCheckTime = stamp.ToStamp();
    return p;
}

// The result points into file, so a caller that reads the record must keep that Json alive; a
// temporary will do only for a null check in the same expression. The file must hold petsData,
// since a const lookup cannot add the key.
const Json* SavedPet(const Json& file, const std::string& id) {
    for (const auto& p : file["petsData"])
        if (p["petId"] == id) return &p;
    return nullptr;
}

TEST(RoomSave, SavedPetsSpawnWithTheirOfflineTimeCharged) {
    RoomFixture room;
    SaveData save;
    // Taken before the clock moves on, so the records are 40 s old when the room loads them.
    const DateTime closed = room.w.clock().Now();
    save.petsData.push_back(PetRecord("pet_001", "Pet_CatBrown", closed, {1, -1, 0}));
    save.petsData.push_back(PetRecord("pet_002", "Pet_Dog", closed, {-1, -2, 0}));
    save.playerData.heartCurrency = 100;
    WriteSaveFile(room, save);
    room.w.clock().Advance(40);  // the game was closed for 40 s

    GameInitializer* init = StartRoom(room);
    ASSERT_TRUE(init && init->IsInitialized()) << LogText(room);

    auto pets = PetSpawner::Instance()->GetAllSpawnedPets();
    ASSERT_EQ(pets.size(), 2u);
    for (auto& [id, pet] : pets) {
        SCOPED_TRACE(id);
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(GameDataManager::Instance()->GetActivePet(id), pet);
        // 1 energy a second and 1 satiety every 2 s away, plus the second or two of start-up.
        EXPECT_NEAR(pet->Energy(), 50, 3);
        // Both needs start from the stored 90: 90 - 40 = 50 energy and 90 - 40 / 2 = 70 satiety.
        EXPECT_NEAR(pet->Satiety(), 70, 2);
    }
    EXPECT_EQ(pets["pet_001"]->gameObject()->name(), "Pet_CatBrown_pet_001");
    EXPECT_NEAR(pets["pet_002"]->transform().position().x, -1.0f, 0.3f);
    // The save held pets: no default pet is added.
    EXPECT_EQ(SaveManager::Instance()->GetCurrentSaveData()->petsData.size(), 2u);
    EXPECT_FALSE(room.w.log().Contains("默认宠物"));
}

TEST(RoomSave, QuittingWritesTheLiveStateBack) {
    RoomFixture room;
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    auto pets = PetSpawner::Instance()->GetAllSpawnedPets();
    ASSERT_EQ(pets.size(), 1u);
    auto [id, pet] = *pets.begin();
    GameDataManager::Instance()->SetAutoSaveEnabled(false);  // only the quit path may write now
    // Only the live pet changes here, not its save record, so the new values reach the file only
    // if quitting copies the live state into the save before writing.
    pet->gameObject()->transform().SetPosition({-1.5f, 0.75f, 0});
    pet->SetEnergy(42);

    room.w.engine().Quit();

    Json file = ReadSaveFile(room);
    const Json* saved = SavedPet(file, id);
    ASSERT_NE(saved, nullptr) << file.dump(2);
    EXPECT_EQ((*saved)["energy"], 42);
    EXPECT_NEAR((*saved)["position"]["x"].get<float>(), -1.5f, 1e-4);
    EXPECT_NEAR((*saved)["position"]["y"].get<float>(), 0.75f, 1e-4);
    EXPECT_EQ((*saved)["displayName"], "小可爱");
}

TEST(RoomSave, EmptyingABowlWritesItsRecord) {
    RoomFixture room;
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    auto bowls = FurnitureSpawner::Instance()->GetFurnitureByType(FurnitureType::Food);
    ASSERT_FALSE(bowls.empty());
    auto* bowl = dynamic_cast<FoodController*>(bowls.front());
    ASSERT_NE(bowl, nullptr);
    const std::string id = bowl->FurnitureId();
    ASSERT_FALSE(id.empty());

    // No frame runs between this call and the read below, so the record must be on disk when
    // SetEmpty returns.
    bowl->SetEmpty();

    Json file = ReadSaveFile(room);
    const Json* record = nullptr;
    for (const auto& f : file["worldData"]["foods"])
        if (f["foodId"] == id) record = &f;
    ASSERT_NE(record, nullptr) << file["worldData"].dump(2);
    EXPECT_EQ((*record)["isEmpty"], true);
    // Equal counts show that the write neither dropped the other bowls nor added a second record
    // for this one.
    EXPECT_EQ(file["worldData"]["foods"].size(), bowls.size());
}

TEST(RoomSave, UnknownPlantKeyWarnsAndTheRestSpawns) {
    RoomFixture room;
    SaveData save;
    PlantSaveData plant;
    plant.plantId = "plant_lost";
    plant.configId = "Plant_NoSuchPot";
    save.worldData.plants.push_back(plant);
    FoodSaveData food;
    food.foodId = "furniture_40";
    food.configId = "FoodBowl_Fish";
    food.position = {2, 1, 0};
    save.worldData.foods.push_back(food);
    // One past furniture_40, so default pieces that draw new ids do not collide with the saved
    // bowl.
    save.nextFurnitureIdCounter = 41;
    WriteSaveFile(room, save);

    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);

    EXPECT_TRUE(room.w.log().Contains("[GameInitializer] 植物生成失败: plant_lost")) << LogText(room);
    FurnitureSpawner* spawner = FurnitureSpawner::Instance();
    EXPECT_NE(spawner->GetFurniture("furniture_40"), nullptr);
    const SaveData* loaded = SaveManager::Instance()->GetCurrentSaveData();
    // Every food record, the saved one and the default slots, is live.
    EXPECT_EQ(spawner->GetFurnitureByType(FurnitureType::Food).size(), loaded->worldData.foods.size());
    EXPECT_EQ(spawner->GetFurnitureByType(FurnitureType::TV).size(), loaded->worldData.tvs.size()) << LogText(room);
    // Default slots drew their identifiers after the stored counter.
    EXPECT_GE(loaded->nextFurnitureIdCounter, 41);
}

TEST(RoomSave, PetSpawnerAddAndRemoveKeepSaveAndRegistryInStep) {
    RoomFixture room;
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    PetSpawner* spawner = PetSpawner::Instance();
    GameDataManager* registry = GameDataManager::Instance();
    SaveData* save = SaveManager::Instance()->GetCurrentSaveData();
    // Steps the world until the task is done, because creating and removing pets may take several
    // frames. It gives up after 120 frames and returns false, so a stuck task fails the assertion
    // instead of hanging the test. Result is read only after that check.
    auto runUntilDone = [&](const auto& task) {
        for (int i = 0; i < 120 && !task.IsDone(); ++i) room.w.Step();
        return task.IsDone();
    };

    auto created = spawner->CreateNewPet("Pet_Dog", Vec3{});
    ASSERT_TRUE(runUntilDone(created));
    PetController2D* dog = created.Result();
    ASSERT_NE(dog, nullptr);
    // Copied, because the id is still needed for lookups after the dog has been removed.
    const std::string id = dog->petId;
    EXPECT_EQ(save->petsData.size(), 2u);
    EXPECT_EQ(registry->GetActivePet(id), dog);
    EXPECT_EQ(spawner->GetSpawnedPet(id), dog);
    EXPECT_NE(SavedPet(ReadSaveFile(room), id), nullptr);

    // An id that no pet holds must still finish the task, with false as its result and the save
    // unchanged.
    auto unknown = spawner->RemovePet("pet_999");
    ASSERT_TRUE(runUntilDone(unknown));
    EXPECT_FALSE(unknown.Result());
    EXPECT_TRUE(room.w.log().Contains("未找到要移除的宠物: pet_999"));
    EXPECT_EQ(save->petsData.size(), 2u);

    auto removed = spawner->RemovePet(id);
    ASSERT_TRUE(runUntilDone(removed));
    EXPECT_TRUE(removed.Result());
    room.w.Step();
    EXPECT_EQ(save->petsData.size(), 1u);
    EXPECT_EQ(registry->GetActivePet(id), nullptr);
    EXPECT_EQ(spawner->GetSpawnedPet(id), nullptr);
    // Spawned pets are named prefab, underscore, id, so this lookup would find the dog if its
    // object were still in the scene.
    EXPECT_EQ(room.w.engine().scenes().ActiveScene().Find("Pet_Dog_" + id), nullptr);
    Json file = ReadSaveFile(room);
    EXPECT_EQ(SavedPet(file, id), nullptr);
    EXPECT_EQ(file["petsData"].size(), 1u);
}

}  // namespace
}  // namespace pomelu::test
