#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/FurnitureSaveSource.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "pets/PetController2D.h"
#include "platform/core/Transform.h"
#include "platform/data/Json.h"
#include "tests/persistence/SaveTestSupport.h"
#include "tests/support/Services.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

// A stand-in food bowl reporting its record the way furniture does.
class TestBowl : public Component {
public:
    POMELU_COMPONENT(TestBowl)
    FoodSaveData record;
    void Awake() override {
        reg_ = FurnitureSaveSources::Get().AddFood(this, [this] { return record; });
    }

private:
    FurnitureSaveRegistration reg_;
};

struct Room {
    TestWorld& w;
    SaveManager* saves;
    GameDataManager* registry;
    std::unique_ptr<SaveEvents> events;

    explicit Room(TestWorld& world, std::vector<std::string> petIds = {"pet_001"}) : w(world) {
        std::tie(saves, registry) = MakeServices<SaveManager, GameDataManager>(w);
        saves->lockWaitSeconds = 0;
        SaveData save;
        for (auto& id : petIds) {
            PetSaveData pet;
            pet.petId = id;
            save.petsData.push_back(pet);
        }
        saves->SetCurrentSaveData(save);
        events = std::make_unique<SaveEvents>(*saves);
    }
    SaveData& save() { return *saves->GetCurrentSaveData(); }
    // Files written: blocking writes at once, asynchronous ones when they start.
    size_t writes() const { return static_cast<size_t>(saves->blockingWrites() + saves->asyncWritesStarted()); }

    PetController2D* AddPet(const std::string& id, Vec3 at = {}) {
        GameObject* g = w.Create("Pet_" + id);
        g->transform().SetPosition(at);
        auto* pet = g->AddComponent<PetController2D>();
        pet->energyDecreaseValue = pet->satietyDecreaseValue = 0;  // needs stand still: only the test moves things
        pet->petId = id;
        registry->RegisterPet(id, pet);
        return pet;
    }
    TestBowl* AddBowl(const std::string& id, bool empty) {
        auto* bowl = w.Create("Bowl")->AddComponent<TestBowl>();
        bowl->record.foodId = id;
        bowl->record.isEmpty = empty;
        return bowl;
    }
};

TEST(Registry, RegisterReplaceAndForgetPets) {
    TestWorld w;
    Room room(w);
    room.registry->RegisterPet("", nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "注册宠物失败：petId为空或petController为null"));
    PetController2D* first = room.AddPet("pet_001");
    PetController2D* second = room.AddPet("pet_001");
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "宠物ID已存在: pet_001，将覆盖旧的引用"));
    EXPECT_EQ(room.registry->GetActivePet("pet_001"), second);
    EXPECT_NE(first, second);

    room.AddPet("pet_002");
    Destroy(room.registry->GetActivePet("pet_002")->gameObject());
    w.Step();
    auto all = room.registry->GetAllActivePets();
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all["pet_002"], nullptr);  // destroyed pets read as none
    room.registry->SyncToSave(true);    // and are skipped silently
    EXPECT_FALSE(w.log().Contains("pet_002"));

    room.registry->UnregisterPet("pet_001");
    EXPECT_EQ(room.registry->GetActivePet("pet_001"), nullptr);
    room.registry->ClearAllPets();
    EXPECT_TRUE(room.registry->GetAllActivePets().empty());
}

TEST(Registry, SyncCopiesPetsHeartsAndLiveFurniture) {
    TestWorld w;
    Room room(w, {"pet_001", "pet_002"});
    room.save().worldData.plants.emplace_back("furniture_1", "Plant", 50, Vec3(), 0, 25);
    room.save().worldData.foods.emplace_back("old", "", "", false, Vec3(), 3, 25);
    auto* wallet = w.Create("PlayerManager")->AddComponent<PlayerManager>();
    PetController2D* pet = room.AddPet("pet_001", {1.5f, -2, 0});
    room.AddPet("pet_404");
    room.AddBowl("furniture_7", true);
    w.Step();
    room.registry->SetAutoSaveEnabled(false);
    wallet->SetHeartCurrencyDirect(11);
    pet->SetPetDisplayName("小白");
    pet->SetPetIntroduction("爱睡觉");
    pet->SetPurchaseDate(*DateTime::ParseStamp("2025-12-24 08:00:00"));
    pet->SetEnergy(40);

    const size_t before = room.writes();
    room.registry->SyncToSave(true);
    EXPECT_EQ(room.writes(), before + 1);
    const SaveData& s = room.save();
    EXPECT_EQ(s.playerData.heartCurrency, 11);
    const PetSaveData& r = s.petsData[0];
    EXPECT_EQ(r.displayName, "小白");
    EXPECT_EQ(r.introduction, "爱睡觉");
    EXPECT_EQ(r.energy, 40);
    EXPECT_EQ(r.position, Vec3(1.5f, -2, 0));
    EXPECT_EQ(r.purchaseDate, "2025-12-24 08:00:00");
    EXPECT_EQ(r.lastEnergyUpdateTime, "");  // unset stamps stay empty rather than year 1
    EXPECT_EQ(s.petsData[1].displayName, "");  // not live: untouched
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "未找到宠物 pet_404 的存档数据"));
    ASSERT_EQ(s.worldData.foods.size(), 1u);  // rebuilt from the live bowl
    EXPECT_EQ(s.worldData.foods[0].foodId, "furniture_7");
    ASSERT_EQ(s.worldData.plants.size(), 1u);  // no live plant: the saved list stays
    EXPECT_EQ(s.worldData.plants[0].healthLevel, 50);

    // The file says the same.
    SaveData onDisk;
    ASSERT_EQ(ParseSaveData(ReadBytes(SaveFilePath(w)), onDisk), SaveParse::Ok);
    EXPECT_EQ(onDisk.petsData[0].displayName, "小白");
    EXPECT_EQ(onDisk.worldData.plants.size(), 1u);
}

