/*
 * Checks what start-up from an empty data folder produces, and that the room's components can be
 * created by name. StartRoom loads the gameplay scene and steps it until the initialiser is done;
 * the tests then compare the save in memory with the spawned pets and furniture. The last test
 * follows the default pet a little further, to see its animator's frame reach the component that
 * shows it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/GameInitializer.h"
#include "furniture/FurnitureSpawner.h"
#include "persistence/SaveManager.h"
#include "persistence/PlayerManager.h"
#include "pets/PetController2D.h"
#include "pets/PetSpawner.h"
#include "pets/SpriteFrameSync.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "tests/flow/RoomRun.h"

namespace pomelu::test {
namespace {

TEST(RoomStartup, EmptyDataFolderGivesDefaultSaveFurnitureAndFirstPet) {
    RoomFixture room;
    GameInitializer* init = StartRoom(room);
    ASSERT_NE(init, nullptr);
    ASSERT_TRUE(init->IsInitialized()) << LogText(room);

    SaveData* save = SaveManager::Instance()->GetCurrentSaveData();
    ASSERT_NE(save, nullptr);
    // The default furnishing is 2 + 1 + 1 + 1 = 5 pieces; the last check of this test wants a live
    // piece for both food records as well.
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

TEST(RoomStartup, RoomAndSaveComponentsAreKnownByName) {
    RoomFixture room;
    // No scene is loaded in this test, so the names must already be registered once the fixture
    // stands.
    auto& registry = room.w.engine().Service<ComponentRegistry>();
    for (const char* name : {"SaveManager", "GameDataManager", "PlayerManager", "SaveSystemTester", "GameInitializer",
                             "FoodController", "BedController", "SpeakerController", "TVController",
                             "FurnitureManager", "FurnitureSpawner", "PetManager", "PetSpawner",
                             "DynamicNavMeshManager", "SpriteFrameSync"}) {
        SCOPED_TRACE(name);
        auto made = registry.Create(name);
        ASSERT_NE(made, nullptr);
        // Compares the text, not the pointers: a component must report the same name it was
        // requested by.
        EXPECT_STREQ(made->TypeName(), name);
    }
}

TEST(RoomStartup, PetTemplatesShowTheirAnimatorFrames) {
    RoomFixture room;
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    auto pets = PetSpawner::Instance()->GetAllSpawnedPets();
    ASSERT_EQ(pets.size(), 1u);
    GameObject* pet = pets.begin()->second->gameObject();
    auto* sync = pet->GetComponent<SpriteFrameSync>();
    ASSERT_NE(sync, nullptr);
    room.w.Step(1.0f / 60, 10);
    // Checked on its own because two empty names would also pass the equality below.
    EXPECT_FALSE(sync->shownFrame().empty());
    EXPECT_EQ(sync->shownFrame(), pet->GetComponent<Animator>()->CurrentFrame());
    EXPECT_FALSE(room.w.log().Contains("未知组件类型: SpriteFrameSync"));
}

}  // namespace
}  // namespace pomelu::test
