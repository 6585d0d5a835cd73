#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameInitializer.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "tests/flow/RoomRun.h"

namespace pomelu::test {
namespace {

// An initialiser in a bare room, with its two callbacks journaled.
struct BareRoom : RoomFixture {
    GameInitializer* init = nullptr;
    int completed = 0;
    std::vector<std::string> failures;
    explicit BareRoom(bool withWallet) {
        if (withWallet) w.Create("PlayerManager")->AddComponent<PlayerManager>();
        init = w.Create("GameInitializer")->AddComponent<GameInitializer>();
        init->autoInitializeOnStart = false;
        init->defaultFurnitureConfig = "Data/DefaultFurnitureConfig";
        init->OnInitializationComplete.Connect([this] { ++completed; });
        init->OnInitializationFailed.Connect([this](const std::string& e) { failures.push_back(e); });
    }
};

TEST(RoomStartupFailure, MissingWalletStopsTheSequence) {
    BareRoom room(/*withWallet=*/false);
    room.init->ManualInitialize();
    room.w.Step(1.0f / 60, 30);
    EXPECT_FALSE(room.init->IsInitialized());
    EXPECT_TRUE(room.w.log().Contains("游戏初始化失败: PlayerManager初始化失败")) << LogText(room);
    EXPECT_EQ(room.completed, 0);
    EXPECT_TRUE(room.failures.empty());
}

TEST(RoomStartupFailure, SaveManagerGoneDuringTheLoadReportsTheFailedLoad) {
    BareRoom room(/*withWallet=*/true);
    SaveManager* saves = SaveManager::Instance();
    room.init->ManualInitialize();  // checks the managers now, starts the load on the next frame
    room.w.Step();
    ASSERT_FALSE(room.w.log().Contains("初始化失败"));
    Destroy(saves->gameObject());  // gone before the load hands its result over
    room.w.Step(1.0f / 60, 30);

    EXPECT_FALSE(room.init->IsInitialized());
    EXPECT_EQ(room.failures, std::vector<std::string>{"加载存档失败"}) << LogText(room);
    EXPECT_TRUE(room.w.log().Contains("游戏初始化失败: 加载存档失败"));
    EXPECT_EQ(room.completed, 0);
    // Auto-save had not been switched off yet, so nothing is left muted.
    EXPECT_TRUE(GameDataManager::Instance()->IsAutoSaveEnabled());
}

TEST(RoomStartupFailure, ManualInitializeRunsOnceAndAfterwardsDoesNothing) {
    BareRoom room(/*withWallet=*/true);
    room.init->createDefaultPetIfEmpty = false;
    room.init->ManualInitialize();
    for (int i = 0; i < 300 && !room.init->IsInitialized(); ++i) room.w.Step();
    ASSERT_TRUE(room.init->IsInitialized()) << LogText(room);
    room.init->ManualInitialize();
    room.w.Step(1.0f / 60, 30);
    EXPECT_EQ(room.completed, 1);
    EXPECT_TRUE(room.failures.empty());
}

}  // namespace
}  // namespace pomelu::test
