#pragma once
// One entry of the heart shop: head icon, name and price of a catalogue pet; a tap hands the pet to
// the shop. Parts not set in the template are found among its children by name ("Icon", "Name",
// "CostValue", "HeartIcon"); the button is the one on the entry itself.
#include <functional>

#include "catalogue/PetConfigData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class HeartShopItem : public Component {
public:
    POMELU_COMPONENT(HeartShopItem)

    Ref<GameObject> itemButton, petIcon, petNameText, priceText, heartIcon;
    PetConfigData petData;
    std::function<void(const PetConfigData&)> onItemClicked;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void Initialize(const PetConfigData& pet, std::function<void(const PetConfigData&)> onClick);
    // Icon, name and price from the pet.
    void UpdateDisplay();
    // Price white when the wallet can pay, else a light red that stays readable on the dark chip, and
    // the entry greyed. The entry keeps answering taps (the shop then says what is missing).
    void RefreshPriceDisplay();
    // At the pet limit every entry is greyed and its line says so.
    void ShowLimitReached(bool reached);
    bool LimitShown() const { return limitShown_; }
    static constexpr Color AFFORDABLE_PRICE_COLOR{1, 1, 1, 1};
    static constexpr Color SHORT_PRICE_COLOR{1.0f, 0.62f, 0.62f, 1};
    static constexpr Color GREYED_ENTRY_COLOR{0.86f, 0.84f, 0.82f, 1};
    void SetInteractable(bool interactable);
    const PetConfigData& GetPetData() const { return petData; }
    void OnItemClick();

private:
    void FindParts();
    ScopedConnection click_;
    void ApplyEntryTint();
    bool initialized_ = false;
    bool affordable_ = true;
    bool limitShown_ = false;
};

}  // namespace pomelu
