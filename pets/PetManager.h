#pragma once
// Owns the pet selection: a tap on a pet selects it (outline on), a second tap or a tap elsewhere
// clears it; every change is announced on the event bus. Selecting a pet clears the furniture selection.
#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class PetController2D;

class PetManager : public Component {
public:
    POMELU_COMPONENT(PetManager)
    POMELU_SERVICE(FindOnly, DestroyNewcomerObject)

    // The registered manager, else the first in the scene, else none (never creates one).
    static PetManager* Instance();

    PetController2D* GetSelectedPet() const { return selectedPet_.get(); }
    // Selects `pet` (switching from the old one without PetUnselected).
    void SelectPet(PetController2D* pet);
    // Clears the selection and publishes PetUnselected; nothing when none is selected.
    void ClearSelection();
    // A tap at a screen point: select, toggle off, or clear.
    void HandleTap(Vec2 screenPoint);

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    Ref<PetController2D> selectedPet_;
};

}  // namespace pomelu
