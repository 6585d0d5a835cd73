/*
 * Compares the current save with what was last handed over and passes a JSON record to
 * AndroidWidgetPlugin when the two differ. Passes run once at start, on a timer in Update and
 * after each successful save write; ForceSyncNow runs one after wiping the memory of earlier
 * passes. That memory is the last pet id, the enabled flag and the cached pet data, so code that
 * needs a resend clears part of it. Exceptions from the Android side end in a log line here and do
 * not reach the engine loop.
 */
#include "widgets/AndroidDataBridge.h"

#include <fmt/format.h>

#include "persistence/SaveManager.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Record.h"
#include "widgets/AndroidWidgetPlugin.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[AndroidDataBridge] ";
AndroidRuntime& Android() { return AndroidServices::Of(Engine::Get()).runtime(); }

// The pointer leads into save.petsData, so it must not be kept once that list can change. An empty
// id is not filtered here; the callers test for it first.
const PetSaveData* FindPet(const SaveData& save, const std::string& id) {
    for (const auto& pet : save.petsData)
        if (pet.petId == id) return &pet;
    return nullptr;
}
}  // namespace

void AndroidDataBridge::Fields(FieldVisitor& v) {
    v("enableAndroidSync", enableAndroidSync);
    v("syncInterval", syncInterval);
}

void AndroidDataBridge::Awake() {
    if (!JoinServices(this)) return;
}

void AndroidDataBridge::Start() {
    InitializeAndroidBridge();
    CheckForRefreshIntent();
}

// The flag is set only after both Android handles were obtained. If either call throws,
// isInitialized_ stays false and Update does nothing from then on.
void AndroidDataBridge::InitializeAndroidBridge() {
    try {
        auto& android = Android();
        playerClass_ = android.PlayerClass();
        activity_ = android.CurrentActivity();
        GameLog().Info(std::string(TAG) + "Android桥接系统已初始化");
        isInitialized_ = true;
        FollowSaveWrites();
        SyncToAndroid();
    } catch (const std::exception& e) {
        GameLog().Error(std::string(TAG) + "初始化失败: " + e.what());
    }
}

void AndroidDataBridge::CheckForRefreshIntent() {
    try {
        auto& android = Android();
        // Asks for the activity again instead of using activity_, so the intent can be read even
        // when InitializeAndroidBridge failed.
        JavaObject activity = android.CurrentActivity();
        JavaObject intent = android.CallObject(activity, "getIntent");
        if (!intent) return;
        if (android.CallString(intent, "getAction") != REFRESH_ACTION) return;
        GameLog().Info(std::string(TAG) + "检测到小组件刷新请求");
        // The source and timestamp only go to the log; the action alone decides whether a refresh
        // is due.
        const std::string source = android.CallString(intent, "getStringExtra", {"refresh_source"});
        const int64_t timestamp = android.CallLong(intent, "getLongExtra", {"timestamp", int64_t{0}});
        GameLog().Info(fmt::format("{}刷新来源: {}, 时间戳: {}", TAG, source, timestamp));
        StartCoroutine(DelayedForceRefresh());
    } catch (const std::exception& e) {
        GameLog().Error(std::string(TAG) + "检查刷新Intent失败: " + e.what());
    }
}

Coroutine AndroidDataBridge::DelayedForceRefresh() {
    co_await Seconds(1.0);
    GameLog().Info(std::string(TAG) + "执行延迟强制刷新");
    // A plain pass would often send nothing here, because the one made at start has already filled
    // the cache with the same pet data.
    ForceSyncNow();
}

void AndroidDataBridge::FollowSaveWrites() {
    // Makes repeated calls cheap and keeps the bridge to one connection. Update calls this each
    // frame, so a save manager that appears after Start is still picked up.
    if (followed_.get()) return;
    auto* manager = ExistingService<SaveManager>();
    if (!manager) return;
    // Failed writes are ignored. The callback holds a bare this, which is why OnDestroy
    // disconnects it before anything else.
    onSaveWritten_ = manager->OnSaveOperation.Connect([this](bool ok) {
        if (ok && isInitialized_ && enableAndroidSync) SyncToAndroid();
    });
    followed_ = Ref<SaveManager>(manager);
}

void AndroidDataBridge::Update(float dt) {
    if (!isInitialized_ || !enableAndroidSync) return;
    FollowSaveWrites();
    syncTimer_ += dt;
    // The timer restarts from zero and drops the overshoot: with steps of 0.7 s and an interval of
    // 2 s, a pass runs at about 2.1 s. Passes caused by save writes leave the timer alone.
    if (syncTimer_ >= syncInterval) {
        SyncToAndroid();
        syncTimer_ = 0;
    }
}

void AndroidDataBridge::OnDestroy() {
    onSaveWritten_.Disconnect();
    followed_ = {};
    cachedPetData_.clear();
    activity_.Dispose();
    playerClass_.Dispose();
    LeaveServices(this);
}

// Null stands for quitting, for no save manager and for a manager without a save; callers treat
// these alike.
SaveData* AndroidDataBridge::CurrentSave() {
    if (Engine::Get().isQuitting()) return nullptr;
    auto* manager = ExistingService<SaveManager>();
    return manager ? manager->GetCurrentSaveData() : nullptr;
}

