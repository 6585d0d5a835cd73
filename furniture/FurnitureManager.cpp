/*
 * Turns taps into a single furniture selection and reports changes through typed events. A tap is
 * filtered in Update, resolved to a piece by a raycast, and then selects that piece or toggles it
 * off. Furniture and pet selection exclude each other through the bus: selecting furniture
 * publishes PetUnselected, and hearing PetSelected clears the furniture.
 */
#include "furniture/FurnitureManager.h"

#include "core/SharedInstance.h"
#include "furniture/FoodController.h"
#include "furniture/PlantController.h"
#include "furniture/SelectionEvents.h"
#include "furniture/SpeakerController.h"
#include "furniture/TVController.h"
#include "furniture/ISelectableFurniture.h"
#include "furniture/RoomInput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace pomelu {

FurnitureManager* FurnitureManager::Instance() { return ServiceOf<FurnitureManager>(); }

void FurnitureManager::Awake() { JoinServices(this); }

void FurnitureManager::Start() {
    petSelected_ = EventManager::Instance().Listen<CustomEventType::PetSelected>(
        this, [this](PetController2D* pet) { OnPetSelected(pet); });
}

void FurnitureManager::OnDestroy() {
    petSelected_.Disconnect();
    LeaveServices(this);
}

ISelectableFurniture* FurnitureManager::GetSelectedFurniture() const {
    return selectedFurniture_.get();
}

void FurnitureManager::Update(float) {
    Engine& e = engine();
    Input& input = e.Service<Input>();
    if (!input.GetPointerDown()) return;
    // Taps on the UI or during tool use return before the hit test, so they leave the selection as
    // it is. Past these checks, a tap that hits no selectable piece clears it.
    if (IsPointerOverUI(e)) return;
    if (IsUsingTool(e)) return;
    if (!HandleFurnitureClick(input.pointerPosition()) && GetSelectedFurniture()) UnselectCurrentFurniture();
}

bool FurnitureManager::HandleFurnitureClick(Vec2 screenPosition) {
    Camera* camera = Camera::Main(engine());
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay(screenPosition);
    auto hit = engine().Service<PhysicsWorld>().Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    if (!hit || !hit->collider) return false;
    // Looks only on the collider's own object, so a piece's collider must sit on the same object
    // as its component.
    auto* piece = hit->collider->gameObject()->GetComponent<ISelectableFurniture>();
    if (!piece) return false;
    if (piece == GetSelectedFurniture()) UnselectCurrentFurniture();
    else SelectFurniture(piece);
    return true;
}

void FurnitureManager::SelectFurniture(ISelectableFurniture* piece) {
    if (!piece) return;
    // The old piece is told and announced while it is still the stored selection; a listener
    // asking for the selection during that event gets the old piece.
    if (ISelectableFurniture* old = GetSelectedFurniture()) {
        old->OnDeselected();
        PublishDeselected(old);
    }
    UnselectPet();
    selectedFurniture_ = piece;
    // The flag must be set before OnSelected, because an override such as FoodController's relies
    // on it and does not set it.
    piece->SetIsSelected(true);
    piece->OnSelected();
    PublishSelected(piece);
}

void FurnitureManager::UnselectCurrentFurniture() {
    ISelectableFurniture* piece = GetSelectedFurniture();
    // Cleared before the callbacks, so listeners already see no selection. A destroyed piece reads
    // as null here, and nothing is announced for it.
    selectedFurniture_ = nullptr;
    if (!piece) return;
    piece->OnDeselected();
    PublishDeselected(piece);
}

void FurnitureManager::UnselectPet() { EventManager::Instance().TriggerEvent<CustomEventType::PetUnselected>(); }

// Publishes no PetUnselected, so the pet just chosen is not deselected in turn.
void FurnitureManager::OnPetSelected(PetController2D*) {
    if (GetSelectedFurniture()) UnselectCurrentFurniture();
}

void FurnitureManager::PublishSelected(ISelectableFurniture* piece) {
    auto& bus = EventManager::Instance();
    // The kind arrives as text; a name that maps to no kind is treated as Decoration and publishes
    // nothing.
    switch (FurnitureTypeFromName(piece->FurnitureType()).value_or(FurnitureType::Decoration)) {
        case FurnitureType::Food: bus.TriggerEvent<CustomEventType::FoodSelected>(dynamic_cast<FoodController*>(piece)); break;
        case FurnitureType::Plant: bus.TriggerEvent<CustomEventType::PlantSelected>(dynamic_cast<PlantController*>(piece)); break;
        case FurnitureType::Speaker: bus.TriggerEvent<CustomEventType::SpeakerSelected>(dynamic_cast<SpeakerController*>(piece)); break;
        case FurnitureType::TV: bus.TriggerEvent<CustomEventType::TVSelected>(dynamic_cast<TVController*>(piece)); break;
        case FurnitureType::Decoration: break;  // no event of its own
    }
}

void FurnitureManager::PublishDeselected(ISelectableFurniture* piece) {
    auto& bus = EventManager::Instance();
    // Food and plant events carry no piece, while speaker and TV events pass the one that lost the
    // selection.
    switch (FurnitureTypeFromName(piece->FurnitureType()).value_or(FurnitureType::Decoration)) {
        case FurnitureType::Food: bus.TriggerEvent<CustomEventType::FoodUnselected>(); break;
        case FurnitureType::Plant: bus.TriggerEvent<CustomEventType::PlantUnselected>(); break;
        case FurnitureType::Speaker: bus.TriggerEvent<CustomEventType::SpeakerUnselected>(dynamic_cast<SpeakerController*>(piece)); break;
        case FurnitureType::TV: bus.TriggerEvent<CustomEventType::TVUnselected>(dynamic_cast<TVController*>(piece)); break;
        case FurnitureType::Decoration: break;
    }
}

}  // namespace pomelu
