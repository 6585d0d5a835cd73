/*
 * Copies the state of live pets, wallet and furniture into the current save and asks the
 * SaveManager to write it. Changes arrive as notifications: some sync at once, while need changes
 * only set ticksDirty_ for the next position check. Update's two timers look for moved pets and
 * changed bowls. SyncToSave and CheckPetPositions copy everything through Gather, whereas
 * CheckFoodStates replaces the food list alone. A pet must be registered under the id of a record
 * already in the save, since Gather updates pet records but does not create them.
 */
#include "persistence/GameDataManager.h"

#include <unordered_map>

#include <fmt/format.h>

#include "persistence/FurnitureSaveSource.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace pomelu {

namespace {

// The save's pet records by id, the first of each id as a search from the front finds it: a room of
// many pets brings every record up to date on each change, and a search per pet made that quadratic.
class PetRecords {
public:
    // Keeps pointers into save.petsData, so that vector must not grow or be replaced while this
    // object is in use; build a new one for each pass. emplace ignores an id that is already
    // present, which is what keeps the first record of a duplicate id.
    explicit PetRecords(SaveData& save) {
        for (auto& pet : save.petsData) byId_.emplace(pet.petId, &pet);
    }
    PetSaveData* Find(const std::string& petId) const {
        auto it = byId_.find(petId);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, PetSaveData*> byId_;
};

}  // namespace

GameDataManager* GameDataManager::Instance() { return ServiceOf<GameDataManager>(); }
// Every live instance registers itself when it wakes, so the registration is the whole answer. Pets ask
// on every change of their needs: a scene scan here made a full room's frame grow with the square of
// its pets.
GameDataManager* GameDataManager::FindExisting() { return Services<GameDataManager>::RegisteredOnly(); }

void GameDataManager::Fields(FieldVisitor& v) {
    v("positionSaveInterval", positionSaveInterval);
    v("foodSaveInterval", foodSaveInterval);
    v("enableAutoSave", enableAutoSave);
}

void GameDataManager::Awake() { registered_ = JoinServices(this); }

void GameDataManager::Start() {
    // An instance that did not join the services follows no wallet, so currency changes do not
    // make it write.
    if (!registered_) return;
    if (!wallet_.get())
        if (PlayerManager* wallet = PlayerManager::Instance()) FollowWallet(wallet);
}

void GameDataManager::OnDestroy() {
    // The wallet listener captures this, so it has to be cut before the manager is gone.
    StopFollowingWallet();
    if (registered_) LeaveServices(this);
}

void GameDataManager::OnApplicationPause(bool paused) {
    // Pause, loss of focus and quitting write even when enableAutoSave is off, and use the
    // immediate save because the application may not run again afterwards.
    if (paused) SyncToSave(true);
}

void GameDataManager::OnApplicationFocus(bool focused) {
    if (!focused) SyncToSave(true);
}

void GameDataManager::OnApplicationQuit() { SyncToSave(true); }

void GameDataManager::Update(float dt) {
    // With auto-save off the timers stand still, and a set ticksDirty_ waits for the next sync
    // from elsewhere.
    if (!enableAutoSave) return;
    positionSaveTimer_ += dt;
    if (positionSaveTimer_ >= positionSaveInterval) {
        // Set to zero rather than reduced by the interval, so one very long frame causes a single
        // check, not several in a row.
        positionSaveTimer_ = 0;
        CheckPetPositions();
    }
    foodSaveTimer_ += dt;
    if (foodSaveTimer_ >= foodSaveInterval) {
        foodSaveTimer_ = 0;
        CheckFoodStates();
    }
}

// --- registry ----------------------------------------------------------------------------------------

void GameDataManager::RegisterPet(const std::string& petId, IPetSaveSource* pet) {
    if (petId.empty() || !pet) {
        engine().log().Warning("注册宠物失败：petId为空或petController为null");
        return;
    }
    if (activePets_.count(petId)) engine().log().Warning("宠物ID已存在: " + petId + "，将覆盖旧的引用");
    // Stores a reference that does not keep the pet alive. A destroyed pet's entry stays until it
    // is unregistered or replaced, which is why the loops over activePets_ test for null.
    activePets_[petId] = Ref<IPetSaveSource>(pet);
}

void GameDataManager::UnregisterPet(const std::string& petId) { activePets_.erase(petId); }
void GameDataManager::ClearAllPets() { activePets_.clear(); }

PetController2D* GameDataManager::GetActivePet(const std::string& petId) const {
    auto it = activePets_.find(petId);
    IPetSaveSource* pet = it == activePets_.end() ? nullptr : it->second.get();
    return pet ? pet->SavedPet() : nullptr;
}

std::map<std::string, PetController2D*> GameDataManager::GetAllActivePets() const {
    std::map<std::string, PetController2D*> out;
    for (auto& [id, entry] : activePets_) {
        IPetSaveSource* pet = entry.get();
        // A destroyed pet appears here as a null value under its id, so callers must check the
        // pointer.
        out[id] = pet ? pet->SavedPet() : nullptr;
    }
    return out;
}

// --- wallet ------------------------------------------------------------------------------------------

void GameDataManager::FollowWallet(PlayerManager* wallet) {
    // The same wallet with a lost connection falls through and is connected again.
    if (wallet == wallet_.get() && walletListener_.Connected()) return;
    // The old wallet is left before the argument is tested, so passing null means following none.
    StopFollowingWallet();
    if (!wallet) return;
    wallet_ = Ref<PlayerManager>(wallet);
    walletListener_ = wallet->OnCurrencyChanged.Connect([this](int) { OnImmediateChange(); });
}

void GameDataManager::StopFollowingWallet() {
    walletListener_.Disconnect();  // also silences it if the old wallet is already dying
    wallet_ = {};
}

// --- notifications -----------------------------------------------------------------------------------

void GameDataManager::OnPetDataChanged() {
    OnDataChanged.Emit();
    // The sync comes between the two events, so with auto-save on, listeners of OnPetDataSynced
    // run after the copy into the save was attempted. With auto-save off both events still fire.
    if (enableAutoSave) SyncToSave(true);
    OnPetDataSynced.Emit();
}

void GameDataManager::OnPetDataWritten() {
    // Only tells the listeners: nothing is copied or written here, and ticksDirty_ is left as it
    // was.
    OnDataChanged.Emit();
    OnPetDataSynced.Emit();
}

// Called on every need change of every pet: only a flag, the copy waits for the tick write.
void GameDataManager::OnPetNeedsChanged() {
    ticksDirty_ = true;
    OnDataChanged.Emit();
    OnPetDataSynced.Emit();
}

void GameDataManager::OnImmediateChange() {
    OnDataChanged.Emit();
    if (enableAutoSave) SyncToSave(true);
}

void GameDataManager::OnFoodDataChanged() { OnImmediateChange(); }
void GameDataManager::OnPlantDataChanged() { OnImmediateChange(); }
void GameDataManager::OnFurnitureDataChanged() { OnImmediateChange(); }

// --- sync and checks -------------------------------------------------------------------------------

void GameDataManager::Gather(SaveData& save) {
    // Cleared before the records are copied, so a need change raised during the copying marks the
    // next check dirty again instead of being lost.
    ticksDirty_ = false;
    // The followed wallet still counts while the application quits (its accessor answers none then).
    PlayerManager* wallet = wallet_.get();
    if (!wallet) wallet = PlayerManager::Instance();
    if (wallet) wallet->WriteTo(save.playerData);

    const PetRecords records(save);
    for (auto& [id, ref] : activePets_) {
        IPetSaveSource* pet = ref.get();
        if (!pet) continue;
        PetSaveData* record = records.Find(id);
        // One pet without a record is reported and skipped; the others are still copied.
        if (!record) {
            engine().log().Warning("未找到宠物 " + id + " 的存档数据");
            continue;
        }
        pet->WritePetSaveData(*record);
    }

    // A kind with no live piece is not loaded here: its saved list stays as it is.
    auto& sources = FurnitureSaveSources::Get();
    WorldSaveData& world = save.worldData;
    if (auto foods = sources.FoodRecords(); !foods.empty()) world.foods = std::move(foods);
    if (auto plants = sources.PlantRecords(); !plants.empty()) world.plants = std::move(plants);
    if (auto speakers = sources.SpeakerRecords(); !speakers.empty()) world.speakers = std::move(speakers);
    if (auto tvs = sources.TVRecords(); !tvs.empty()) world.tvs = std::move(tvs);
}

// Also hands back the SaveManager through the argument. A non-null result implies that saves is
// non-null too, which the callers rely on. Finding a save re-arms the missing-save warning in
// SyncToSave.
SaveData* GameDataManager::CurrentSave(SaveManager*& saves) {
    saves = ExistingService<SaveManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    if (save) warnedNoSave_ = false;
    return save;
}

void GameDataManager::SyncToSave(bool immediate) {
    SaveManager* saves = nullptr;
    SaveData* save = CurrentSave(saves);
    if (!save) {
        // No save (deleted, or none yet): said once, until there is a save again.
        if (!warnedNoSave_) engine().log().Warning("没有当前存档数据，无法同步");
        warnedNoSave_ = true;
        return;
    }
    Gather(*save);
    // The save data in memory is up to date by now in both cases; the flag only picks how it is
    // written.
    if (immediate) saves->Save();
    else saves->SaveAsync();
}

void GameDataManager::CheckPetPositions() {
    SaveManager* saves = nullptr;
    SaveData* save = CurrentSave(saves);
    if (!save) return;
    // A pending need change is reason enough to write, and skips the position search.
    bool changed = ticksDirty_;
    if (!changed) {
        const PetRecords records(*save);
        for (auto& [id, ref] : activePets_) {
            IPetSaveSource* pet = ref.get();
            if (!pet) continue;
            const PetSaveData* record = records.Find(id);
            // Distance is measured from the saved position, not from the last check, so slow drift
            // adds up: steps of 0.04 give 0.04, 0.08, then 0.12, and the third check writes. One
            // moved pet is enough, as Gather refreshes them all.
            if (record && (record->position - pet->SavedPetPosition()).Length() > 0.1f) {
                changed = true;
                break;
            }
        }
    }
    if (!changed) return;
    Gather(*save);
    saves->SaveAsync();
}

void GameDataManager::CheckFoodStates() {
    SaveManager* saves = nullptr;
    SaveData* save = CurrentSave(saves);
    if (!save) return;
    // Reads live bowls only, so records that could not be spawned never trigger a write.
    std::vector<FoodSaveData> live = FurnitureSaveSources::Get().Foods();
    if (live.empty()) return;
    bool changed = false;
    for (const auto& bowl : live) {
        const FoodSaveData* stored = nullptr;
        for (const auto& f : save->worldData.foods)
            if (f.foodId == bowl.foodId) {
                stored = &f;
                break;
            }
        // A bowl without a stored record counts as changed, as does one whose isEmpty differs. A
        // bowl that merely moved does not.
        if (!stored || stored->isEmpty != bowl.isEmpty) {
            changed = true;
            break;
        }
    }
    if (!changed) return;
    const size_t count = live.size();
    // FoodRecords adds the unspawned records to the live ones; assigning the live list instead
    // would drop them from the save. Pets and wallet are not gathered here, so ticksDirty_ keeps
    // its value.
    save->worldData.foods = FurnitureSaveSources::Get().FoodRecords();
    saves->SaveAsync(SaveManager::Durable);  // a bowl is a change of value
    engine().log().Info(fmt::format("[食物保存] 定时保存了 {} 个食物的状态", count));
}

// --- diagnostics ---------------------------------------------------------------------------------

void GameDataManager::DebugActivePets() {
    Log& log = engine().log();
    log.Info(fmt::format("[GameDataManager] 已注册宠物: {}", activePets_.size()));
    for (auto& [id, ref] : activePets_) {
        IPetSaveSource* pet = ref.get();
        if (!pet) {
            log.Info("[GameDataManager] " + id + ": 已销毁");
            continue;
        }
        Vec3 p = pet->SavedPetPosition();
        auto state = pet->SavedPetDebugState();
        log.Info(fmt::format("[GameDataManager] {}: {} 精力 {} 饱食 {} 位置 ({:.2f}, {:.2f})", id, state.displayName,
                             state.energy, state.satiety, p.x, p.y));
    }
}

void GameDataManager::DebugCheckPetRegistration() {
    Log& log = engine().log();
    // Asks the SaveManager directly instead of through CurrentSave, so this diagnostic does not
    // reset warnedNoSave_.
    SaveManager* saves = ExistingService<SaveManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    if (!save) {
        log.Info("[GameDataManager] 没有当前存档数据");
        return;
    }
    // Goes through the saved records, so a registered pet without one is not listed. A destroyed
    // pet shows as unregistered, because GetActivePet gives null for it.
    for (const auto& record : save->petsData)
        log.Info(fmt::format("[GameDataManager] 存档宠物 {}: {}", record.petId,
                             GetActivePet(record.petId) ? "已注册" : "未注册"));
}

void GameDataManager::DebugCheckFoodStates() {
    Log& log = engine().log();
    // Live bowls come first, then the stored ones, so the two states can be compared by id.
    // Without a save only the live part is logged.
    for (const auto& bowl : FurnitureSaveSources::Get().Foods())
        log.Info(fmt::format("[GameDataManager] 场景食物 {}: {}", bowl.foodId, bowl.isEmpty ? "空" : "满"));
    SaveManager* saves = ExistingService<SaveManager>();
    if (SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr)
        for (const auto& bowl : save->worldData.foods)
            log.Info(fmt::format("[GameDataManager] 存档食物 {}: {}", bowl.foodId, bowl.isEmpty ? "空" : "满"));
}

void GameDataManager::DebugCheckPetBoredomStates() {
    // Destroyed pets are passed over silently here, unlike in DebugActivePets.
    for (auto& [id, ref] : activePets_)
        if (IPetSaveSource* pet = ref.get())
            engine().log().Info(fmt::format("[GameDataManager] {}: {}", id, pet->SavedPetDebugState().bored ? "无聊" : "不无聊"));
}

}  // namespace pomelu
