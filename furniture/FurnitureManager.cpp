#include "furniture/FurnitureManager.h"

#include "core/SharedInstance.h"
#include "furniture/FoodController.h"
#include "furniture/ISelectableFurniture.h"
#include "furniture/RoomInput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

// The other kinds are announced as their own classes once those pieces are part of the build; until
// then no piece can be one, so their events carry none.
#if __has_include("furniture/PlantController.h")
#include "furniture/PlantController.h"
#define POMELU_HAS_PLANT 1
#endif
#if __has_include("furniture/SpeakerController.h")
#include "furniture/SpeakerController.h"
#define POMELU_HAS_SPEAKER 1
#endif
#if __has_include("furniture/TVController.h")
#include "furniture/TVController.h"
#define POMELU_HAS_TV 1
#endif

namespace pomelu {

class PlantController;
class SpeakerController;
class TVController;

namespace {

PlantController* AsPlant(ISelectableFurniture* piece) {
#ifdef POMELU_HAS_PLANT
    return dynamic_cast<PlantController*>(piece);
#else
    (void)piece;
    return nullptr;
#endif
}
SpeakerController* AsSpeaker(ISelectableFurniture* piece) {
#ifdef POMELU_HAS_SPEAKER
    return dynamic_cast<SpeakerController*>(piece);
#else
    (void)piece;
    return nullptr;
#endif
}
TVController* AsTV(ISelectableFurniture* piece) {
#ifdef POMELU_HAS_TV
    return dynamic_cast<TVController*>(piece);
#else
    (void)piece;
    return nullptr;
#endif
}

}  // namespace

FurnitureManager* FurnitureManager::Instance() { return InstanceOf<FurnitureManager>::Registered(); }

void FurnitureManager::Awake() { RegisterInstance(this, InstancePolicy::SceneTakeOver); }

void FurnitureManager::Start() {
    petSelected_ = ScopedListener::Listen<CustomEventType::PetSelected>(
        this, [this](PetController2D* pet) { OnPetSelected(pet); });
}

void FurnitureManager::OnDestroy() {
    petSelected_.Disconnect();
    UnregisterInstance(this);
}

ISelectableFurniture* FurnitureManager::GetSelectedFurniture() const {
    return selectedOwner_.get() ? selectedFurniture_ : nullptr;
}

void FurnitureManager::Update(float) {
    Engine& e = engine();
    Input& input = e.Service<Input>();
    if (!input.GetPointerDown()) return;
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
    auto* piece = hit->collider->gameObject()->GetComponent<ISelectableFurniture>();
    if (!piece) return false;
    if (piece == GetSelectedFurniture()) UnselectCurrentFurniture();
    else SelectFurniture(piece);
    return true;
}

void FurnitureManager::SelectFurniture(ISelectableFurniture* piece) {
    if (!piece) return;
    if (ISelectableFurniture* old = GetSelectedFurniture()) {
        std::string kind = old->FurnitureType();
        old->OnDeselected();
        PublishDeselected(old, kind);
    }
    UnselectPet();
    selectedFurniture_ = piece;
    selectedOwner_ = Ref<Component>(dynamic_cast<Component*>(piece));
    piece->SetIsSelected(true);
    piece->OnSelected();
    PublishSelected(piece, piece->FurnitureType());
}

void FurnitureManager::UnselectCurrentFurniture() {
    ISelectableFurniture* piece = GetSelectedFurniture();
    selectedFurniture_ = nullptr;
    if (!piece) return;
    std::string kind = piece->FurnitureType();
    piece->OnDeselected();
    selectedOwner_ = {};
    PublishDeselected(piece, kind);
}

void FurnitureManager::UnselectPet() { EventManager::Instance().TriggerEvent<CustomEventType::PetUnselected>(); }

void FurnitureManager::OnPetSelected(PetController2D*) {
    if (GetSelectedFurniture()) UnselectCurrentFurniture();
}

void FurnitureManager::PublishSelected(ISelectableFurniture* piece, const std::string& kind) {
    auto& bus = EventManager::Instance();
    if (kind == "Food") bus.TriggerEvent<CustomEventType::FoodSelected>(dynamic_cast<FoodController*>(piece));
    else if (kind == "Plant") bus.TriggerEvent<CustomEventType::PlantSelected>(AsPlant(piece));
    else if (kind == "Speaker") bus.TriggerEvent<CustomEventType::SpeakerSelected>(AsSpeaker(piece));
    else if (kind == "TV") bus.TriggerEvent<CustomEventType::TVSelected>(AsTV(piece));
}

void FurnitureManager::PublishDeselected(ISelectableFurniture* piece, const std::string& kind) {
    auto& bus = EventManager::Instance();
    if (kind == "Food") bus.TriggerEvent<CustomEventType::FoodUnselected>();
    else if (kind == "Plant") bus.TriggerEvent<CustomEventType::PlantUnselected>();
    else if (kind == "Speaker") bus.TriggerEvent<CustomEventType::SpeakerUnselected>(AsSpeaker(piece));
    else if (kind == "TV") bus.TriggerEvent<CustomEventType::TVUnselected>(AsTV(piece));
}

}  // namespace pomelu
