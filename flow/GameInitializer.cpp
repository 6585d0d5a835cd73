#include "flow/GameInitializer.h"

#include <exception>

#include "catalogue/DefaultFurnitureConfig.h"
#include "core/SharedInstance.h"
#include "furniture/FoodController.h"
#include "furniture/FurnitureSpawner.h"
#include "furniture/ISpawnableFurniture.h"
#include "persistence/FurnitureSaveSource.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "pets/DynamicNavMeshManager.h"
#include "pets/PetController2D.h"
#include "pets/PetSpawner.h"
#include "platform/bt/BehaviourTreeOwner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pomelu {

namespace {
constexpr const char* kTag = "[GameInitializer] ";
}

void GameInitializer::Fields(FieldVisitor& v) {
    v("autoInitializeOnStart", autoInitializeOnStart);
    v("createDefaultPetIfEmpty", createDefaultPetIfEmpty);
    v("defaultPetPrefabName", defaultPetPrefabName);
    v("defaultFurnitureConfig", defaultFurnitureConfig);
}

void GameInitializer::Awake() {
    // The save is on its way: pieces that start before the sequence loads it must not report it missing.
    if (autoInitializeOnStart)
        if (SaveManager* saves = SaveManager::Instance()) saves->ExpectLoad();
}

void GameInitializer::Start() {
    if (autoInitializeOnStart) StartCoroutine(InitializeGameAsync());
}

void GameInitializer::ManualInitialize() {
    if (!isInitialized_) StartCoroutine(InitializeGameAsync());
}

void GameInitializer::ResetGameState() {
    if (auto* registry = GameDataManager::Instance()) registry->ClearAllPets();
    if (auto* spawner = PetSpawner::Instance()) spawner->ClearAllPets();
    isInitialized_ = false;
    StartCoroutine(InitializeGameAsync());
}

Coroutine GameInitializer::InitializeGameAsync() {
    if (isInitialized_) co_return;
    auto& log = engine().log();
    auto stop = [&](const std::string& what) { log.Error(std::string("游戏初始化失败: ") + what); };

    // 1. core managers. They are held weakly: a scene piece can go away while the sequence waits.
    Ref<SaveManager> saveRef(SaveManager::Instance());
    if (!saveRef.get()) co_return stop("SaveManager初始化失败");
    Ref<GameDataManager> registryRef(GameDataManager::Instance());
    if (!registryRef.get()) co_return stop("GameDataManager初始化失败");
    Ref<PetSpawner> spawnerRef(PetSpawner::Instance());
    if (!spawnerRef.get()) co_return stop("PetSpawner初始化失败");
    Ref<PlayerManager> walletRef(PlayerManager::Instance());
    if (!walletRef.get()) co_return stop("PlayerManager初始化失败");
    co_await NextFrame();
    if (!registryRef.get()) co_return stop("GameDataManager初始化失败");
    if (!spawnerRef.get()) co_return stop("PetSpawner初始化失败");

    // 2. no live pets from before
    registryRef.get()->ClearAllPets();
    spawnerRef.get()->ClearAllPets();

    // 3. the save
    SaveManager* saveManager = saveRef.get();
    if (!saveManager) co_return stop("SaveManager初始化失败");
    Task<SaveData*> load = saveManager->LoadSaveAsync();
    co_await Until([load] { return load.IsDone(); });
    SaveData* save = load.IsCompletedSuccessfully() ? load.Result() : nullptr;
    saveManager = saveRef.get();
    if (!save || !saveManager) {
        log.Error("游戏初始化失败: 加载存档失败");
        OnInitializationFailed.Emit("加载存档失败");
        co_return;
    }

    // 4. default furnishing
    std::optional<DefaultFurnitureConfigAsset> slots;
    if (defaultFurnitureConfig.empty()) {
        log.Error(std::string(kTag) + "默认家具配置未分配");
    } else if (!(slots = DefaultFurnitureConfigAsset::Load(engine(), defaultFurnitureConfig))) {
        log.Error(std::string(kTag) + "默认家具配置未分配: " + defaultFurnitureConfig);
    } else if (slots->Count() == 0) {
        log.Warning(std::string(kTag) + "默认家具配置为空");
    } else if (SupplementDefaultFurniture(*save, slots->GetDefaultFurnitureItems(), kTag)) {
        saveManager->SetCurrentSaveData(*save);
        save = saveManager->GetCurrentSaveData();
        if (!saveManager->Save()) log.Error(std::string(kTag) + "默认家具补充保存失败");
    }

    // 5. quiet while building
    GameDataManager* registry = registryRef.get();
    if (!registry) co_return stop("GameDataManager初始化失败");
    const bool autoSaveWas = registry->IsAutoSaveEnabled();
    registry->SetAutoSaveEnabled(false);
    auto restoreAutoSave = [&] {
        if (auto* r = GameDataManager::FindExisting()) r->SetAutoSaveEnabled(autoSaveWas);
    };

    // 6. wallet
    const int hearts = std::max(0, save->playerData.heartCurrency);
    if (auto* wallet = walletRef.get()) wallet->SetHeartCurrencyDirect(hearts);
    co_await NextFrame();
    if (auto* w = PlayerManager::Instance()) w->OnCurrencyChanged.Emit(hearts);

    // 7. pets. Their trees wait until the room is complete: a pet that woke now would look for bowls
    // that are not spawned yet.
    BehaviourTreeHold::Scope treesWait(engine());
    if (!save->petsData.empty()) {
        PetSpawner* petSpawner = spawnerRef.get();
        if (!petSpawner) {
            restoreAutoSave();
            co_return stop("PetSpawner初始化失败");
        }
        Task<void> spawn = petSpawner->SpawnPetsFromSaveData(save);
        co_await Until([spawn] { return spawn.IsDone(); });
        if (spawn.IsFaulted()) {
            log.Error("游戏初始化失败: " + spawn.Error());
            restoreAutoSave();
            co_return;
        }
    }

    // 8. furniture
    co_await SpawnFurniture(*save);

    // 9. back to normal
    restoreAutoSave();

    // 10. the first pet
    if (save->petsData.empty() && createDefaultPetIfEmpty) {
        PetSpawner* petSpawner = spawnerRef.get();
        if (!petSpawner) petSpawner = PetSpawner::Instance();
        // Named before it is first written: a quit right after must not keep a nameless pet.
        PetSaveData record(defaultPetPrefabName);
        record.displayName = "小可爱";
        record.introduction = "你的第一只宠物！";
        // A failed write keeps the pet in the room; its record goes with the next write.
        Task<NewPetResult> create = petSpawner->AddNewPet(std::move(record), {}, true);
        co_await Until([create] { return create.IsDone(); });
        if (create.IsFaulted()) log.Error("创建默认宠物失败: " + create.Error());
        else if (!create.Result().pet) log.Warning("默认宠物创建失败");
    }

    isInitialized_ = true;
    log.Info(std::string(kTag) + "游戏初始化完成");
    OnInitializationComplete.Emit();
}

