#pragma once
// One entry of the heart shop: head icon, name and price of a catalogue pet; a tap hands the pet to
// the shop. Parts not set in the template are found among its children by name ("Icon", "Name",
// "CostValue", "HeartIcon"); the button is the one on the entry itself.
#include <functional>

#include "catalogue/PetConfigData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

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
    // Price white and the entry usable when the wallet can pay, else red and disabled.
    void RefreshPriceDisplay();
    void SetInteractable(bool interactable);
    const PetConfigData& GetPetData() const { return petData; }
    void OnItemClick();

private:
    void FindParts();
    int clickId_ = 0;
    Ref<Component> connected_;
    bool initialized_ = false;
};

}  // namespace pomelu
