// Saved furniture records that cannot be spawned, and ids of older saves: nothing vanishes, nothing
// collides.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "tests/flow/RoomRun.h"

namespace pomelu::test {
namespace {

// Records with an empty or unknown key stay in their list, untouched, next to the live pieces'
// records after a sync. Before, the sync replaced the list with the live records only.
TEST(RoomRecords, UnspawnableFurnitureRecordsSurviveASync) {
    const struct {
        const char* list;
        const char* idKey;
    } kinds[] = {{"plants", "plantId"}, {"foods", "foodId"}, {"speakers", "speakerId"}, {"tvs", "tvId"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.list);
        RoomFixture room;
        SaveData save;
        save.nextFurnitureIdCounter = 50;
        auto& w = save.worldData;
        const std::string list = kind.list;
        for (const char* key : {"", "NoSuchThing"}) {
            const std::string id = std::string("lost_") + (*key ? key : "empty");
            if (list == "plants") w.plants.emplace_back(id, key, "", 70, Vec3{1, 1, 0}, 0, 25);
            if (list == "foods") w.foods.emplace_back(id, "猫粮", key, "", true, Vec3{1, 1, 0}, 3, 25);
            if (list == "speakers") w.speakers.emplace_back(id, key, "", Vec3{1, 1, 0}, 2, 0.5f, true);
            if (list == "tvs") w.tvs.emplace_back(id, key, "", Vec3{1, 1, 0}, true);
        }
        WriteSaveFile(room, save);
        const Json before = ReadSaveFile(room)["worldData"][kind.list];
        ASSERT_EQ(before.size(), 2u);

        ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
        GameDataManager::Instance()->ForceSyncData();
        const Json after = ReadSaveFile(room)["worldData"][kind.list];
        ASSERT_GT(after.size(), 2u) << after.dump(1);  // the default pieces are live too
        int kept = 0;
        for (const auto& record : after)
            for (const auto& original : before)
                if (record == original) ++kept;
        EXPECT_EQ(kept, 2) << after.dump(1);
        EXPECT_EQ(after[after.size() - 1][kind.idKey], before[1][kind.idKey]);  // after the live ones
    }
}

// An older save without the counter: the default furnishing must not reuse an id that a saved piece
// holds. Before, its first default piece got the id of the saved bowl.
TEST(RoomRecords, DefaultFurnishingSkipsIdsInUse) {
    RoomFixture room;
    {
        std::ofstream out(room.w.dataDir() / "save.json");
        out << R"({"petsData": [], "worldData": {"foods": [{"foodId": "furniture_1", "configId": "FoodBowl_Basic",
                  "saveDataId": "default_food_1", "position": {"x": -3, "y": -2.5, "z": 0}}],
                  "plants": [{"plantId": "furniture_3", "configId": "Plant_Basic", "saveDataId": "",
                  "position": {"x": 4, "y": 1.5, "z": 0}}]}})";
    }
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    const Json world = ReadSaveFile(room)["worldData"];
    std::multiset<std::string> ids;
    for (const auto& [list, key] : {std::pair{"foods", "foodId"}, {"plants", "plantId"}, {"speakers", "speakerId"},
                                   {"tvs", "tvId"}})
        for (const auto& r : world[list]) ids.insert(r[key].get<std::string>());
    EXPECT_GT(ids.size(), 2u);
    for (const auto& id : ids) EXPECT_EQ(ids.count(id), 1u) << id << "\n" << world.dump(1);
}

}  // namespace
}  // namespace pomelu::test