TEST(Registry, TickWritesCarryMovesOfMoreThanATenthEveryFiveSeconds) {
    TestWorld w;
    Room room(w);
    PetController2D* pet = room.AddPet("pet_001", {2, 2, 0});
    room.save().petsData[0].position = {2, 2, 0};
    w.RunFor(5.05);
    EXPECT_EQ(room.writes(), 0u);  // standing still

    pet->transform().SetPosition({2.05f, 2, 0});
    w.RunFor(5);
    EXPECT_EQ(room.writes(), 0u);
    EXPECT_EQ(room.save().petsData[0].position, Vec3(2, 2, 0));

    pet->transform().SetPosition({2.2f, 2, 0});
    w.RunFor(4);
    EXPECT_EQ(room.writes(), 0u);  // not before the five seconds are up
    w.RunFor(1.05);
    EXPECT_EQ(room.writes(), 1u);
    EXPECT_EQ(room.save().petsData[0].position, Vec3(2.2f, 2, 0));

    room.registry->SetAutoSaveEnabled(false);
    const float timer = room.registry->positionSaveTimer();
    pet->transform().SetPosition({5, 5, 0});
    w.RunFor(6);
    EXPECT_EQ(room.writes(), 1u);
    EXPECT_EQ(room.registry->positionSaveTimer(), timer);  // timers stand still while auto-save is off
}

TEST(Registry, FoodTimerWritesWhenBowlsChange) {
    TestWorld w;
    Room room(w);
    room.registry->foodSaveInterval = 1;
    w.RunFor(1.05);
    EXPECT_EQ(room.writes(), 0u);  // no bowl in the room

    TestBowl* bowl = room.AddBowl("furniture_1", false);
    w.RunFor(1.05);
    EXPECT_EQ(room.writes(), 1u);  // a bowl the save does not know
    EXPECT_TRUE(w.log().Contains("[食物保存] 定时保存了 1 个食物的状态"));
    w.RunFor(1.05);
    EXPECT_EQ(room.writes(), 1u);

    bowl->record.position = {3, 3, 0};  // moving alone is no reason
    w.RunFor(1.05);
    EXPECT_EQ(room.writes(), 1u);
    bowl->record.isEmpty = true;
    w.RunFor(1.05);
    EXPECT_EQ(room.writes(), 2u);
    EXPECT_TRUE(room.save().worldData.foods.at(0).isEmpty);
}

TEST(Registry, HeartChangesWriteAtOnceInEveryRoomVisit) {
    TestWorld w;
    w.engine().scenes().RegisterScene("Gameplay", [](Scene& s) {
        s.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    });
    Room room(w);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        w.engine().scenes().LoadScene("Gameplay");
        w.Step(1.0f / 60, 2);
        PlayerManager* wallet = PlayerManager::Instance();
        ASSERT_NE(wallet, nullptr);
        size_t before = room.writes();
        wallet->AddHeartCurrency(5);
        EXPECT_EQ(room.writes(), before + 1);  // blocking, before AddHeartCurrency returned
        EXPECT_EQ(ParseJson(ReadBytes(SaveFilePath(w)))->at("playerData")["heartCurrency"], wallet->HeartCurrency());
        ASSERT_TRUE(wallet->SpendHeartCurrency(1));
        EXPECT_EQ(room.writes(), before + 2);
    }
    room.registry->SetAutoSaveEnabled(false);
    const size_t before = room.writes();
    PlayerManager::Instance()->AddHeartCurrency(1);
    EXPECT_EQ(room.writes(), before);
}

