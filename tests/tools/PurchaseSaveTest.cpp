// A purchase reaches save.json whole or not at all: what a kill, a quit or a failed write at any moment
// of buying a pet leaves behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <vector>

#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "tests/tools/PanelRoom.h"
#include "tools/HeartShopController.h"

namespace pomelu::test {
namespace {

struct PurchaseRoom : PanelRoom {
    PurchaseRoom() : PanelRoom(3, 80) {}
    HeartShopController* shop() { return HeartShopController::Instance(); }
    // Opens the shop (unless open), taps the dog's entry (60 hearts) and confirms; returns once the
    // purchase ended.
    void BuyTheDog() {
        if (!shop()->IsShopOpen()) {
            Tap("BottomPanel/HeartShopButton");
            Run(0.4);
        }
        Tap("HeartShop/Panel/Scroll/Content/dog_001");
        Run(0.4);
        Tap("HeartShop/ConfirmDialog/ConfirmButton");
        for (int i = 0; i < 240 && shop()->IsPurchasing(); ++i) w.Step();
    }
};

const Json* PetIn(const Json& save, const std::string& id) {
    for (const Json& p : save["petsData"])
        if (p["petId"] == id) return &p;
    return nullptr;
}

// The file holds the state before the purchase, or the whole purchase: the dog with its catalogue name,
// introduction and (when `fresh`, right after buying) its starting needs, and its price paid.
::testing::AssertionResult OldOrWhole(const Json& save, bool fresh = true) {
    if (!save.is_object()) return ::testing::AssertionFailure() << "no readable save";
    const int hearts = save["playerData"]["heartCurrency"].get<int>();
    const size_t pets = save["petsData"].size();
    if (hearts == 80 && pets == 3) return ::testing::AssertionSuccess();
    const Json* dog = PetIn(save, "pet_004");
    if (hearts == 20 && pets == 4 && dog && (*dog)["prefabName"] == "Pet_Dog" && (*dog)["displayName"] == "小狗狗" &&
        (*dog)["introduction"] == "一只忠诚的小狗狗" && (!fresh || ((*dog)["energy"] == 85 && (*dog)["satiety"] == 75)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "half a purchase: " << hearts << " hearts, " << pets << " pets"
                                         << (dog ? ", the new pet " + dog->dump() : std::string());
}

// A purchase is a change of value: one durable write carries it, and nothing writes it again.
TEST(PurchaseSave, APurchaseIsOneDurableWrite) {
    PurchaseRoom room;
    ASSERT_TRUE(room.init && room.init->IsInitialized()) << LogText(room);
    SaveManager* saves = SaveManager::Instance();
    const int64_t before = saves->blockingWrites();
    room.BuyTheDog();
    EXPECT_EQ(room.ToastText(), "成功购买小狗狗！");
    EXPECT_EQ(saves->blockingWrites(), before + 1);
    EXPECT_TRUE(saves->LastWriteDurable());
}

// A kill lands between two file steps: what it leaves is the file as the last finished write left it.
// So every state the file passes through while buying (and in the seconds after) is checked.
TEST(PurchaseSave, AKillAtAnyMomentOfAPurchaseLeavesTheOldStateOrTheWholePurchase) {
    PurchaseRoom room;
    ASSERT_TRUE(room.init && room.init->IsInitialized()) << LogText(room);
    std::vector<Json> states{ReadSaveFile(room)};
    SaveManager* saves = SaveManager::Instance();
    Connection afterWrite = saves->OnSaveOperation.Connect([&](bool) { states.push_back(ReadSaveFile(room)); });

    room.BuyTheDog();
    EXPECT_EQ(room.ToastText(), "成功购买小狗狗！");
    room.Run(3.0);  // the writes that follow (positions, the registry's notifications)
    afterWrite.Disconnect();

    ASSERT_GT(states.size(), 1u);
    bool bought = false;
    for (size_t i = 0; i < states.size(); ++i) {
        // The first state with the dog is the purchase's own write; later ones may have drained its needs.
        EXPECT_TRUE(OldOrWhole(states[i], !bought)) << "after write " << i;
        bought = bought || states[i]["petsData"].size() == 4;
    }
    EXPECT_TRUE(bought);
    EXPECT_EQ(states.back()["playerData"]["heartCurrency"], 20);
}

// Quitting during or right after the purchase (the confirm tap, then the window closed within the
// second): the quit's own write must not catch the pet half made.
TEST(PurchaseSave, QuittingAnyFrameAfterTheConfirmTapKeepsTheOldStateOrTheWholePurchase) {
    for (int frames : {0, 1, 2, 3, 5, 10, 30, 60}) {
        SCOPED_TRACE(frames);
        PurchaseRoom room;
        room.Tap("BottomPanel/HeartShopButton");
        room.Run(0.4);
        room.Tap("HeartShop/Panel/Scroll/Content/dog_001");
        room.Run(0.4);
        room.Tap("HeartShop/ConfirmDialog/ConfirmButton");
        room.w.Step(1.0f / 60, frames);
        room.w.engine().Quit();
        EXPECT_TRUE(OldOrWhole(ReadSaveFile(room), frames <= 10));  // a second on, the needs may have run down
    }
}

// The write that would make the purchase durable fails: nothing of it stays, in memory or on disk,
// and the player is told.
TEST(PurchaseSave, AFailedWriteTakesThePurchaseBack) {
    PurchaseRoom room;
    const Json before = ReadSaveFile(room);
    SaveManager::Instance()->lockWaitSeconds = 0;
    int lock = ::open((room.w.dataDir() / "save.json.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);  // another writer holds the save

    room.BuyTheDog();

    EXPECT_EQ(room.wallet()->HeartCurrency(), 80);
    EXPECT_EQ(room.SavedPetCount(), 3);
    EXPECT_EQ(SaveManager::Instance()->GetCurrentSaveData()->playerData.heartCurrency, 80);
    EXPECT_EQ(room.Pet("pet_004"), nullptr);
    EXPECT_EQ(PetSpawner::Instance()->GetAllSpawnedPets().size(), 3u);
    EXPECT_EQ(GameDataManager::Instance()->GetAllActivePets().size(), 3u);
    EXPECT_EQ(room.Get<Text>("HeartCounter/Count")->text, "80");
    EXPECT_EQ(room.ToastText().rfind("存档保存失败", 0), 0u) << room.ToastText();
    EXPECT_FALSE(room.Find("HeartShop/ConfirmDialog")->activeSelf() && room.shop()->IsPurchasing());
    EXPECT_EQ(ReadSaveFile(room)["petsData"].size(), before["petsData"].size());

    // The writer lets go; the next write (quitting) keeps the old state, not the purchase.
    ::close(lock);
    room.w.engine().Quit();
    Json file = ReadSaveFile(room);
    EXPECT_EQ(file["playerData"]["heartCurrency"], 80);
    EXPECT_EQ(file["petsData"].size(), 3u);
}

// The same failure when the save manager has already shown its notice this run: the player still learns
// that the purchase was not kept.
TEST(PurchaseSave, ASecondFailedWriteStillSaysSo) {
    PurchaseRoom room;
    SaveManager::Instance()->lockWaitSeconds = 0;
    int lock = ::open((room.w.dataDir() / "save.json.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    room.BuyTheDog();
    room.Run(3.5);  // the first toast goes
    room.BuyTheDog();
    EXPECT_EQ(room.ToastText().rfind("存档保存失败", 0), 0u) << room.ToastText();
    EXPECT_EQ(room.wallet()->HeartCurrency(), 80);
    EXPECT_EQ(room.SavedPetCount(), 3);
    ::close(lock);
}

}  // namespace
}  // namespace pomelu::test
