#pragma once
// A food bowl: full or empty, claimed by at most one pet at a time; selectable and spawnable.
// Its object carries the tag "Food".
#include <memory>
#include <string>

#include "furniture/FurniturePiece.h"
#include "furniture/SelectionOutline.h"
#include "persistence/SaveData.h"

namespace pomelu {

class Animator;

class FoodController : public FurniturePieceOf<FoodSaveData> {
public:
    POMELU_COMPONENT(FoodController)
    FoodController() : FurniturePieceOf(pomelu::FurnitureType::Food, "猫粮") {}
    static constexpr const char* IS_EMPTY = "isEmpty";

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    // A pet has claimed the bowl.
    bool IsUsing() const { return isUsing_; }
    void SetIsUsing(bool v) { isUsing_ = v; }
    bool IsEmpty() const { return isEmpty_; }
    // Every write updates the animator and sprite, notifies the selection panel when selected and asks
    // the registry to save (unless a record is being applied).
    void SetIsEmpty(bool v);
    int Tasty() const { return tasty_; }
    // Clamped into 1..5.
    void SetTasty(int v) { tasty_ = v < 1 ? 1 : (v > 5 ? 5 : v); }
    int SatietyRecoveryValue() const { return satietyRecoveryValue_; }
    int RefillHeartCost() const { return refillHeartCost_; }
    const std::string& FoodName() const { return furnitureName_; }
    void SetFoodName(std::string n) { furnitureName_ = std::move(n); }
    // The identifier; an empty one is made from name and position first.
    const std::string& FoodId();
    void SetFoodId(std::string id) { furnitureId_ = std::move(id); }
    const std::string& saveDataId() const { return saveDataId_; }
    const std::string& configId() const { return configId_; }
    // Empty or full picture; the shown sprite when that picture is not set.
    std::shared_ptr<const Sprite> FoodIcon() const;

    void SetEmpty() { SetIsEmpty(true); }
    // Full again and free for the next pet.
    void RefillFood();
    // "<object name without (Clone)>_<x:F2>_<y:F2>".
    std::string GenerateFoodId() const;
    FoodSaveData GetFoodSaveData();
    // Applies a bowl record (none: nothing).
    void LoadFromSaveData(const FoodSaveData* record);

    // FurniturePiece
    void OnSelected() override;
    void OnDeselected() override;
    std::shared_ptr<const Sprite> GetIcon() const override { return FoodIcon(); }
    FoodSaveData CurrentRecord() override { return GetFoodSaveData(); }
    void ApplyRecord(const FoodSaveData& record) override { LoadFromSaveData(&record); }
    void GenerateFurnitureId() override;

    // Save requests made so far (one per emptiness write outside a record load).
    int saveRequests() const { return saveRequests_; }

private:
    void UpdateSprite();
    void RequestSave();
    std::string CleanName() const;

    bool isUsing_ = false;
    bool isEmpty_ = false;
    int tasty_ = 3;
    int satietyRecoveryValue_ = 25;
    int refillHeartCost_ = 5;
    std::string fullFoodIcon_;
    std::string emptyFoodIcon_;
    std::string saveDataId_;
    std::string configId_;
    bool isLoadingFromSave_ = false;
    SelectionOutlineRef pixelOutlineManager_;
    Ref<Animator> animator_;
    int saveRequests_ = 0;
};

}  // namespace pomelu