Coroutine GameInitializer::SpawnFurniture(const SaveData& saveRef) {
    auto& log = engine().log();
    FurnitureSpawner* spawner = FurnitureSpawner::Instance();
    if (!spawner) {
        log.Error(std::string(kTag) + "FurnitureSpawner未初始化！");
        co_return;
    }
    spawner->LoadIdCounter(saveRef.nextFurnitureIdCounter);
    // Pieces placed with the scene make way for the saved ones.
    for (auto* piece : engine().scenes().FindObjectsOfType<ISpawnableFurniture>(true))
        if (GameObject* obj = piece->SceneObject()) Destroy(obj);
    co_await NextFrame();

    // The records are copied: spawning may change the current save (identifier counter). A record
    // that cannot be spawned is kept for the registry's sync, so the save never loses it.
    const WorldSaveData world = saveRef.worldData;
    auto& kept = FurnitureSaveSources::Get();
    kept.ClearUnspawned();
    auto spawn = [&](const auto& r, const char* what, const std::string& id) {
        if (spawner->SpawnFurnitureFromSaveData(r)) return;
        log.Warning(std::string(kTag) + what + "生成失败: " + id);
        kept.KeepUnspawned(r);
    };
    for (const auto& r : world.plants) {
        spawn(r, "植物", r.plantId);
        co_await NextFrame();
    }
    for (const auto& r : world.foods) {
        spawn(r, "食物", r.foodId);
        co_await NextFrame();
    }
    for (const auto& r : world.speakers) {
        spawn(r, "音响", r.speakerId);
        co_await NextFrame();
    }
    for (const auto& r : world.tvs) spawn(r, "电视机", r.tvId);

    if (auto* nav = DynamicNavMeshManager::Instance()) nav->RequestNavMeshBake();
    else log.Warning(std::string(kTag) + "DynamicNavMeshManager不存在，跳过导航网格烘焙");
}

}  // namespace pomelu
