#pragma once
// The TV: on or off, with a screen effect while on. Selectable and spawnable.
#include <memory>
#include <string>

#include "furniture/ISelectableFurniture.h"
#include "furniture/ISpawnableFurniture.h"
#include "persistence/FurnitureSaveSource.h"
#include "platform/core/Component.h"

namespace pomelu {

struct TVSaveData;

class TVController : public Component, public ISelectableFurniture, public ISpawnableFurniture {
public:
    POMELU_COMPONENT(TVController)

    std::string tvName = "电视机";
    std::string tvIcon;                 // sprite name
    std::string configId = "TV_Basic";
    std::string saveDataId;
    std::string screenEffectPrefab;     // template path; "" shows nothing
    Ref<GameObject> effectSpawnPoint;   // none: the TV itself
    std::string furnitureId;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TogglePower();
    void TurnOn();
    void TurnOff();
    bool IsOn() const { return isOn_; }
    bool HasScreenEffect() const { return currentScreenEffect_.get() != nullptr; }
    GameObject* screenEffect() const { return currentScreenEffect_.get(); }
    TVSaveData GetTVSaveData() const;
    void LoadFromSaveData(const TVSaveData& record);

    // ISelectableFurniture
    std::string FurnitureType() const override { return "TV"; }
    std::string FurnitureName() const override { return tvName; }
    bool IsSelected() const override { return isSelected_; }
    void SetIsSelected(bool s) override { isSelected_ = s; }
    GameObject* SceneObject() const override { return gameObject(); }
    void OnSelected() override { isSelected_ = true; }
    void OnDeselected() override { isSelected_ = false; }
    std::shared_ptr<const Sprite> GetIcon() const override;

    // ISpawnableFurniture
    std::string FurnitureId() const override { return furnitureId; }
    void SetFurnitureId(const std::string& id) override { furnitureId = id; }
    pomelu::FurnitureType SpawnableFurnitureType() const override { return pomelu::FurnitureType::TV; }
    void SetFurnitureName(const std::string& n) override { tvName = n; }
    void InitializeFromSaveData(const SaveRecord& record) override;
    SaveRecord GetSaveData() override;
    void GenerateFurnitureId() override;

private:
    void CreateScreenEffect();
    void DestroyScreenEffect();
    Coroutine TurnOnAfterOneFrame();

    bool isOn_ = false;
    Ref<GameObject> currentScreenEffect_;
    bool isSelected_ = false;
    FurnitureSaveRegistration saveSource_;  // lets the registry's sync read this piece
};

}  // namespace pomelu
