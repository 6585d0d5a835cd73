/*
 * Turns a fresh touch or mouse press into at most one change of the pet selection. Update filters
 * the press, HandleTap finds the pet under it with a raycast, and SelectPet or ClearSelection
 * updates the pet, then the stored reference, and raises the event last, so listeners that ask for
 * the selected pet already get the new answer.
 */
#include "pets/PetManager.h"

#include "core/EventManager.h"
#include "core/SharedInstance.h"
#include "furniture/FurnitureManager.h"
#include "furniture/RoomInput.h"
#include "furniture/SelectionEvents.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace pomelu {

PetManager* PetManager::Instance() { return ServiceOf<PetManager>(); }

void PetManager::Awake() { JoinServices(this); }

void PetManager::OnDestroy() { LeaveServices(this); }

void PetManager::Update(float) {
    Input& input = engine().Service<Input>();
    // While a finger is down the mouse is not consulted. Just the frame in which the first touch
    // began counts, so holding or dragging does not select again.
    bool pressed = input.touchCount() > 0 ? input.GetTouch(0).phase == TouchPhase::Began : input.GetMouseDown();
    if (!pressed) return;
    if (IsPointerOverUI(engine())) return;
    // While a tool is in use a tap on a pet is the tool's (a pat or a refusal), never a selection.
    if (IsUsingTool(engine())) return;
    HandleTap(input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition());
}

void PetManager::HandleTap(Vec2 screenPoint) {
    PetController2D* hitPet = nullptr;
    if (Camera* camera = Camera::Main(engine())) {
        Ray ray = camera->ScreenPointToRay(screenPoint);
        auto hit = engine().Service<PhysicsWorld>().Raycast({ray.origin.x, ray.origin.y},
                                                            {ray.direction.x, ray.direction.y});
        if (hit && hit->collider) hitPet = hit->collider->gameObject()->GetComponent<PetController2D>();
    }
    // With pet A selected, a tap on B switches to B, while a tap on A or on empty ground falls
    // through to the clearing branch.
    if (hitPet && hitPet != GetSelectedPet()) SelectPet(hitPet);
    else if (GetSelectedPet()) ClearSelection();
}

void PetManager::SelectPet(PetController2D* pet) {
    if (!pet) return;
    // Passing the pet that is already selected turns it off and on again and repeats PetSelected;
    // HandleTap filters that case out.
    if (auto* old = GetSelectedPet()) old->SetSelected(false);
    if (auto* furniture = FurnitureManager::Instance(); furniture && furniture->GetSelectedFurniture())
        furniture->UnselectCurrentFurniture();
    selectedPet_ = Ref<PetController2D>(pet);
    pet->SetSelected(true);
    EventManager::Instance().TriggerEvent<CustomEventType::PetSelected>(pet);
}

void PetManager::ClearSelection() {
    auto* pet = GetSelectedPet();
    if (!pet) return;
    pet->SetSelected(false);
    selectedPet_ = {};
    EventManager::Instance().TriggerEvent<CustomEventType::PetUnselected>();
}

}  // namespace pomelu
