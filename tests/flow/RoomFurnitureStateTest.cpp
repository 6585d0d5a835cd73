#include <gtest/gtest.h>

#include "furniture/PlantController.h"
#include "furniture/SpeakerController.h"
#include "furniture/TVController.h"
#include "tests/flow/RoomRun.h"

namespace pomelu::test {
namespace {

// The speaker and TV keep their state across a restart: the quit write carries the live pieces.
TEST(RoomFurnitureState, SpeakerAndTVStateReachTheSaveOnQuit) {
    RoomFixture room;
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    auto* speaker = room.w.engine().scenes().FindObjectOfType<SpeakerController>();
    auto* tv = room.w.engine().scenes().FindObjectOfType<TVController>();
    ASSERT_NE(speaker, nullptr) << LogText(room);
    ASSERT_NE(tv, nullptr) << LogText(room);
    speaker->PlayMusic();
    tv->TurnOn();
    room.w.RunFor(1.0);

    room.w.engine().Quit();

    Json file = ReadSaveFile(room);
    ASSERT_EQ(file["worldData"]["speakers"].size(), 1u) << file.dump(2);
    EXPECT_EQ(file["worldData"]["speakers"][0]["wasPlaying"], true);
    ASSERT_EQ(file["worldData"]["tvs"].size(), 1u);
    EXPECT_EQ(file["worldData"]["tvs"][0]["isOn"], true);
    // Ids and slots survive the rewrite, so the next start does not add the default pieces again.
    EXPECT_FALSE(file["worldData"]["tvs"][0]["tvId"].get<std::string>().empty());
    EXPECT_FALSE(file["worldData"]["speakers"][0]["saveDataId"].get<std::string>().empty());
}

}  // namespace
}  // namespace pomelu::test
