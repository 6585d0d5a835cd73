/*
 * Joins a power flag and a spawned effect to the furniture base class, which trades TVSaveData
 * records with the TV through CurrentRecord and ApplyRecord. Both forward to the named save
 * methods, so loading and saving have one path each.
 */
#pragma once
// The TV: on or off, with a screen effect while on. Selectable and spawnable.
#include <memory>
#include <string>

#include "furniture/FurniturePiece.h"
#include "persistence/SaveData.h"

namespace pomelu {


class TVController : public FurniturePieceOf<TVSaveData> {
public:
    POMELU_COMPONENT(TVController)
    TVController() : FurniturePieceOf(pomelu::FurnitureType::TV, "电视机") {}

    std::string tvIcon;                 // sprite name
    std::string configId = "TV_Basic";
    std::string saveDataId;
    std::string screenEffectPrefab;     // template path; "" shows nothing
    Ref<GameObject> effectSpawnPoint;   // none: the TV itself

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TogglePower();
    void TurnOn();
    void TurnOff();
    bool IsOn() const { return isOn_; }
    // Can be false while IsOn() is true, since an empty screenEffectPrefab spawns nothing.
    bool HasScreenEffect() const { return currentScreenEffect_.get() != nullptr; }
    GameObject* screenEffect() const { return currentScreenEffect_.get(); }
    TVSaveData GetTVSaveData() const;
    // Replaces the ids and the position at once. A record that is on switches the TV on a frame
    // later, so IsOn() right after this call may still give the earlier value.
    void LoadFromSaveData(const TVSaveData& record);

    // FurniturePiece
    std::shared_ptr<const Sprite> GetIcon() const override { return SpriteNamed(tvIcon); }
    TVSaveData CurrentRecord() override { return GetTVSaveData(); }
    void ApplyRecord(const TVSaveData& record) override { LoadFromSaveData(record); }
    void GenerateFurnitureId() override;

private:
    void CreateScreenEffect();
    void DestroyScreenEffect();
    Coroutine TurnOnAfterOneFrame();

    bool isOn_ = false;
    Ref<GameObject> currentScreenEffect_;
};

}  // namespace pomelu
