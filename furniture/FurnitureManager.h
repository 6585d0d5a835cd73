#pragma once
// Owns the one furniture selection of the room: taps select, toggle or clear it, and every change is
// announced on the event bus. Selecting a pet clears it.
#include "core/EventManager.h"
#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class ISelectableFurniture;
class PetController2D;

class FurnitureManager : public Component {
public:
    POMELU_COMPONENT(FurnitureManager)
    POMELU_SERVICE(RegisteredOnly, SceneTakeOver)

    // The registered manager, or none.
    static FurnitureManager* Instance();

    // Makes `piece` the selection (deselecting the old one first); none does nothing.
    void SelectFurniture(ISelectableFurniture* piece);
    // Clears the selection, announcing its loss.
    void UnselectCurrentFurniture();
    // Publishes PetUnselected.
    void UnselectPet();
    ISelectableFurniture* GetSelectedFurniture() const;
    // The selection when it is a T, else none.
    template <class T> T* GetSelectedFurniture() const { return dynamic_cast<T*>(GetSelectedFurniture()); }
    // Hit test under a screen point; toggles the piece hit. True when a selectable piece was hit.
    bool HandleFurnitureClick(Vec2 screenPosition);
    // PetSelected listener: clears the furniture selection.
    void OnPetSelected(PetController2D* pet);

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    // The kind's selection event, chosen by the piece's FurnitureType.
    void PublishDeselected(ISelectableFurniture* piece);
    void PublishSelected(ISelectableFurniture* piece);

    Ref<ISelectableFurniture> selectedFurniture_;  // reads as none once the selected piece is destroyed
    ScopedConnection petSelected_;
};

}  // namespace pomelu
