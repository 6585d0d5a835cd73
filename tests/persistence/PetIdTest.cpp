/*
 * Checks how pet ids are numbered, from a new pet drawing one to a loaded save having gaps and
 * duplicates repaired. Constructing a PetSaveData draws from a counter, and RebuildPetIdCounter
 * moves that counter past the numbers found in a save. The counter lives in the running engine, so
 * each test makes its TestWorld before building pets or saves. The last tests go through
 * LoadSave() and to the upper end of int, and one covers the single SaveManager instance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "tests/persistence/SaveTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

SaveData WithPets(const std::vector<std::string>& ids) {
    SaveData save;
    for (const auto& id : ids) {
        // The default constructor already draws an id, so each pet built here advances the counter
        // even though the next line overwrites the id.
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
    // The two pets above used up 1 and 2.
    EXPECT_EQ(SaveManager::GetNextPetId(), 3);
    EXPECT_EQ(SaveManager::GetNextPetId(), 4);

    SaveManager::RebuildPetIdCounter(WithPets({"pet_999"}));
    // Three digits is a minimum width, so 999 is followed by four digits.
    EXPECT_EQ(PetSaveData::GenerateNewPetId(), "pet_1000");
    SaveManager::ResetPetIdCounter();
    EXPECT_EQ(PetSaveData::GenerateNewPetId(), "pet_001");
}

struct RebuildCase {
    std::vector<std::string> ids;
    int next;
};

// Only digits directly after a lower-case "pet_" count, with an optional sign: "pet_5x", "pet_ 9"
// and "Pet_9" are passed over, so "pet_007" gives 8. The order of the records does not matter.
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
        // WithPets() has moved the counter, so it goes back to 1 and the result depends on the
        // stored ids alone.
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
    // Parsing leaves a missing id empty and draws nothing for it.
    EXPECT_EQ(save.petsData[1].petId, "");
    // Rebuilding comes before issuing, so the filled-in id follows the stored 10 and becomes 11.
    SaveManager::RebuildPetIdCounter(save);
    EXPECT_EQ(SaveManager::IssueMissingPetIds(save), 1);
    EXPECT_EQ(save.petsData[1].petId, "pet_011");
    EXPECT_EQ(PetSaveData("Pet_Dog").petId, "pet_012");
}

// The first world ends with its scope after two draws, and the next world still starts at 1.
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
    // The Ref is taken before the step, so the check afterwards does not go through the raw
    // pointer.
    Ref<GameObject> dupRef(dup);
    w.Step();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(SaveManager::Instance(), m);
}

}  // namespace

namespace {

// Two records with one id would make one of them receive the other pet's live state: the later one gets
// a fresh id on load, with a warning, and the original file is kept.
TEST(PetIds, DuplicateIdsOnLoadGetFreshOnes) {
    // The first holder of an id keeps it. In the last case the largest number is 5, so the record
    // without an id and the repeated one get 6 and 7 in record order.
    const struct {
        const char* json;
        std::vector<std::string> ids;
    } cases[] = {
        {R"({"petsData": [{"petId": "pet_002"}, {"petId": "pet_002"}]})", {"pet_002", "pet_003"}},
        {R"({"petsData": [{"petId": "cat"}, {"petId": "pet_001"}, {"petId": "cat"}, {"petId": "cat"}]})",
         {"cat", "pet_001", "pet_002", "pet_003"}},
        {R"({"petsData": [{"petId": "pet_005"}, {}, {"petId": "pet_005"}]})", {"pet_005", "pet_006", "pet_007"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TestWorld w;
        pomelu::test::WriteBytes((w.dataDir() / "save.json").string(), c.json);
        SaveManager* m = SaveManager::Instance();
        SaveData& save = m->LoadSave();
        std::vector<std::string> ids;
        for (const auto& pet : save.petsData) ids.push_back(pet.petId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "宠物ID重复"));
        // Expected even though the JSON is well formed and every record loads.
        EXPECT_TRUE(m->HasDamagedFilePending());
    }
}

// The counter stops at the largest int; what it hands out must still be free.
TEST(PetIds, NeverHandsOutAnIdInUse) {
    const struct {
        std::vector<std::string> ids;
        std::vector<std::string> next;  // the next new pets
    } cases[] = {
        {{"pet_2147483647"}, {"pet_001", "pet_002"}},
        {{"pet_2147483647", "pet_001", "pet_003"}, {"pet_002", "pet_004"}},
        {{"pet_2147483646"}, {"pet_2147483647", "pet_001"}},
        {{"pet_007"}, {"pet_008", "pet_009"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        TestWorld w;
        SaveData save = WithPets(c.ids);
        // This is the only place the stored ids are handed over, so it must note which are taken
        // and not just the largest. With 2147483647, 1 and 3 in use, the draws go back to the low
        // numbers and give 2, then skip to 4.
        SaveManager::RebuildPetIdCounter(save);
        std::vector<std::string> next;
        // Each pet is dropped at once, yet its id is not given out again.
        for (size_t i = 0; i < c.next.size(); ++i) next.push_back(PetSaveData("Pet_Dog").petId);
        EXPECT_EQ(next, c.next);
    }
}

}  // namespace
