/*
 * Runs a food bowl whose full or empty state drives its picture, animator, events and saving.
 * State changes during play pass through SetIsEmpty, which stores the flag first because the
 * sprite, the icon and the save record are all derived from it. Applying a record takes the same
 * path with a loading flag raised, so a load refreshes the bowl without asking for another save.
 */
#include "furniture/FoodController.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "furniture/SelectionEvents.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

void FoodController::Fields(FieldVisitor& v) {
    v("_isUsing", isUsing_);
    v("_isEmpty", isEmpty_);
    v("_tasty", tasty_);
    v("satietyRecoveryValue", satietyRecoveryValue_);
    v("refillHeartCost", refillHeartCost_);
    v("fullFoodIcon", fullFoodIcon_);
    v("emptyFoodIcon", emptyFoodIcon_);
    v("foodName", furnitureName_);
    v("foodId", furnitureId_);
    v("saveDataId", saveDataId_);
    v("configId", configId_);
}

// The base Awake registers the save reader. The starting emptiness is then pushed straight to the
// animator and sprite, not through SetIsEmpty, so waking up requests no save.
void FoodController::Awake() {
    FurniturePieceOf::Awake();
    pixelOutlineManager_ = gameObject()->GetComponent<ISelectionOutline>();
    animator_ = gameObject()->GetComponent<Animator>();
    if (animator_) animator_->SetBool(IS_EMPTY, isEmpty_);
    UpdateSprite();
}

void FoodController::SetIsEmpty(bool v) {
    isEmpty_ = v;
    if (animator_) animator_->SetBool(IS_EMPTY, v);
    if (isSelected_) EventManager::Instance().TriggerEvent<CustomEventType::FoodStatusChanged>(this);
    if (!isLoadingFromSave_) RequestSave();
    UpdateSprite();
}

void FoodController::RequestSave() {
    // Counted even when no registry exists to receive the request.
    ++saveRequests_;
    if (auto* registry = GameDataManager::FindExisting()) registry->OnFoodDataChanged();
}

void FoodController::RefillFood() {
    SetIsEmpty(false);
    isUsing_ = false;
}

// The identifier is made once and then kept, so moving the bowl later does not change it.
const std::string& FoodController::FoodId() {
    if (furnitureId_.empty()) furnitureId_ = GenerateFoodId();
    return furnitureId_;
}

std::string FoodController::CleanName() const {
    std::string name = gameObject()->name();
    constexpr std::string_view clone = "(Clone)";
    // Searches again from the start after each erase, so "Bowl(Clone)(Clone)" ends as "Bowl".
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    return name;
}

std::string FoodController::GenerateFoodId() const {
    Vec3 p = Position();
    // "Bowl(Clone)" at x 1.5, y -2 gives "Bowl_1.50_-2.00"; z plays no part.
    return fmt::format("{}_{:.2f}_{:.2f}", CleanName(), p.x, p.y);
}

void FoodController::GenerateFurnitureId() {
    if (furnitureId_.empty()) furnitureId_ = GenerateFoodId();
}

std::shared_ptr<const Sprite> FoodController::FoodIcon() const {
    const std::string& name = isEmpty_ ? emptyFoodIcon_ : fullFoodIcon_;
    if (!name.empty())
        if (auto sprite = engine().Service<SpriteLibrary>().Get(name)) return sprite;
    auto* renderer = gameObject()->GetComponent<SpriteRenderer>();
    return renderer ? renderer->sprite() : nullptr;
}

void FoodController::UpdateSprite() {
    auto* renderer = gameObject()->GetComponent<SpriteRenderer>();
    if (!renderer) return;
    const std::string& name = isEmpty_ ? emptyFoodIcon_ : fullFoodIcon_;
    // With no picture name, or none found in the library, the current sprite stays.
    if (name.empty()) return;
    if (auto sprite = engine().Service<SpriteLibrary>().Get(name)) renderer->SetSprite(sprite);
}

FoodSaveData FoodController::GetFoodSaveData() {
    return FoodSaveData(FoodId(), CleanName(), configId_, saveDataId_, isEmpty_, Position(), tasty_,
                        satietyRecoveryValue_);
}

void FoodController::LoadFromSaveData(const FoodSaveData* record) {
    if (!record) return;
    // Clears the flag on leaving the function, even by an exception; a flag left raised would
    // silence later save requests.
    struct LoadingScope {
        bool& flag;
        explicit LoadingScope(bool& f) : flag(f) { flag = true; }
        ~LoadingScope() { flag = false; }
    } scope(isLoadingFromSave_);
    furnitureId_ = record->foodId;
    configId_ = record->configId;
    saveDataId_ = record->saveDataId;
    SetPosition(record->position);
    SetIsEmpty(record->isEmpty);
    // Taste 3 and recovery 25 count as unset when the record has a saveDataId. With one, taste 3
    // and recovery 40 apply both values, while 3 and 25 keep the template's. Without one, both are
    // always copied.
    if (record->tasty != 3 || record->saveDataId.empty()) {
        SetTasty(record->tasty);
        satietyRecoveryValue_ = record->satietyRecoveryValue;
    } else if (record->satietyRecoveryValue != 25) {
        tasty_ = 3;
        satietyRecoveryValue_ = record->satietyRecoveryValue;
    }
    // else: a default-furnishing record with the record defaults keeps the template's values
}

// Does not set isSelected_ itself; FurnitureManager calls SetIsSelected(true) just before this.
void FoodController::OnSelected() {
    if (pixelOutlineManager_) pixelOutlineManager_->SetOutlineActive(true);
    EventManager::Instance().TriggerEvent<CustomEventType::FoodStatusChanged>(this);
}

void FoodController::OnDeselected() {
    isSelected_ = false;
    if (pixelOutlineManager_) pixelOutlineManager_->SetOutlineActive(false);
}

}  // namespace pomelu
