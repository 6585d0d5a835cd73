#include <gtest/gtest.h>

#include <filesystem>

#include "flow/GameInitializer.h"
#include "furniture/FurnitureSpawner.h"
#include "persistence/SaveManager.h"
#include "persistence/PlayerManager.h"
#include "pets/PetController2D.h"
#include "pets/PetSpawner.h"
#include "platform/data/SceneLoader.h"
#include "tests/support/RoomFixture.h"

namespace pomelu::test {
namespace {

std::string LogText(RoomFixture& room) {
    std::string out;
    for (auto& e : room.w.log().entries) out += std::string(LevelTag(e.level)) + " " + e.text + "\n";
    return out;
}

GameInitializer* StartRoom(RoomFixture& room, int maxFrames = 600) {
    InstallSceneLoader(room.w.engine());
    room.w.engine().scenes().LoadScene("Gameplay");
    GameInitializer* init = nullptr;
    for (int i = 0; i < maxFrames; ++i) {
        room.w.Step();
        init = room.w.engine().scenes().FindObjectOfType<GameInitializer>();
        if (init && init->IsInitialized()) break;
    }
    return init;
}

TEST(RoomStartup, EmptyDataFolderGivesDefaultSaveFurnitureAndFirstPet) {
    RoomFixture room;
    GameInitializer* init = StartRoom(room);
    ASSERT_NE(init, nullptr);
    ASSERT_TRUE(init->IsInitialized()) << LogText(room);

    SaveData* save = SaveManager::Instance()->GetCurrentSaveData();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->worldData.foods.size(), 2u);
    EXPECT_EQ(save->worldData.plants.size(), 1u);
    EXPECT_EQ(save->worldData.speakers.size(), 1u);
    EXPECT_EQ(save->worldData.tvs.size(), 1u);
    ASSERT_EQ(save->petsData.size(), 1u);
    EXPECT_EQ(save->petsData[0].prefabName, "Pet_CatBrown");
    EXPECT_EQ(PlayerManager::Instance()->HeartCurrency(), 0);
    EXPECT_TRUE(std::filesystem::exists(room.w.dataDir() / "save.json"));

    auto pets = PetSpawner::Instance()->GetAllSpawnedPets();
    ASSERT_EQ(pets.size(), 1u);
    PetController2D* pet = pets.begin()->second;
    EXPECT_EQ(pet->PetDisplayName(), "小可爱");
    Vec3 p = pet->transform().position();
    EXPECT_NEAR(p.x, 2.5f, 0.3f);
    EXPECT_NEAR(p.y, -2.0f, 0.3f);
    EXPECT_EQ(FurnitureSpawner::Instance()->GetFurnitureByType(FurnitureType::Food).size(), 2u);
}

}  // namespace
}  // namespace pomelu::test