void AndroidDataBridge::SyncToAndroid() {
    try {
        SaveData* save = CurrentSave();
        if (!save) {
            // No save (deleted, or none yet): the widget shows its empty state, once; saying so once too.
            if (showingEmpty_) return;
            showingEmpty_ = true;
            GameLog().Warning(std::string(TAG) + "存档数据不可用，小组件显示空状态");
            lastSyncedPetId_.clear();
            lastWidgetEnabled_ = false;  // the next save is pushed whole
            cachedPetData_.clear();
            AndroidWidgetData empty;
            empty.lastUpdateTime = Now().ToStamp();
            AndroidWidgetPlugin::UpdateWidgetData(ToJsonText(empty));
            return;
        }
        showingEmpty_ = false;
        // A copy, so falling back to the first pet below does not change the player's choice in
        // the save.
        std::string petId = save->playerData.selectedDynamicIslandPetId;
        if (petId.empty() && !save->petsData.empty()) {
            petId = save->petsData.front().petId;
            GameLog().Info(std::string(TAG) + "没有选中iOS宠物，使用第一个宠物: " + petId);
        }

        // True when the flag or the pet id differs from the last pass. The record is then built
        // without looking at the cache: going from pet A to pet B sends B even if B's cached data
        // is equal.
        bool changed = false;
        if (!lastWidgetEnabled_) {
            lastWidgetEnabled_ = true;
            changed = true;
        }
        if (lastSyncedPetId_ != petId) {
            lastSyncedPetId_ = petId;
            changed = true;
        }

        // One time is used for the comparison, the converted pet and the stamp, so they cannot
        // disagree within a pass.
        const DateTime now = Now();
        const PetSaveData* pet = petId.empty() ? nullptr : FindPet(*save, petId);
        if (!changed) {
            if (!pet) return;
            AndroidPetData fresh = widget_data::ConvertPet(*pet, now);
            auto cached = cachedPetData_.find(petId);
            // lastUpdateTime takes no part in the comparison; otherwise each pass would differ and
            // the widget would be written every interval.
            if (cached != cachedPetData_.end() && widget_data::IsPetDataEqual(&cached->second, &fresh)) return;
        }

        AndroidWidgetData record;
        record.widgetEnabled = true;
        record.selectedPetId = petId;
        record.lastUpdateTime = now.ToStamp();
        if (!petId.empty()) {
            // An id that matches no pet still goes out, but without pet data.
            if (pet) {
                AndroidPetData data = widget_data::ConvertPet(*pet, now);
                GameLog().Info(fmt::format("{}宠物数据: 名字={}, 精力={}, 饱食={}, 年龄={}天", TAG, data.petName,
                                           data.energy, data.satiety, data.ageInDays));
                // The cache takes its copy first, because the next line moves the data away.
                cachedPetData_[petId] = data;
                record.selectedPetData = std::move(data);
            } else {
                GameLog().Warning(std::string(TAG) + "找不到宠物数据，宠物ID: " + petId);
            }
        }
        AndroidWidgetPlugin::UpdateWidgetData(ToJsonText(record));
        GameLog().Info(std::string(TAG) + "数据已同步到Android小组件");
    } catch (const std::exception& e) {
        GameLog().Error(std::string(TAG) + "数据同步失败: " + e.what());
    }
}

void AndroidDataBridge::ForceSyncNow() {
    GameLog().Info(std::string(TAG) + "强制同步数据");
    lastSyncedPetId_.clear();
    // With the flag down, the next pass that finds a save sees a change even when no pet is
    // selected.
    lastWidgetEnabled_ = false;
    cachedPetData_.clear();
    SyncToAndroid();
}

void AndroidDataBridge::PlayPetAnimation(const std::string& animationType) {
    // The default stays when there is no save, no chosen pet or no pet with that id. Unlike
    // SyncToAndroid, this does not fall back to the first pet.
    std::string prefab = "Pet_CatBrown";
    if (SaveData* save = CurrentSave()) {
        const auto& id = save->playerData.selectedDynamicIslandPetId;
        if (!id.empty())
            if (const PetSaveData* pet = FindPet(*save, id)) prefab = pet->prefabName;
    }
    AndroidWidgetPlugin::PlayPetAnimation(prefab, animationType);
    GameLog().Info(std::string(TAG) + "播放动画: " + prefab + " - " + animationType);
}

// Sends nothing itself. With the last id gone, the next pass that has a pet id counts as changed
// and pushes a whole record.
void AndroidDataBridge::ClearPetDataCache() {
    const size_t n = cachedPetData_.size();
    cachedPetData_.clear();
    lastSyncedPetId_.clear();
    GameLog().Info(fmt::format("{}已清理宠物数据缓存，共清理 {} 个缓存项", TAG, n));
}

void AndroidDataBridge::ShowCurrentAndroidData() {
    SaveData* save = CurrentSave();
    if (!save) {
        GameLog().Info(std::string(TAG) + "无存档数据");
        return;
    }
    GameLog().Info(fmt::format("{}当前状态: 小组件启用={}, 上次同步宠物ID={}, 缓存项={}", TAG,
                               lastWidgetEnabled_ ? "是" : "否", lastSyncedPetId_.empty() ? "(空)" : lastSyncedPetId_,
                               cachedPetData_.size()));
}

}  // namespace pomelu
