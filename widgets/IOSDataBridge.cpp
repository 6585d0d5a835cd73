/*
 * Writes the chosen pet and the Dynamic Island switch as JSON into the iOS key-value store, under
 * STORE_KEY. The first pass runs at start and later ones on the timer in Update; each compares the
 * save with the remembered id, switch and pet data and stops early when nothing differs. Those
 * remembered values must match what was really stored, so a failed flush throws them away. The two
 * diagnostic methods at the end only log.
 */
#include "widgets/IOSDataBridge.h"

#include <fmt/format.h>

#include "persistence/SaveManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/data/Record.h"
#include "platform/ios/IosKeyValueStore.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[IOSDataBridge] ";

const PetSaveData* FindPet(const SaveData& save, const std::string& id) {
    // Keeps "no pet chosen" from matching a pet whose own id is empty.
    if (id.empty()) return nullptr;
    for (const auto& pet : save.petsData)
        if (pet.petId == id) return &pet;
    return nullptr;
}
}  // namespace

void IOSDataBridge::Fields(FieldVisitor& v) {
    v("enableIOSSync", enableIOSSync);
    v("appGroupIdentifier", appGroupIdentifier);
    v("syncInterval", syncInterval);
}

void IOSDataBridge::Awake() { JoinServices(this); }

void IOSDataBridge::Start() { InitializeIOSBridge(); }

// There are no handles to obtain here, so the flag is set at once and the first pass does not wait
// for the interval.
void IOSDataBridge::InitializeIOSBridge() {
    isInitialized_ = true;
    SyncToIOS();
}

void IOSDataBridge::Update(float dt) {
    if (!isInitialized_ || !enableIOSSync) return;
    syncTimer_ += dt;
    // The timer goes back to zero after a pass, so a long frame causes one pass and not several to
    // catch up.
    if (syncTimer_ >= syncInterval) {
        SyncToIOS();
        syncTimer_ = 0;
    }
}

void IOSDataBridge::OnDestroy() {
    cachedPetData_.clear();
    LeaveServices(this);
}

// Null also while the engine is quitting, so callers have to test the result every time.
SaveData* IOSDataBridge::CurrentSave() {
    if (Engine::Get().isQuitting()) return nullptr;
    auto* manager = ExistingService<SaveManager>();
    return manager ? manager->GetCurrentSaveData() : nullptr;
}

void IOSDataBridge::SyncToIOS() {
    try {
        SaveData* save = CurrentSave();
        if (!save) {
            // No save (deleted, or none yet): a record that was written is emptied, once; said once.
            if (showingEmpty_) return;
            showingEmpty_ = true;
            GameLog().Warning(std::string(TAG) + "存档数据不可用，小组件显示空状态");
            // Must be worked out before the clears below, which empty both values it looks at.
            const bool hadRecord = !lastSyncedPetId_.empty() || !cachedPetData_.empty();
            lastSyncedPetId_.clear();
            lastDynamicIslandEnabled_ = !lastDynamicIslandEnabled_;  // the next save is written whole
            cachedPetData_.clear();
            if (hadRecord) {
                IOSWidgetData empty;
                empty.lastUpdateTime = Now().ToStamp();
                auto& store = IosServices::Of(Engine::Get()).store();
                store.SetString(STORE_KEY, ToJsonText(empty));
                // SetString alone is not taken as success; the result of Flush tells whether the
                // store accepted the write.
                if (IoStatus flushed = store.Flush(); !flushed)
                    GameLog().Error(std::string(TAG) + "数据同步失败: " + flushed.error);
            }
            return;
        }
        showingEmpty_ = false;
        const bool enabled = save->playerData.dynamicIslandEnabled;
        const std::string petId = save->playerData.selectedDynamicIslandPetId;  // no first-pet fallback

        // Either difference forces a write without a look at the cache. Turning the switch off,
        // for example, is stored even though the pet itself is the same.
        bool changed = false;
        if (enabled != lastDynamicIslandEnabled_) {
            lastDynamicIslandEnabled_ = enabled;
            changed = true;
        }
        if (petId != lastSyncedPetId_) {
            lastSyncedPetId_ = petId;
            changed = true;
        }

        const DateTime now = Now();
        const PetSaveData* pet = FindPet(*save, petId);
        if (!changed) {
            // Neither id nor switch changed and no pet was found, so there is no pet data to
            // compare.
            if (!pet) return;
            IOSPetData fresh = widget_data::ConvertPet(*pet, now);
            auto cached = cachedPetData_.find(petId);
            // A pet missing from the cache counts as different, so a pet that turns up later under
            // an already remembered id is still written.
            if (cached != cachedPetData_.end() && widget_data::IsPetDataEqual(&cached->second, &fresh)) return;
        }

        IOSWidgetData record;
        record.dynamicIslandEnabled = enabled;
        record.selectedPetId = petId;
        record.lastUpdateTime = now.ToStamp();
        if (pet) {
            record.selectedPetData = widget_data::ConvertPet(*pet, now);
            // Copied, not moved, because the record is turned into JSON just below.
            cachedPetData_[petId] = record.selectedPetData;
        }
        auto& store = IosServices::Of(Engine::Get()).store();
        store.SetString(STORE_KEY, ToJsonText(record));
        if (IoStatus flushed = store.Flush(); !flushed) {
            // Forget what was stored, so the next pass tries again instead of leaving a stale record.
            lastSyncedPetId_.clear();
            // The opposite of the value just tried makes the next pass see a change while the
            // switch stays as it is, even with no pet chosen: after a failed write with true,
            // false is remembered, and true differs from it.
            lastDynamicIslandEnabled_ = !enabled;
            cachedPetData_.clear();
            GameLog().Error(std::string(TAG) + "数据同步失败: " + flushed.error);
        }
    } catch (const std::exception& e) {
        GameLog().Error(std::string(TAG) + "数据同步失败: " + e.what());
    }
}

