#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

SaveData WithPets(const std::vector<std::string>& ids) {
    SaveData save;
    for (const auto& id : ids) {
        PetSaveData pet;
        pet.petId = id;
        save.petsData.push_back(pet);
    }
    return save;
}

TEST(PetIds, NewPetsCountUpWithThreeDigitsAtLeast) {
    TestWorld w;
    EXPECT_EQ(PetSaveData().petId, "pet_001");
    PetSaveData cat("Pet_CatBrown");
    EXPECT_EQ(cat.petId, "pet_002");
    EXPECT_EQ(cat.prefabName, "Pet_CatBrown");
    EXPECT_EQ(SaveManager::GetNextPetId(), 3);
    EXPECT_EQ(SaveManager::GetNextPetId(), 4);

    SaveManager::RebuildPetIdCounter(WithPets({"pet_999"}));
    EXPECT_EQ(PetSaveData::GenerateNewPetId(), "pet_1000");
    SaveManager::ResetPetIdCounter();
    EXPECT_EQ(PetSaveData::GenerateNewPetId(), "pet_001");
}

struct RebuildCase {
    std::vector<std::string> ids;
    int next;
};

TEST(PetIds, RebuildFromTheLargestStoredNumber) {
    const RebuildCase cases[] = {
        {{"pet_003", "pet_010"}, 11},
        {{"pet_010", "pet_003"}, 11},
        {{"cat"}, 1},
        {{}, 1},
        {{"pet_001", "pet_007"}, 8},
        {{"pet_", "pet_abc", "pet_5x", "pet_ 9", "Pet_9", "pet_007"}, 8},
        {{"pet_1234"}, 1235},
        {{"pet_+12"}, 13},
        {{"pet_-4"}, 1},                 // never below 1
        {{"pet_99999999999", "pet_2"}, 3},  // not an int: ignored
        {{"pet_2147483647"}, INT_MAX},   // no overflow
    };
    for (const auto& c : cases) {
        TestWorld w;
        SaveData save = WithPets(c.ids);
        SaveManager::ResetPetIdCounter();
        SaveManager::RebuildPetIdCounter(save);
        EXPECT_EQ(SaveManager::PeekNextPetId(), c.next) << ::testing::PrintToString(c.ids);
    }
}

TEST(PetIds, LoadedSaveGivesTheNextIdAndFillsMissingOnes) {
    TestWorld w;
    SaveData save;
    ASSERT_EQ(ParseSaveData(R"({"petsData": [{"petId": "pet_003"}, {"displayName": "no id"}, {"petId": "pet_010"}]})",
                            save),
              SaveParse::Ok);
    EXPECT_EQ(save.petsData[1].petId, "");
    SaveManager::RebuildPetIdCounter(save);
    EXPECT_EQ(SaveManager::IssueMissingPetIds(save), 1);
    EXPECT_EQ(save.petsData[1].petId, "pet_011");
    EXPECT_EQ(PetSaveData("Pet_Dog").petId, "pet_012");
}

TEST(PetIds, CounterBelongsToTheEngine) {
    {
        TestWorld w;
        SaveManager::GetNextPetId();
        SaveManager::GetNextPetId();
    }
    TestWorld fresh;
    EXPECT_EQ(PetSaveData().petId, "pet_001");
}

TEST(SaveManagerInstance, OnePersistentManagerPerRun) {
    TestWorld w;
    w.engine().scenes().RegisterScene("Gameplay", [](Scene&) {});
    SaveManager* m = SaveManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "SaveManager");
    w.engine().scenes().LoadScene("Gameplay");
    w.Step();
    EXPECT_EQ(SaveManager::Instance(), m);

    // A scene's own SaveManager object is dropped when one is running already.
    GameObject* dup = w.Create("SaveManager");
    dup->AddComponent<SaveManager>();
    Ref<GameObject> dupRef(dup);
    w.Step();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(SaveManager::Instance(), m);
}

}  // namespace
