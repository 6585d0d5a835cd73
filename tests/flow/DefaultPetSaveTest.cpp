// A fresh room makes its first pet itself; that pet reaches save.json only with its name and introduction,
// whenever the run ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveManager.h"
#include "tests/flow/RoomRun.h"

namespace pomelu::test {
namespace {

// No pets yet, or the default pet as it is meant to be.
::testing::AssertionResult NoPetOrNamed(const Json& save) {
    if (!save.is_object()) return ::testing::AssertionSuccess();  // nothing written yet
    const Json& pets = save["petsData"];
    if (pets.empty()) return ::testing::AssertionSuccess();
    if (pets.size() == 1 && pets[0]["displayName"] == "小可爱" && pets[0]["introduction"] == "你的第一只宠物！")
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << pets.dump();
}

// Every state the file passes through while the fresh room starts, and in the seconds after.
TEST(DefaultPetSave, EveryWriteOfAFreshRoomHoldsNoPetOrTheNamedOne) {
    RoomFixture room;
    std::vector<Json> states;
    SaveManager* saves = SaveManager::Instance();
    Connection afterWrite = saves->OnSaveOperation.Connect([&](bool) { states.push_back(ReadSaveFile(room)); });
    ASSERT_TRUE(StartRoom(room)->IsInitialized()) << LogText(room);
    room.w.RunFor(2.0);
    afterWrite.Disconnect();
    ASSERT_FALSE(states.empty());
    for (size_t i = 0; i < states.size(); ++i) EXPECT_TRUE(NoPetOrNamed(states[i])) << "after write " << i;
    EXPECT_EQ(states.back()["petsData"].size(), 1u);
}

// The window closed at any frame of the first second: the next start must not find a nameless pet (it
// would keep that name for good).
TEST(DefaultPetSave, QuittingAtAnyFrameOfAFreshRoomNeverKeepsANamelessPet) {
    for (int frames = 0; frames <= 60; frames += 4) {
        SCOPED_TRACE(frames);
        RoomFixture room;
        InstallSceneLoader(room.w.engine());
        room.w.engine().scenes().LoadScene("Gameplay");
        room.w.Step(1.0f / 60, frames);
        room.w.engine().Quit();
        EXPECT_TRUE(NoPetOrNamed(ReadSaveFile(room)));
    }
}

}  // namespace
}  // namespace pomelu::test
