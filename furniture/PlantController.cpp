/*
 * Drives a plant's health and everything that follows from it. A random-interval loop, watering
 * and charges for time away all change health through SetHealthLevel, which clamps the value,
 * swaps the sprite, asks for a save and raises the change signal. Awake caches the sibling
 * components, and the loop starts one frame after Start, so a record applied in between sets the
 * level first. A time stamp refreshed about once a second goes into the save record, and loading
 * charges the time passed since that stamp.
 */
#include "furniture/PlantController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "persistence/GameDataManager.h"
#include "persistence/SaveData.h"
#include "furniture/PlantInfoHost.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

// The keys are fixed strings that can differ from the members: "plantName" and "plantId" fill the
// base class's furnitureName_ and furnitureId_. Renaming a member is harmless, renaming a key is
// not.
void PlantController::Fields(FieldVisitor& v) {
    v("_healthLevel", healthLevel_);
    v("healthRecoveryValue", healthRecoveryValue);
    v("wateringCanPrefab", wateringCanPrefab);
    v("wateringCanOffset", wateringCanOffset);
    v("wateringDuration", wateringDuration);
    v("sparkleEffectPrefab", sparkleEffectPrefab);
    v("sparkleEffectOffset", sparkleEffectOffset);
    v("sparkleEffectDuration", sparkleEffectDuration);
    v("healthySprite", healthySprite);
    v("thirstySprite", thirstySprite);
    v("witheredSprite", witheredSprite);
    v("plantName", furnitureName_);
    v("plantIcon", plantIcon);
    v("plantId", furnitureId_);
    v("configId", configId);
    v("saveDataId", saveDataId);
    v("minDecreaseInterval", minDecreaseInterval);
    v("maxDecreaseInterval", maxDecreaseInterval);
    v("healthDecreaseValue", healthDecreaseValue);
}

void PlantController::Awake() {
    FurniturePieceOf::Awake();
    lastHealthUpdateTime_ = engine().clock().Now();
    outline_ = gameObject()->GetComponent<ISelectionOutline>();
    renderer_ = gameObject()->GetComponent<SpriteRenderer>();
    // An id read through Fields is kept. One made here is replaced by the record's id if a record
    // is loaded later.
    if (furnitureId_.empty()) GenerateFurnitureId();
}

void PlantController::Start() { StartCoroutine(DelayedStart()); }

Coroutine PlantController::DelayedStart() {
    co_await NextFrame();  // the spawner applies its record first
    if (!hasLoadedFromSave_)
        engine().log().Info(fmt::format("[PlantController] {} 没有存档数据，使用默认健康值 {}", furnitureName_, healthLevel_));
    UpdateLook();
    StartDecrease();
}

void PlantController::StartDecrease() {
    // Stopping the old loop first keeps a single one running; two would drain health twice as
    // fast.
    decrease_.Stop();
    decrease_ = StartCoroutine(DecreaseLoop());
}

Coroutine PlantController::DecreaseLoop() {
    for (;;) {
        // Sorting the two settings keeps the range valid when they are entered the wrong way
        // round.
        float lo = std::min(minDecreaseInterval, maxDecreaseInterval), hi = std::max(minDecreaseInterval, maxDecreaseInterval);
        co_await Seconds(engine().random().Range(lo, hi));
        // The loop keeps waiting at 0, so a plant that is watered again resumes dropping without a
        // restart.
        if (healthLevel_ > 0) SetHealthLevel(healthLevel_ - healthDecreaseValue);
    }
}

void PlantController::Update(float dt) {
    offlineTimeStampUpdateTimer_ += dt;
    if (offlineTimeStampUpdateTimer_ >= 1.0f) {
        lastHealthUpdateTime_ = engine().clock().Now();
        // Subtracting instead of zeroing keeps the remainder: 1.02 leaves 0.02 for the next
        // second.
        offlineTimeStampUpdateTimer_ -= 1.0f;
    }
}

void PlantController::SetHealthLevel(int v) {
    v = std::clamp(v, 0, 100);
    // An unchanged level causes no save request and no signal. It also skips UpdateLook, which is
    // why DelayedStart calls that itself.
    if (v == healthLevel_) return;
    healthLevel_ = v;
    UpdateLook();
    // Values coming from a record need no new save. The signal below is still raised during a
    // load.
    if (!isLoadingFromSave_)
        if (auto* g = GameDataManager::FindExisting()) g->OnPlantDataChanged();
    OnHealthChanged.Emit();
}