// The wallet owns the hearts; whichever of it and the registry a scene makes first, every change of
// hearts reaches the file at once, as the wallet holds them, and the save never writes back into it.
TEST(Registry, TheWalletsHeartsReachTheFileWhicheverServiceCameFirst) {
    for (const bool walletFirst : {true, false}) {
        SCOPED_TRACE(walletFirst ? "wallet first" : "registry first");
        TestWorld w;
        SaveManager* saves = nullptr;
        GameDataManager* registry = nullptr;
        PlayerManager* wallet = nullptr;
        if (walletFirst) std::tie(saves, wallet, registry) = MakeServices<SaveManager, PlayerManager, GameDataManager>(w);
        else std::tie(saves, registry, wallet) = MakeServices<SaveManager, GameDataManager, PlayerManager>(w);
        saves->SetCurrentSaveData(SaveData());
        w.Step();
        wallet->AddHeartCurrency(7);
        ASSERT_TRUE(saves->HasSaveFile());
        EXPECT_EQ(ParseJson(ReadBytes(SaveFilePath(w)))->at("playerData")["heartCurrency"], 7);

        saves->GetCurrentSaveData()->playerData.heartCurrency = 99;  // a stray edit of the snapshot
        registry->ForceSyncData();
        EXPECT_EQ(wallet->HeartCurrency(), 7);
        EXPECT_EQ(saves->GetCurrentSaveData()->playerData.heartCurrency, 7);  // gathered again from the owner
    }
}

TEST(Registry, NeedTicksMarkTheSaveDirtyAndChangesOfValueWriteDurablyAtOnce) {
    TestWorld w;
    Room room(w);
    int changed = 0, petSynced = 0;
    room.registry->OnDataChanged.Connect([&] { ++changed; });
    room.registry->OnPetDataSynced.Connect([&] { ++petSynced; });
    PetController2D* pet = room.AddPet("pet_001");
    w.Step();

    pet->SetSatiety(30);  // a tick: no copy, no write yet
    pet->SetSatiety(29);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(petSynced, 2);
    EXPECT_TRUE(room.registry->TicksPending());
    EXPECT_EQ(room.save().petsData[0].satiety, 100);
    w.RunFor(4.9);
    EXPECT_EQ(room.writes(), 0u);
    w.RunFor(0.2);
    EXPECT_EQ(room.writes(), 1u);  // gathered once for the tick write
    EXPECT_FALSE(room.registry->TicksPending());
    EXPECT_EQ(room.save().petsData[0].satiety, 29);
    w.RunFor(1.1);  // its result comes one write interval later
    EXPECT_FALSE(room.saves->LastWriteDurable());

    // Changes of value: blocking and durable, with everything gathered.
    struct Case {
        const char* what;
        void (GameDataManager::*notify)();
    };
    const Case cases[] = {{"food", &GameDataManager::OnFoodDataChanged},
                          {"plant", &GameDataManager::OnPlantDataChanged},
                          {"speaker or TV", &GameDataManager::OnFurnitureDataChanged},
                          {"pet added, removed or edited", &GameDataManager::OnPetDataChanged}};
    int satiety = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pet->SetSatiety(--satiety);
        const size_t before = room.writes();
        (room.registry->*c.notify)();
        EXPECT_EQ(room.writes(), before + 1);
        EXPECT_TRUE(room.saves->LastWriteDurable());
        EXPECT_FALSE(room.registry->TicksPending());
        SaveData onDisk;
        ASSERT_EQ(ParseSaveData(ReadBytes(SaveFilePath(w)), onDisk), SaveParse::Ok);
        EXPECT_EQ(onDisk.petsData[0].satiety, satiety);
    }

    room.registry->SetAutoSaveEnabled(false);
    const size_t before = room.writes();
    room.registry->OnFoodDataChanged();
    pet->SetSatiety(5);
    w.RunFor(6);
    EXPECT_EQ(room.writes(), before);
}

