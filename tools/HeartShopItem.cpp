/*
 * Fills one shop entry from a catalogue pet and greys it according to the wallet and the pet
 * limit. Awake resolves the parts and connects the button; Initialize then stores the pet and the
 * tap handler and draws icon and texts. RefreshPriceDisplay and ShowLimitReached each record one
 * flag and end in ApplyEntryTint, which combines both, so neither undoes the other's greying.
 */
#include "tools/HeartShopItem.h"

#include "persistence/PlayerManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/UIRefs.h"

namespace pomelu {

namespace {
Ref<GameObject> Child(GameObject& root, const char* name) {
    // A missing child yields an empty Ref, so a template may leave parts out.
    Transform* t = root.transform().Find(name);
    return Ref<GameObject>(t ? t->gameObject() : nullptr);
}
}  // namespace

void HeartShopItem::Fields(FieldVisitor& v) {
    v("itemButton", itemButton);
    v("petIcon", petIcon);
    v("petNameText", petNameText);
    v("priceText", priceText);
    v("heartIcon", heartIcon);
}

void HeartShopItem::Awake() { FindParts(); }

void HeartShopItem::FindParts() {
    if (!itemButton.get()) itemButton = Ref<GameObject>(gameObject());
    if (!petIcon.get()) petIcon = Child(*gameObject(), "Icon");
    if (!petNameText.get()) petNameText = Child(*gameObject(), "Name");
    if (!priceText.get()) priceText = Child(*gameObject(), "CostValue");
    if (!heartIcon.get()) heartIcon = Child(*gameObject(), "HeartIcon");
    // The Connected check keeps an existing connection, so a repeated call does not wire the
    // button again.
    if (auto* button = ComponentOf<Button>(itemButton); button && !click_.Connected()) {
        click_ = button->onClick.Connect([this] { OnItemClick(); });
    }
}

void HeartShopItem::OnDestroy() {
    // The click handler captures this and must not outlive the entry.
    click_.Disconnect();
}

void HeartShopItem::Initialize(const PetConfigData& pet, std::function<void(const PetConfigData&)> onClick) {
    petData = pet;
    onItemClicked = std::move(onClick);
    initialized_ = true;
    // Draws no price colour or tint; affordable_ starts true, so RefreshPriceDisplay has to follow
    // for the wallet to count.
    UpdateDisplay();
}

void HeartShopItem::UpdateDisplay() {
    // With no icon name the image keeps the sprite it already has.
    if (auto* icon = ComponentOf<Image>(petIcon); icon && !petData.headIconImage.empty())
        icon->SetSprite(petData.headIconImage);
    if (auto* name = ComponentOf<Text>(petNameText)) name->SetText(petData.petName);
    if (auto* price = ComponentOf<Text>(priceText)) price->SetText(std::to_string(petData.heartCost));
    // An entry whose template has a line for it also shows the introduction.
    if (Transform* intro = transform().Find("Intro"))
        if (auto* t = intro->gameObject()->GetComponent<Text>()) t->SetText(petData.introduction);
}

void HeartShopItem::RefreshPriceDisplay() {
    PlayerManager* wallet = PlayerManager::Instance();
    // Without a player manager the wallet counts as 0 hearts. Equality is enough to pay: 50 hearts
    // cover a price of 50, 49 do not.
    int hearts = wallet ? wallet->HeartCurrency() : 0;
    affordable_ = hearts >= petData.heartCost;
    if (auto* price = ComponentOf<Text>(priceText)) price->color = affordable_ ? AFFORDABLE_PRICE_COLOR : SHORT_PRICE_COLOR;
    ApplyEntryTint();
}

void HeartShopItem::ShowLimitReached(bool reached) {
    // UpdateDisplay writes the same line without looking at limitShown_, so this call belongs
    // after it.
    limitShown_ = reached;
    if (Transform* intro = transform().Find("Intro"))
        if (auto* t = intro->gameObject()->GetComponent<Text>())
            t->SetText(reached ? std::string("已有4只宠物，领养已满") : petData.introduction);
    ApplyEntryTint();
}

void HeartShopItem::ApplyEntryTint() {
    if (auto* button = ComponentOf<Button>(itemButton))
        button->normalColor = affordable_ && !limitShown_ ? Color::White() : GREYED_ENTRY_COLOR;
}

void HeartShopItem::SetInteractable(bool interactable) {
    if (auto* button = ComponentOf<Button>(itemButton)) button->SetInteractable(interactable);
}

void HeartShopItem::OnItemClick() {
    // Before Initialize petData is only a default record, so such taps are dropped.
    if (initialized_ && onItemClicked) onItemClicked(petData);
}

}  // namespace pomelu