// Lower bounds are inclusive: 60 is Healthy, 59 and 10 are Thirsty, 9 is Withered.
PlantController::PlantState PlantController::CurrentState() const {
    if (healthLevel_ >= 60) return PlantState::Healthy;
    if (healthLevel_ >= 10) return PlantState::Thirsty;
    return PlantState::Withered;
}

std::string PlantController::GetStateDescription() const {
    switch (CurrentState()) {
        case PlantState::Healthy: return "生机盎然";
        case PlantState::Thirsty: return "需要浇水";
        case PlantState::Withered: return "快要枯萎";
    }
    return "";
}

void PlantController::UpdateLook() {
    if (!renderer_) return;
    const std::string& name = CurrentState() == PlantState::Healthy   ? healthySprite
                              : CurrentState() == PlantState::Thirsty ? thirstySprite
                                                                      : witheredSprite;
    // Without a sprite name, or when the library has no such sprite, the previous picture stays.
    if (name.empty()) return;
    if (auto s = engine().Service<SpriteLibrary>().Get(name)) renderer_->SetSprite(s);
}

bool PlantController::TryWatering() {
    SetHealthLevel(healthLevel_ + healthRecoveryValue);
    return true;
}

bool PlantController::TryWateringWithEffects(std::function<void()> onStart, std::function<void()> onComplete) {
    // On false neither callback runs. On true the result only says that the sequence was started,
    // not that it has finished.
    if (healthLevel_ >= 100) return false;
    StartCoroutine(Watering(std::move(onStart), std::move(onComplete)));
    return true;
}

GameObject* PlantController::SpawnChild(const std::string& prefab, Vec3 offset, int sortingOrder) {
    if (prefab.empty()) return nullptr;
    Vec3 p = Position();
    GameObject* g = Instantiate(engine(), prefab, &transform(), Vec3{p.x + offset.x, p.y + offset.y, p.z + offset.z});
    if (!g) return nullptr;
    g->transform().SetLocalRotation(0);
    if (auto* r = g->GetComponent<SpriteRenderer>()) r->SetSortingOrder(sortingOrder);
    return g;
}

Coroutine PlantController::Watering(std::function<void()> onStart, std::function<void()> onComplete) {
    if (onStart) onStart();
    // The can is held by Ref because it may be destroyed during the recovery, which spans many
    // frames; get() then yields null.
    Ref<GameObject> can(SpawnChild(wateringCanPrefab, wateringCanOffset, 10));
    co_await GradualRecovery();
    if (auto* c = can.get()) Destroy(c);
    // The sparkle is removed by its own coroutine, so onComplete does not wait for
    // sparkleEffectDuration.
    if (GameObject* sparkle = SpawnChild(sparkleEffectPrefab, sparkleEffectOffset, 15))
        StartCoroutine(DestroyLater(Ref<GameObject>(sparkle), sparkleEffectDuration));
    if (onComplete) onComplete();
}

Coroutine PlantController::DestroyLater(Ref<GameObject> g, float seconds) {
    co_await Seconds(seconds);
    if (auto* o = g.get()) Destroy(o);
}

Coroutine PlantController::GradualRecovery() {
    int start = healthLevel_;
    // With the defaults 2 s * 10 gives 20 points, so a plant at 50 aims for 70 and one at 90 stops
    // at 100.
    int total = static_cast<int>(std::nearbyint(wateringDuration * healthRecoveryValue));
    int target = std::min(healthLevel_ + total, 100);
    if (start >= 100 || target - start <= 0) {
        // With nothing to restore it still waits the full duration, so the can stays visible as
        // long as usual.
        co_await Seconds(wateringDuration);
        co_return;
    }
    float elapsed = 0, step = 0;
    int restored = 0;
    for (;;) {
        if (elapsed >= wateringDuration || healthLevel_ >= 100) {
            // Sets the exact target at the end, making up for steps that did not fit into the
            // duration.
            SetHealthLevel(target);
            co_return;
        }
        float dt = engine().time().deltaTime();
        elapsed += dt;
        step += dt;
        if (step >= 1.0f) {
            step = 0;
            restored += healthRecoveryValue;
            // Counted from the starting level, not the current one: 50 goes to 60, then 70. A
            // random drop in between is overwritten by the next step.
            int next = std::min({start + restored, 100, target});
            if (next != healthLevel_) SetHealthLevel(next);
            if (healthLevel_ >= 100) {
                SetHealthLevel(target);
                co_return;
            }
        }
        co_await NextFrame();
    }
}