// The power-cut model of the atomic write: every write's file is complete, and a cut returns the
// newest one, or the one before it when the newest skipped the folder sync. Whatever a cut returns
// holds every change of value made so far, and lags the newest write by at most one tick interval.
TEST(Registry, APowerCutAfterATickWriteLosesNoChangeOfValue) {
    TestWorld w;
    Room room(w, {"pet_001", "pet_002"});
    auto* wallet = w.Create("PlayerManager")->AddComponent<PlayerManager>();
    for (const char* id : {"pet_001", "pet_002"}) {
        PetController2D* pet = room.AddPet(id, {1, 1, 0});
        pet->energyDecreaseValue = pet->satietyDecreaseValue = 1;  // awake and hungry: a tick every second
    }
    TestBowl* bowl = room.AddBowl("furniture_1", false);
    w.Step();

    struct Landed {
        double at;
        bool durable;
        SaveData save;
    };
    std::vector<Landed> disk;
    int hearts = wallet->HeartCurrency();
    bool bowlEmpty = false;
    int valueChanges = 0;
    const double dt = 1.0 / 60;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const double now = frame * dt;
        const bool settled = !room.saves->AsyncWriteInFlight() && !room.saves->AsyncWritePending();
        // Changes of value at uneven moments between tick writes.
        if (settled && frame % 97 == 13) {
            if (frame % 3 == 0) {
                bowlEmpty = !bowlEmpty;
                bowl->record.isEmpty = bowlEmpty;
                room.registry->OnFoodDataChanged();
            } else {
                wallet->AddHeartCurrency(frame % 2 ? 2 : -1);
                hearts = wallet->HeartCurrency();
            }
            ++valueChanges;
        }
        w.Step();
        if (room.saves->AsyncWriteInFlight()) continue;
        SaveData onDisk;
        const std::string text = ReadBytes(SaveFilePath(w));
        if (text.empty()) continue;
        ASSERT_EQ(ParseSaveData(text, onDisk), SaveParse::Ok);
        if (disk.empty() || SaveDataToText(disk.back().save) != SaveDataToText(onDisk))
            disk.push_back({now, room.saves->LastWriteDurable(), onDisk});
        disk.back().durable = room.saves->LastWriteDurable();

        // What a cut now could leave.
        std::vector<const Landed*> left{&disk.back()};
        if (!disk.back().durable && disk.size() > 1) left.push_back(&disk[disk.size() - 2]);
        for (const Landed* file : left) {
            SCOPED_TRACE(testing::Message() << "cut at " << now << " s, file of " << file->at << " s");
            EXPECT_EQ(file->save.playerData.heartCurrency, hearts);
            ASSERT_EQ(file->save.worldData.foods.size(), 1u);
            EXPECT_EQ(file->save.worldData.foods[0].isEmpty, bowlEmpty);
            EXPECT_LE(disk.back().at - file->at, room.registry->positionSaveInterval + 1.5);
        }
    }
    EXPECT_GE(valueChanges, 30);
    // A game minute of two awake pets: a tick write every five seconds, each with one sync, and the
    // changes of value on top.
    const int64_t ticks = room.saves->asyncWritesStarted();
    EXPECT_LE(ticks, 12);
    EXPECT_GE(ticks, 8);
}

TEST(Registry, PauseFocusAndQuitWriteEvenWithAutoSaveOff) {
    TestWorld w;
    Room room(w);
    room.registry->SetAutoSaveEnabled(false);
    w.Step();
    w.engine().SetPaused(true);
    EXPECT_EQ(room.writes(), 1u);
    w.engine().SetPaused(false);
    EXPECT_EQ(room.writes(), 1u);
    w.engine().SetFocused(false);
    EXPECT_EQ(room.writes(), 2u);
    w.engine().SetFocused(true);
    w.engine().Quit();
    EXPECT_EQ(room.writes(), 3u);
}

TEST(Registry, NothingIsWrittenBackAfterTheSaveWasDeleted) {
    TestWorld w;
    Room room(w);
    room.AddPet("pet_001");
    w.Step();
    ASSERT_TRUE(room.saves->DeleteSave());
    w.engine().SetPaused(true);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "没有当前存档数据，无法同步"));
    room.registry->CheckPetPositions();
    room.registry->CheckFoodStates();
    EXPECT_EQ(room.writes(), 0u);
    EXPECT_FALSE(room.saves->HasSaveFile());
}

TEST(Registry, AMissingSaveIsSaidOnceUntilThereIsOneAgain) {
    TestWorld w;
    Room room(w);
    room.AddPet("pet_001");
    w.Step();
    const std::string said = "没有当前存档数据，无法同步";
    ASSERT_TRUE(room.saves->DeleteSave());
    // A minute on the title after deleting: changes of value, pauses and focus losses every second.
    for (int second = 0; second < 60; ++second) {
        room.registry->OnFoodDataChanged();
        room.registry->OnPetDataChanged();
        w.engine().SetPaused(true);
        w.engine().SetPaused(false);
        w.engine().SetFocused(false);
        w.engine().SetFocused(true);
        w.RunFor(1);
    }
    EXPECT_EQ(w.log().Count(said), 1);
    EXPECT_EQ(room.writes(), 0u);

    // A new game's save is written again, and a second deletion is said once more.
    room.saves->SetCurrentSaveData(SaveData());
    room.registry->OnPetDataChanged();
    EXPECT_EQ(room.writes(), 1u);
    EXPECT_TRUE(room.saves->HasSaveFile());
    ASSERT_TRUE(room.saves->DeleteSave());
    for (int i = 0; i < 5; ++i) room.registry->OnFoodDataChanged();
    EXPECT_EQ(w.log().Count(said), 2);
}

}  // namespace
