#pragma once
// A potted plant: health 0..100 that drops at random intervals (and for time away), three looks by
// health, and watering that raises health step by step. Selectable and spawnable.
#include <functional>
#include <memory>
#include <string>

#include "furniture/FurniturePiece.h"
#include "furniture/SelectionOutline.h"
#include "persistence/SaveData.h"
#include "platform/core/Signal.h"
#include "platform/time/DateTime.h"

namespace pomelu {

class SpriteRenderer;

class PlantController : public FurniturePieceOf<PlantSaveData> {
public:
    POMELU_COMPONENT(PlantController)
    PlantController() : FurniturePieceOf(pomelu::FurnitureType::Plant, "盆栽植物") {}
    enum class PlantState { Healthy = 0, Thirsty = 1, Withered = 2 };

    // Settings.
    int healthRecoveryValue = 10;        // per second of watering
    std::string wateringCanPrefab;       // template path; "" shows nothing
    Vec3 wateringCanOffset{0, 1, 0};
    float wateringDuration = 2;
    std::string sparkleEffectPrefab;     // template path; "" shows nothing
    Vec3 sparkleEffectOffset{0, 0, 0};
    float sparkleEffectDuration = 1;
    std::string healthySprite, thirstySprite, witheredSprite;  // sprite names
    std::string plantIcon;
    std::string configId;
    std::string saveDataId;
    float minDecreaseInterval = 180;
    float maxDecreaseInterval = 300;
    int healthDecreaseValue = 1;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    int HealthLevel() const { return healthLevel_; }
    // Clamped into 0..100; a change updates the look, (outside a record load) asks for a save and
    // raises OnHealthChanged.
    void SetHealthLevel(int v);
    Signal<> OnHealthChanged;
    PlantState CurrentState() const;
    std::string GetStateDescription() const;
    // Instant watering (no caller in the game).
    bool TryWatering();
    // Starts the watering sequence when health is below 100; false (and nothing happens) otherwise.
    bool TryWateringWithEffects(std::function<void()> onWateringStart, std::function<void()> onWateringComplete);
    PlantSaveData GetPlantSaveData() const;
    void LoadFromSaveData(const PlantSaveData* record);
    void ApplyOfflineTimeChanges(DateTime lastUpdate);
    DateTime GetOfflineTimeData() const { return lastHealthUpdateTime_; }
    void DeselectPlant();
    const std::string& PlantName() const { return furnitureName_; }
    void SetPlantName(std::string n) { furnitureName_ = std::move(n); }
    const std::string& PlantId() const { return furnitureId_; }
    void SetPlantId(std::string id) { furnitureId_ = std::move(id); }
    float GetSparkleEffectDuration() const { return sparkleEffectDuration; }
    bool hasLoadedFromSave() const { return hasLoadedFromSave_; }

    // FurniturePiece
    void OnSelected() override;
    void OnDeselected() override;
    std::shared_ptr<const Sprite> GetIcon() const override { return SpriteNamed(plantIcon); }
    PlantSaveData CurrentRecord() override { return GetPlantSaveData(); }
    void ApplyRecord(const PlantSaveData& record) override { LoadFromSaveData(&record); }
    void GenerateFurnitureId() override;

protected:
    void OnForeignRecord(const SaveRecord& record) override;

private:
    void UpdateLook();
    void ChargeSeconds(double seconds);
    void StartDecrease();
    Coroutine DelayedStart();
    Coroutine DecreaseLoop();
    Coroutine Watering(std::function<void()> onStart, std::function<void()> onComplete);
    Coroutine GradualRecovery();
    Coroutine DestroyLater(Ref<GameObject> g, float seconds);
    GameObject* SpawnChild(const std::string& prefab, Vec3 offset, int sortingOrder);

    int healthLevel_ = 100;
    bool hasLoadedFromSave_ = false;
    bool isLoadingFromSave_ = false;
    DateTime lastHealthUpdateTime_;
    DateTime pauseTime_ = DateTime::MinValue();
    bool wasApplicationPaused_ = false;
    float offlineTimeStampUpdateTimer_ = 0;
    SelectionOutlineRef outline_;
    Ref<SpriteRenderer> renderer_;
    CoroutineHandle decrease_;
};

}  // namespace pomelu