// Writes nothing itself. The next pass writes again if a pet is chosen, since its id then differs
// from the empty one; the remembered switch is kept.
void IOSDataBridge::ClearPetDataCache() {
    cachedPetData_.clear();
    lastSyncedPetId_.clear();
}

// Prints the settings held in the save; neither the stored record nor the cache is read.
void IOSDataBridge::ShowCurrentIOSData() {
    SaveData* save = CurrentSave();
    if (!save) {
        GameLog().Info(std::string(TAG) + "无存档数据");
        return;
    }
    const auto& p = save->playerData;
    GameLog().Info(fmt::format("{}灵动岛={}, 小组件宠物={}, 锁屏小组件={}, 锁屏宠物={}", TAG,
                               p.dynamicIslandEnabled ? "开" : "关", p.selectedDynamicIslandPetId,
                               p.lockScreenWidgetEnabled ? "开" : "关", p.selectedLockScreenPetId));
}

// Logs how the pet differs from the copy cached by the last write. The cache is not updated, so
// repeated calls report the same differences until SyncToIOS replaces the copy.
void IOSDataBridge::MonitorPetDataChanges() {
    SaveData* save = CurrentSave();
    if (!save) return;
    const std::string& id = save->playerData.selectedDynamicIslandPetId;
    const PetSaveData* pet = FindPet(*save, id);
    if (!pet) {
        GameLog().Info(std::string(TAG) + "没有小组件宠物: " + id);
        return;
    }
    IOSPetData now = widget_data::ConvertPet(*pet, Now());
    auto it = cachedPetData_.find(id);
    if (it == cachedPetData_.end()) {
        GameLog().Info(std::string(TAG) + "宠物尚未缓存: " + id);
        return;
    }
    const IOSPetData& old = it->second;
    // Generic because the fields have different types. Equal values print nothing; a cached energy
    // of 90 against 85 now prints "energy: 90 → 85".
    auto diff = [&](const char* field, const auto& a, const auto& b) {
        if (a != b) GameLog().Info(fmt::format("{}{}: {} → {}", TAG, field, a, b));
    };
    diff("petName", old.petName, now.petName);
    diff("prefabName", old.prefabName, now.prefabName);
    diff("energy", old.energy, now.energy);
    diff("satiety", old.satiety, now.satiety);
    diff("isBored", old.isBored, now.isBored);
    diff("purchaseDate", old.purchaseDate, now.purchaseDate);
    diff("ageInDays", old.ageInDays, now.ageInDays);
    diff("introduction", old.introduction, now.introduction);
}

}  // namespace pomelu
