/*
 * Pins down the save records and their JSON form: default values, constructor arguments, key
 * order, and what reading does with missing, unknown or unusable input. ToJson and SaveDataToText
 * turn records into JSON and text, and ParseSaveData turns text back into a record. Two pieces of
 * outside state show up in the records. Time stamps come from the test clock, and new pets take
 * their ids from a counter that SaveManager::PeekNextPetId shows. The expected stamps and ids hold
 * because each test creates its TestWorld before any record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "platform/data/Record.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Exact comparison with this stamp works because the test clock moves only when it is told to.
constexpr const char* kNow = "2026-01-01 12:00:00";  // the test clock's start

// Returns the keys in iteration order, so comparing the result with a list checks the order of the
// keys as well as their presence.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

TEST(SaveRecords, NewSaveHoldsTheDefaults) {
    TestWorld w;
    SaveData save;
    EXPECT_EQ(save.saveVersion, 1);
    EXPECT_EQ(save.nextFurnitureIdCounter, 1);
    EXPECT_EQ(save.lastSaveTime, kNow);
    EXPECT_TRUE(save.petsData.empty());

    const PlayerSaveData& p = save.playerData;
    EXPECT_EQ(p.heartCurrency, 0);
    EXPECT_EQ(p.playerLevel, 1);
    EXPECT_EQ(p.playTime, 0.0f);
    EXPECT_TRUE(p.dynamicIslandEnabled);
    EXPECT_EQ(p.selectedDynamicIslandPetId, "");
    EXPECT_FALSE(p.lockScreenWidgetEnabled);
    EXPECT_EQ(p.selectedLockScreenPetId, "");

    const WorldSaveData& world = save.worldData;
    EXPECT_TRUE(world.foods.empty() && world.plants.empty() && world.speakers.empty() && world.tvs.empty());
    EXPECT_EQ(world.currentScene, "Gameplay");
    // Looking at the next id does not use it up. A pet created along with the save would have
    // taken 1 and left 2 here.
    EXPECT_EQ(SaveManager::PeekNextPetId(), 1);  // no pet was made
}

TEST(SaveRecords, NewPetAndFurnitureDefaults) {
    TestWorld w;
    PetSaveData pet;
    // Default construction takes the next id from the shared counter, so creating a pet, even a
    // temporary one, has a lasting effect.
    EXPECT_EQ(pet.petId, "pet_001");
    EXPECT_EQ(pet.prefabName, "");
    EXPECT_EQ(pet.energy, 100);
    EXPECT_EQ(pet.satiety, 100);
    EXPECT_EQ(pet.position, Vec3(0, 0, 0));
    EXPECT_FALSE(pet.isBored);
    EXPECT_EQ(pet.lastBoredomTime, -1.0f);
    // Looping over pointers avoids copying the four strings and keeps one check for all the stamps
    // taken at construction.
    for (const std::string* stamp : {&pet.purchaseDate, &pet.lastEnergyUpdateTime, &pet.lastSatietyUpdateTime,
                                     &pet.lastBoredomCheckTime})
        EXPECT_EQ(*stamp, kNow);

    FoodSaveData food;
    // The joined text is empty only if all four strings are.
    EXPECT_EQ(food.foodId + food.foodType + food.configId + food.saveDataId, "");
    EXPECT_FALSE(food.isEmpty);
    EXPECT_EQ(food.tasty, 3);
    EXPECT_EQ(food.satietyRecoveryValue, 25);

    PlantSaveData plant;
    EXPECT_EQ(plant.healthLevel, 100);
    EXPECT_EQ(plant.wateringHeartCost, 3);
    EXPECT_EQ(plant.healthRecoveryValue, 25);
    EXPECT_EQ(plant.lastHealthUpdateTime, kNow);

    SpeakerSaveData speaker;
    EXPECT_EQ(speaker.currentTrackIndex, 0);
    EXPECT_EQ(speaker.pausedTime, 0.0f);
    EXPECT_FALSE(speaker.wasPlaying);

    TVSaveData tv;
    EXPECT_FALSE(tv.isOn);
    EXPECT_EQ(tv.position, Vec3());
}

TEST(SaveRecords, FurnitureConstructorsTakeFieldsInFileOrder) {
    TestWorld w;
    // Halves and whole numbers are exact in a float, so the position compares equal to the decimal
    // text in the expected JSON.
    const Vec3 at(1.5f, -2, 0);
    FoodSaveData food("furniture_1", "猫粮", "food_bowl", "slot_food", true, at, 4, 30);
    // Comparing the whole record catches two neighbouring arguments of the same type being
    // swapped, for example tasty 4 and satietyRecoveryValue 30.
    EXPECT_EQ(ToJson(food), Json::parse(R"({"foodId":"furniture_1","foodType":"猫粮","configId":"food_bowl",
        "saveDataId":"slot_food","isEmpty":true,"position":{"x":1.5,"y":-2.0,"z":0.0},"tasty":4,
        "satietyRecoveryValue":30})"));
    // The shorter constructor leaves out the slot argument, and the field then stays empty. The
    // plant, speaker and TV records below follow the same rule.
    EXPECT_EQ(FoodSaveData("f", "t", "c", false, at, 1, 2).saveDataId, "");

    // The plant constructor takes no time argument and stamps the record with the current clock:
    // 12:00:00 plus 90 seconds gives 12:01:30.
    w.clock().Advance(90);
    PlantSaveData plant("furniture_2", "plant_a", "slot_plant", 80, at, 0, 20);
    EXPECT_EQ(plant.plantId, "furniture_2");
    EXPECT_EQ(plant.saveDataId, "slot_plant");
    EXPECT_EQ(plant.healthLevel, 80);
    EXPECT_EQ(plant.wateringHeartCost, 0);
    EXPECT_EQ(plant.healthRecoveryValue, 20);
    EXPECT_EQ(plant.lastHealthUpdateTime, "2026-01-01 12:01:30");
    EXPECT_EQ(PlantSaveData("p", "c", 50, at, 0, 25).saveDataId, "");

    SpeakerSaveData speaker("furniture_3", "speaker_a", "slot_speaker", at, 2, 12.5f, true);
    EXPECT_EQ(speaker.saveDataId, "slot_speaker");
    EXPECT_EQ(speaker.currentTrackIndex, 2);
    EXPECT_EQ(speaker.pausedTime, 12.5f);
    EXPECT_TRUE(speaker.wasPlaying);
    EXPECT_EQ(SpeakerSaveData("s", "c", at, 1, 0, false).saveDataId, "");

    TVSaveData tv("furniture_4", "tv_a", "slot_tv", at, true);
    EXPECT_EQ(tv.configId, "tv_a");
    EXPECT_TRUE(tv.isOn);
    EXPECT_EQ(TVSaveData("t", "c", at, false).saveDataId, "");
}

TEST(SaveRecords, NewSaveJsonHasEveryKeyInFileOrder) {
    TestWorld w;
    SaveData save;
    // Each list gets one element, because the key checks below look at index 0 of every list.
    save.petsData.emplace_back("Pet_CatWhite");
    save.worldData.foods.emplace_back();
    save.worldData.plants.emplace_back();
    save.worldData.speakers.emplace_back();
    save.worldData.tvs.emplace_back();
    Json j = ToJson(save);

    using Names = std::vector<std::string>;
    // This order is the layout of the file. Adding, renaming or moving a field in a record means
    // changing the matching list here too.
    EXPECT_EQ(Keys(j), (Names{"playerData", "petsData", "worldData", "saveVersion", "lastSaveTime",
                              "nextFurnitureIdCounter"}));
    EXPECT_EQ(Keys(j["playerData"]),
              (Names{"heartCurrency", "playerLevel", "playTime", "dynamicIslandEnabled", "selectedDynamicIslandPetId",
                     "lockScreenWidgetEnabled", "selectedLockScreenPetId"}));
    EXPECT_EQ(Keys(j["petsData"][0]),
              (Names{"petId", "prefabName", "displayName", "introduction", "energy", "satiety", "position",
                     "purchaseDate", "isBored", "lastBoredomTime", "lastEnergyUpdateTime", "lastSatietyUpdateTime",
                     "lastBoredomCheckTime"}));
    EXPECT_EQ(Keys(j["petsData"][0]["position"]), (Names{"x", "y", "z"}));
    EXPECT_EQ(Keys(j["worldData"]), (Names{"foods", "plants", "speakers", "tvs", "currentScene"}));
    EXPECT_EQ(Keys(j["worldData"]["foods"][0]), (Names{"foodId", "foodType", "configId", "saveDataId", "isEmpty",
                                                       "position", "tasty", "satietyRecoveryValue"}));
    EXPECT_EQ(Keys(j["worldData"]["plants"][0]),
              (Names{"plantId", "configId", "saveDataId", "healthLevel", "position", "wateringHeartCost",
                     "healthRecoveryValue", "lastHealthUpdateTime"}));
    EXPECT_EQ(Keys(j["worldData"]["speakers"][0]), (Names{"speakerId", "configId", "saveDataId", "position",
                                                          "currentTrackIndex", "pausedTime", "wasPlaying"}));
    EXPECT_EQ(Keys(j["worldData"]["tvs"][0]), (Names{"tvId", "configId", "saveDataId", "position", "isOn"}));
}

TEST(SaveRecords, UntouchedNewSaveText) {
    TestWorld w;
    Json j = ToJson(SaveData());
    EXPECT_EQ(j, Json::parse(R"({
        "playerData": {"heartCurrency": 0, "playerLevel": 1, "playTime": 0.0, "dynamicIslandEnabled": true,
                       "selectedDynamicIslandPetId": "", "lockScreenWidgetEnabled": false,
                       "selectedLockScreenPetId": ""},
        "petsData": [],
        "worldData": {"foods": [], "plants": [], "speakers": [], "tvs": [], "currentScene": "Gameplay"},
        "saveVersion": 1, "lastSaveTime": "2026-01-01 12:00:00", "nextFurnitureIdCounter": 1})"));
    // Empty strings are strings, never null, and the text is pretty-printed.
    std::string text = SaveDataToText(SaveData());
    // Searches the text itself, because the key has to appear with a pair of quotes as its value.
    EXPECT_NE(text.find("\"selectedLockScreenPetId\": \"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\n"), std::string::npos);
}

TEST(SaveRecords, ReadKeepsStoredValuesDropsUnknownKeysAndDefaultsMissingOnes) {
    TestWorld w;
    // The input mixes several situations. favouriteColour, weather and extra are unknown
    // everywhere, while pausedTime is a speaker's key placed in a pet. The first pet has no
    // satiety and no z, the second has little more than an id, and the world has no currentScene.
    const char* text = R"({
        "playerData": {"heartCurrency": -5, "selectedDynamicIslandPetId": "", "favouriteColour": "blue"},
        "petsData": [{"petId": "pet_003", "displayName": "小白", "energy": 40, "position": {"x": 1, "y": 2.5},
                      "pausedTime": 3, "lastEnergyUpdateTime": ""},
                     {"petId": "pet_010", "prefabName": "Pet_Dog"}],
        "worldData": {"speakers": [{"speakerId": "furniture_2", "pausedTime": 0.1}], "weather": "rain"},
        "saveVersion": 1,
        "extra": {"nested": true}
    })";
    SaveData save;
    ASSERT_EQ(ParseSaveData(text, save), SaveParse::Ok);

    EXPECT_EQ(save.playerData.heartCurrency, -5);  // stored as is; the wallet clamps
    EXPECT_EQ(save.playerData.playerLevel, 1);
    EXPECT_EQ(save.nextFurnitureIdCounter, 1);     // missing key
    // An ASSERT, since the next line takes a reference to the first pet.
    ASSERT_EQ(save.petsData.size(), 2u);
    const PetSaveData& tom = save.petsData[0];
    EXPECT_EQ(tom.petId, "pet_003");
    EXPECT_EQ(tom.displayName, "小白");
    EXPECT_EQ(tom.energy, 40);
    EXPECT_EQ(tom.satiety, 100);
    // Defaults also apply inside a nested object: x and y come from the text, and the missing z
    // becomes 0.
    EXPECT_EQ(tom.position, Vec3(1, 2.5f, 0));
    EXPECT_EQ(tom.lastEnergyUpdateTime, "");  // an empty string stays empty, not "absent"
    // The key is absent here, so the field gets the current clock, unlike the empty string kept
    // just above.
    EXPECT_EQ(tom.lastSatietyUpdateTime, kNow);
    // The stored 0.1 has to end up as the float nearest to it, which is what 0.1f is.
    EXPECT_EQ(save.worldData.speakers.at(0).pausedTime, 0.1f);
    EXPECT_EQ(save.worldData.currentScene, "Gameplay");
    // Both pets were read with their own ids. Had reading taken ids for them from the counter, the
    // next one would no longer be 1.
    EXPECT_EQ(SaveManager::PeekNextPetId(), 1);  // reading made no new pets

    std::string rewritten = SaveDataToText(save);
    // Looking for "nested" as well shows that the content of an unknown object disappears along
    // with its key.
    for (const char* gone : {"favouriteColour", "weather", "extra", "nested"})
        EXPECT_EQ(rewritten.find(gone), std::string::npos) << gone;
    SaveData again;
    ASSERT_EQ(ParseSaveData(rewritten, again), SaveParse::Ok);
    // Reading the rewritten text gives the same record again, so nothing that was kept or
    // defaulted changes on a second pass.
    EXPECT_EQ(ToJson(again), ToJson(save));
}

TEST(SaveRecords, ParseResults) {
    TestWorld w;
    SaveData save;
    // A value other than the default of 1, so that the later checks can tell an untouched record
    // from one that was reset.
    save.nextFurnitureIdCounter = 7;
    std::string error;
    // The error text is optional: this call asks for it, and the calls below leave the argument
    // out.
    EXPECT_EQ(ParseSaveData("not json {", save, &error), SaveParse::NotJson);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ParseSaveData("", save), SaveParse::NotJson);
    // These texts are valid JSON, but their root is not an object, which is reported separately
    // from text that does not parse at all.
    for (const char* noRecord : {"null", "[]", "42", "\"text\""})
        EXPECT_EQ(ParseSaveData(noRecord, save), SaveParse::NoRecord) << noRecord;
    EXPECT_EQ(save.nextFurnitureIdCounter, 7);  // untouched by failed reads
    // An empty object is a valid save in which every key is missing. It replaces the whole record,
    // so the counter falls from 7 to its default of 1.
    EXPECT_EQ(ParseSaveData("{}", save), SaveParse::Ok);
    EXPECT_EQ(save.nextFurnitureIdCounter, 1);
}

}  // namespace
