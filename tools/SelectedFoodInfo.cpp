/*
 * Bowl selection events drive this panel: a selection stores the bowl and slides the panel in, and
 * a deselection or the bowl's disappearance clears it and slides the panel out. RefreshUI reads
 * everything it shows from the stored bowl, so it runs after each change of bowl, status or
 * refill. The refill button charges hearts first and fills the bowl only if the payment went
 * through.
 */
#include "tools/SelectedFoodInfo.h"

#include <algorithm>

#include "furniture/FoodController.h"
#include "furniture/SelectionEvents.h"
#include "persistence/PlayerManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/UIRefs.h"
#include "ui/ToastManager.h"

namespace pomelu {

void SelectedFoodInfo::Fields(FieldVisitor& v) {
    SlideFields(v);
    v("foodImage", foodImage);
    v("foodName", foodName);
    v("starImages", starImages);
    v("foodStatusText", foodStatusText);
    v("refillButton", refillButton);
    v("refillCostText", refillCostText);
    v("emptyText", emptyText);
    v("availableText", availableText);
    v("refillSuccessText", refillSuccessText);
    v("refillFailedText", refillFailedText);
}

void SelectedFoodInfo::Awake() {
    PrepareSlide();
    HidePanel(false);
    onSelected_ = EventManager::Instance().Listen<CustomEventType::FoodSelected>(this, [this](FoodController* food) {
        if (food) Show(food);
    });
    onUnselected_ = EventManager::Instance().Listen<CustomEventType::FoodUnselected>(this, [this] { Hide(); });
    onStatus_ = EventManager::Instance().Listen<CustomEventType::FoodStatusChanged>(this, [this](FoodController* food) {
        // Status events arrive for other bowls too; comparing pointers keeps them from causing a
        // redraw here.
        if (food && food == currentFood_.get()) RefreshUI();
    });
    if (auto* button = ComponentOf<Button>(refillButton)) {
        refillClick_ = button->onClick.Connect([this] { OnRefillClicked(); });
    }
}

void SelectedFoodInfo::OnDestroy() {
    SlideInfoPanel::OnDestroy();
    refillClick_.Disconnect();
}

void SelectedFoodInfo::Update(float) {
    // Hide clears showing_, so a vanished bowl starts the closing once and not on each frame.
    if (showing_ && !currentFood_.get()) Hide();
}

void SelectedFoodInfo::Show(FoodController* food) {
    currentFood_ = Ref<FoodController>(food);
    showing_ = true;
    RefreshUI();
    ShowPanel(true);
}

void SelectedFoodInfo::Hide() {
    currentFood_ = {};
    showing_ = false;
    HidePanel(true);
}

void SelectedFoodInfo::RefreshUI() {
    FoodController* food = currentFood_.get();
    if (!food) return;
    if (auto* image = ComponentOf<Image>(foodImage)) {
        auto icon = food->FoodIcon();
        image->SetSprite(icon ? icon->name : std::string());
        image->preserveAspect = true;
    }
    if (auto* t = ComponentOf<Text>(foodName)) t->SetText(food->FoodName());
    if (GameObject* stars = starImages.get()) {
        // Taste is held to 1..5, so 0 still lights one star and 8 lights five. With 3, the
        // children at 0, 1 and 2 are switched on and the rest off.
        int lit = std::clamp(food->Tasty(), 1, 5);
        int i = 0;
        for (Transform* star : stars->transform().children()) star->gameObject()->SetActive(i++ < lit);
    }
    bool empty = food->IsEmpty();
    if (auto* t = ComponentOf<Text>(foodStatusText)) t->SetText(empty ? emptyText : availableText);
    SetActive(refillButton, empty);
    if (auto* t = ComponentOf<Text>(refillCostText)) t->SetText(std::to_string(food->RefillHeartCost()));
    SetActive(refillCostText, empty);
}

void SelectedFoodInfo::Toast(const std::string& message) {
    if (auto* toasts = ToastManager::Instance()) toasts->ShowToast(message, toasts->toastDuration);
}

void SelectedFoodInfo::OnRefillClicked() {
    FoodController* food = currentFood_.get();
    // Checked again at the click, so a bowl that is already full costs nothing.
    if (!food || !food->IsEmpty()) return;
    int cost = food->RefillHeartCost();
    PlayerManager* wallet = PlayerManager::Instance();
    // The order matters: the balance is checked, then the hearts are spent, and only a successful
    // spend reaches RefillFood. Without a wallet the click ends in the failure toast.
    if (wallet && wallet->HasEnoughCurrency(cost) && wallet->SpendHeartCurrency(cost)) {
        food->RefillFood();
        RefreshUI();
        Toast(refillSuccessText);
        return;
    }
    Toast(refillFailedText);
}

}  // namespace pomelu