// Turns elapsed time into whole average intervals. With the defaults the average is 240 s, so 3600
// s costs 15 points and 239 s costs nothing.
void PlantController::ChargeSeconds(double seconds) {
    double average = (minDecreaseInterval + maxDecreaseInterval) * 0.5;
    // Written as negated comparisons so that NaN is rejected too, as are a zero average and
    // negative time.
    if (!(average > 0) || !(seconds > 0)) return;
    double intervals = std::floor(seconds / average);
    // The cap is applied before the cast, so a very long absence cannot overflow int; 1000 already
    // exceeds the full health range.
    int drops = static_cast<int>(std::min(intervals * healthDecreaseValue, 1000.0));
    if (drops > 0) SetHealthLevel(std::max(0, healthLevel_ - drops));
}

void PlantController::ApplyOfflineTimeChanges(DateTime lastUpdate) {
    DateTime now = engine().clock().Now();
    // MinValue means no known time, so nothing is charged. A stamp in the future, as after the
    // clock was set back, gives a negative span and is ignored as well.
    if (!lastUpdate.IsMin()) {
        double s = DateTime::SecondsBetween(lastUpdate, now);
        if (s > 0) ChargeSeconds(s);
    }
    lastHealthUpdateTime_ = now;
}

void PlantController::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime_ = engine().clock().Now();
        wasApplicationPaused_ = true;
    } else if (wasApplicationPaused_) {
        // The flag lets one absence be charged once: if both a resume and a focus event arrive,
        // the second finds it cleared. Absences under 5 s are not charged.
        DateTime now = engine().clock().Now();
        double s = DateTime::SecondsBetween(pauseTime_, now);
        if (s >= 5) {
            ChargeSeconds(s);
            lastHealthUpdateTime_ = now;
        }
        wasApplicationPaused_ = false;
    }
}

void PlantController::OnApplicationFocus(bool focused) { OnApplicationPause(!focused); }

PlantSaveData PlantController::GetPlantSaveData() const {
    PlantSaveData d(furnitureId_, configId, saveDataId, healthLevel_, Position(), 0, healthRecoveryValue);
    d.lastHealthUpdateTime = lastHealthUpdateTime_.ToStamp();
    return d;
}

void PlantController::LoadFromSaveData(const PlantSaveData* record) {
    if (!record) return;
    isLoadingFromSave_ = true;
    hasLoadedFromSave_ = true;
    // Clears the loading flag on every way out of the method, including an exception.
    struct Reset { bool& f; ~Reset() { f = false; } } reset{isLoadingFromSave_};
    furnitureId_ = record->plantId;
    configId = record->configId;
    saveDataId = record->saveDataId;
    // The saved level must be set before the offline charge below, which subtracts from it: 80
    // saved and 3600 s away gives 65 with the default settings.
    SetHealthLevel(record->healthLevel);
    // A record holding 25 together with a non-empty saveDataId leaves the plant's own recovery
    // value in place; any other combination overwrites it.
    if (record->healthRecoveryValue != 25 || record->saveDataId.empty()) healthRecoveryValue = record->healthRecoveryValue;
    SetPosition(record->position);
    auto stamp = DateTime::ParseStamp(record->lastHealthUpdateTime);
    // A stamp that cannot be parsed becomes MinValue, which charges no time.
    ApplyOfflineTimeChanges(stamp ? *stamp : DateTime::MinValue());
}

void PlantController::OnForeignRecord(const SaveRecord& record) {
    engine().log().Error(fmt::format("[PlantController] 无效的存档数据类型: {0}", record.HasValue() ? record.TypeName() : "null"));
}

void PlantController::DeselectPlant() {
    // The manager relies on the piece to reset this flag itself.
    isSelected_ = false;
    if (outline_) outline_->SetOutlineActive(false);
    if (PlantInfoHost* host = PlantInfoHost::Current()) host->ClosePlantInfo();
}

void PlantController::OnSelected() {
    if (outline_) outline_->SetOutlineActive(true);
    if (PlantInfoHost* host = PlantInfoHost::Current()) host->OpenPlantInfo(this);
}

void PlantController::OnDeselected() { DeselectPlant(); }


// Builds the id from name and position, such as "name_1.50_-2.00", and overwrites any existing
// one, hence the empty check in Awake.
void PlantController::GenerateFurnitureId() {
    Vec3 p = Position();
    furnitureId_ = fmt::format("{0}_{1:.2f}_{2:.2f}", furnitureName_, p.x, p.y);
}

}  // namespace pomelu
