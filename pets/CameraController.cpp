/*
 * Turns the current selection, pointer drags and zoom input into a position for one target object
 * and a half height for the rig that follows it. Start resolves the references and gives the rig
 * its target; a coroutine centres that target on a pet once the world is initialized. Update
 * settles the mode from the selection before moving anything, so a frame either follows or drags,
 * while zoom runs in both modes. Following, panning and zooming end in Enforce, which lets the
 * bounds component, if there is one, correct the target.
 */
#include "pets/CameraController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "core/WorldInitializer.h"
#include "furniture/FurnitureManager.h"
#include "furniture/RoomInput.h"
#include "persistence/GameDataManager.h"
#include "pets/CameraBounds.h"
#include "pets/PetController2D.h"
#include "pets/PetManager.h"
#include "pets/PetSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformInfo.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace pomelu {

namespace {
constexpr float kViewDistance = 10;  // the target sits this far ahead of the rig
constexpr float kWheelPerStep = 0.1f;  // wheel axis value of one notch
// The pan speed at which the room moves exactly with the pointer. A pan is the pointer's movement in
// world units (never scaled by the frame that carries it: a window steps as soon as an input event
// arrives, so the drag would depend on the frame rate).
constexpr float kUnderPointerPanSpeed = 15;
}  // namespace

void CameraController::Fields(FieldVisitor& v) {
    v("virtualCamera", virtualCamera);
    v("panSpeed", panSpeed);
    v("pcPanSensitivity", pcPanSensitivity);
    v("mobilePanSensitivity", mobilePanSensitivity);
    v("invertPanDirection", invertPanDirection);
    v("followSpeed", followSpeed);
    v("petManager", petManager);
    v("furnitureManager", furnitureManager);
    v("cameraTarget", cameraTarget);
    v("boundaryController", boundaryController);
    v("zoomSpeed", zoomSpeed);
    v("minOrthoSize", minOrthoSize);
    v("maxOrthoSize", maxOrthoSize);
    v("defaultOrthoSize", defaultOrthoSize);
    v("debugMode", debugMode);
}

VirtualCamera* CameraController::Rig() const { return rig_.get(); }

// The reference is held as a Component because the interface is not one, so the interface is
// recovered here by a cast. The result is null when no bounds were found.
ICameraBounds* CameraController::Bounds() const { return dynamic_cast<ICameraBounds*>(bounds_.get()); }

PetManager* CameraController::Pets() const {
    GameObject* g = petManager.get();
    return g ? g->GetComponent<PetManager>() : nullptr;
}

FurnitureManager* CameraController::Furniture() const {
    GameObject* g = furnitureManager.get();
    return g ? g->GetComponent<FurnitureManager>() : nullptr;
}

void CameraController::Start() {
    Log& log = engine().log();
    if (GameObject* g = virtualCamera.get()) rig_ = Ref<VirtualCamera>(g->GetComponent<VirtualCamera>());
    VirtualCamera* rig = Rig();
    hasFramingBody_ = rig != nullptr;
    if (!rig) {
        log.Error("[CameraController] 未指定虚拟相机");
        log.Warning("[CameraController] 找不到相机的跟随组件");
    } else {
        targetFollowOffset_ = rig->trackedObjectOffset;
    }

    if (!petManager.get())
        if (auto* pm = engine().scenes().FindObjectOfType<PetManager>()) petManager = Ref<GameObject>(pm->gameObject());
    if (!furnitureManager.get())
        if (auto* fm = engine().scenes().FindObjectOfType<FurnitureManager>())
            furnitureManager = Ref<GameObject>(fm->gameObject());
    if (rig) defaultTarget_ = rig->follow;

    // A created target starts on the rig's line of sight, kViewDistance ahead, so that handing it
    // to the rig below starts from the point already in view. Without a rig it starts at the
    // origin.
    if (!cameraTarget.get()) {
        GameObject* t = engine().scenes().ActiveScene().CreateObject("CameraTarget");
        Vec3 origin = rig ? rig->transform().position() + rig->Forward() * kViewDistance : Vec3{};
        t->transform().SetPosition(origin);
        cameraTarget = Ref<GameObject>(t);
    }

    currentState_ = CameraState::Free;
    if (rig) {
        rig->follow = cameraTarget;
        rig->lookAt = cameraTarget;
    }

    // The first component that implements the interface is used. An assigned boundaryController
    // replaces this object as the place to look, so bounds on this object are then not considered.
    GameObject* boundsObject = boundaryController.get() ? boundaryController.get() : gameObject();
    for (auto& c : boundsObject->components())
        if (dynamic_cast<ICameraBounds*>(c.get())) {
            bounds_ = Ref<Component>(c.get());
            break;
        }
    if (rig) rig->orthographicSize = defaultOrthoSize;

    StartCoroutine(PlaceOnFirstPet());
}

// Tries the saved game's active pets, then the spawner's pets, then any pet in the scene, and
// skips null entries. A zero vector means that none was found.
Vec3 CameraController::FirstPetPosition() const {
    if (GameDataManager* data = GameDataManager::FindExisting())
        for (auto& [id, pet] : data->GetAllActivePets())
            if (pet) return pet->transform().position();
    if (PetSpawner* spawner = PetSpawner::Instance())
        for (auto& [id, pet] : spawner->GetAllSpawnedPets())
            if (pet) return pet->transform().position();
    if (auto* pet = engine().scenes().FindObjectOfType<PetController2D>()) return pet->transform().position();
    return {};
}

Coroutine CameraController::PlaceOnFirstPet() {
    // Pets may not exist when Start runs, so this polls every 0.1 seconds until an initializer
    // reports that it is done, then waits another 0.2 seconds before looking for one.
    for (;;) {
        auto* init = engine().scenes().FindObjectOfType<IWorldInitializer>();
        if (init && init->IsInitialized()) break;
        co_await Seconds(0.1);
    }
    co_await Seconds(0.2);
    Vec3 pet = FirstPetPosition();
    GameObject* target = cameraTarget.get();
    if (!target) co_return;
    Vec3 p = target->transform().position();
    // A pet standing exactly at the origin also takes this branch, with the same result, since
    // both branches keep the target's z and would set x and y to 0.
    if (pet == Vec3{}) {
        if (debugMode) engine().log().Info("[CameraController] 未找到宠物，使用默认相机位置: (0, 0)");
        target->transform().SetPosition({0, 0, p.z});
    } else {
        target->transform().SetPosition({pet.x, pet.y, p.z});
    }
    Enforce();
}

void CameraController::Update(float dt) {
    PetManager* pets = Pets();
    PetController2D* selected = pets ? pets->GetSelectedPet() : nullptr;
    FurnitureManager* furniture = Furniture();
    // Selected furniture takes precedence over a selected pet. Forgetting the previous pet means
    // that one still selected when the furniture is released counts as a new selection, and the
    // view glides to it again.
    if (furniture && furniture->GetSelectedFurniture()) {
        if (currentState_ == CameraState::FollowingPet) SwitchToFree();
        previousSelectedPet_ = nullptr;
    } else if (selected != previousSelectedPet_.get()) {
        if (selected) SwitchToFollow();
        else SwitchToFree();
        previousSelectedPet_ = Ref<PetController2D>(selected);
    } else if (!selected && currentState_ == CameraState::FollowingPet) {
        // The followed pet was destroyed: without this the view would stay locked with nothing to follow.
        SwitchToFree();
    }

    if (selected && currentState_ == CameraState::FollowingPet) MoveTowardPet(selected, dt);
    if (currentState_ == CameraState::Free) HandleDrag();
    HandleZoom();
}

// The rig is used without a null check, so callers must have made sure there is one.
Vec3 CameraController::ViewCentre() const {
    VirtualCamera* rig = Rig();
    return rig->transform().position() + rig->Forward() * kViewDistance;
}

void CameraController::SwitchToFollow() {
    VirtualCamera* rig = Rig();
    GameObject* target = cameraTarget.get();
    if (!rig || !target) return;
    // Restarts the glide from time zero. The target is first moved to the centre of the rig's
    // view, because a glide starting from a stale target position would make the view jump.
    isInitialSelection_ = true;
    selectionTransitionTimer_ = 0;
    target->transform().SetPosition(ViewCentre());
    rig->follow = cameraTarget;
    currentState_ = CameraState::FollowingPet;
    targetFollowOffset_ = rig->trackedObjectOffset;
    if (debugMode) engine().log().Info("[CameraController] 切换到跟随宠物模式");
}

void CameraController::SwitchToFree() {
    VirtualCamera* rig = Rig();
    GameObject* target = cameraTarget.get();
    if (!rig || !target) return;
    // The rig is off while its target and offset change, and is switched back on when both agree.
    // The target takes the main camera's x and y, so the view stays where the player sees it
    // rather than returning to an older target.
    rig->SetEnabled(false);
    Camera* cam = Camera::Main(engine());
    Vec3 p = cam ? cam->transform().position() : rig->transform().position();
    currentState_ = CameraState::Free;
    isInitialSelection_ = false;
    float z = target->transform().position().z;
    target->transform().SetPosition({p.x, p.y, z});
    rig->follow = cameraTarget;
    rig->trackedObjectOffset = {};
    targetFollowOffset_ = {};
    rig->SetEnabled(true);
    if (cam)
        if (auto* brain = cam->gameObject()->GetComponent<CameraBrain>()) {
            brain->updateMethod = CameraBrain::UpdateMethod::FixedUpdate;
            brain->blendUpdateMethod = CameraBrain::UpdateMethod::FixedUpdate;
        }
    if (debugMode) engine().log().Info("[CameraController] 切换到自由模式");
    // The position is passed by value, so the coroutine restores the point seen at the switch
    // whatever the camera does in the next frame.
    StartCoroutine(SettleFreeView(p));
}

Coroutine CameraController::SettleFreeView(Vec3 p) {
    co_await NextFrame();
    if (GameObject* target = cameraTarget.get()) {
        float z = target->transform().position().z;
        target->transform().SetPosition({p.x, p.y, z});
    }
    if (Camera* cam = Camera::Main(engine())) {
        Vec3 c = cam->transform().position();
        // The camera itself is moved only when it has drifted more than 0.1 units from the held
        // point; smaller differences are left alone. Its own z is kept.
        if (Vec2::Distance(c.xy(), p.xy()) > 0.1f) cam->transform().SetPosition({p.x, p.y, c.z});
    }
}

void CameraController::MoveTowardPet(PetController2D* pet, float dt) {
    GameObject* target = cameraTarget.get();
    if (!target) return;
    Vec3 at = target->transform().position();
    Vec3 petPos = pet->transform().position();
    // The target keeps its own z, so a pet's depth does not change the distance to the camera.
    Vec3 d{petPos.x, petPos.y, at.z};
    if (isInitialSelection_ && followSpeed > 0) {
        selectionTransitionTimer_ += dt;
        float t = std::clamp(selectionTransitionTimer_ * followSpeed, 0.0f, 1.0f);
        // Smoothstep eases the weight in and out. At followSpeed 2, 0.125 seconds gives t = 0.25
        // and w = 0.0625 * 2.5, about 0.156; 0.5 seconds gives w = 1. Each step starts from the
        // target's present position and aims at the pet's present one, so a walking pet is still
        // reached at the end.
        float w = t * t * (3 - 2 * t);
        target->transform().SetPosition(Vec3::Lerp(at, d, w));
        if (selectionTransitionTimer_ >= 1 / followSpeed) isInitialSelection_ = false;
    } else {
        // A followSpeed of zero or less lands here at once, which also keeps 1 / followSpeed from
        // dividing by zero. After a glide this branch holds the target on the pet each frame.
        isInitialSelection_ = false;
        target->transform().SetPosition(d);
    }
    // The bounds win over the pet: near an edge the view stops and the pet moves off centre.
    Enforce();
}

void CameraController::HandleDrag() {
    Input& input = engine().Service<Input>();
    if (input.touchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            // Only the start of a touch is tested against the UI. A drag begun in the room
            // therefore continues over a button, and a touch begun on a button does not start one.
            if (!IsPointerOverUI(engine())) {
                dragStartPosition_ = touch.position;
                isDragging_ = true;
            }
        } else if (touch.phase == TouchPhase::Moved && isDragging_) {
            Pan(touch.position - dragStartPosition_);
            // The start point advances after each pan, so Pan receives the movement since the last
            // one. Keeping the first point would add the whole distance again every frame.
            dragStartPosition_ = touch.position;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            isDragging_ = false;
        }
    }
    if (input.GetMouseDown()) {
        if (!IsPointerOverUI(engine())) {
            dragStartPosition_ = input.mousePosition();
            isDragging_ = true;
        }
    } else if (input.GetMouseHeld() && isDragging_) {
        Pan(input.mousePosition() - dragStartPosition_);
        dragStartPosition_ = input.mousePosition();
    }
    // Release is checked apart from the press and hold branches, and without a UI test, so a drag
    // also ends when the button is let go over the UI.
    if (input.GetMouseUp()) isDragging_ = false;
}

void CameraController::Pan(Vec2 screenDelta) {
    VirtualCamera* rig = Rig();
    GameObject* target = cameraTarget.get();
    if (!hasFramingBody_ || !rig || !target) {
        engine().log().Warning("[CameraController] 缺少跟随组件，无法移动相机");
        return;
    }
    const PlatformInfo* platform = engine().FindService<PlatformInfo>();
    float s = platform && platform->IsMobile() ? mobilePanSensitivity : pcPanSensitivity;
    // World units per screen pixel, as the camera maps pointer positions into the room.
    const Camera* cam = Camera::Main(engine());
    // The view is twice the half height tall, spread over the pixel height. Half height 6 on 1200
    // pixels gives 0.01 units per pixel, so at the default speed and sensitivity a 100 pixel drag
    // moves the target one unit. The constant serves when there is no camera or its height is
    // zero.
    const float perPixel = cam && cam->pixelHeight() > 0 ? 2 * cam->orthographicSize() / static_cast<float>(cam->pixelHeight())
                                                          : 0.025f;
    float a = s * panSpeed / kUnderPointerPanSpeed * perPixel;
    // Screen y grows downwards; the view's up is world +y.
    float dx = screenDelta.x, dy = -screenDelta.y;
    // Moving the target left makes the room appear to move right, so the inverted form is the one
    // in which the room goes along with the pointer.
    Vec2 move = invertPanDirection ? Vec2{-dx * a, -dy * a} : Vec2{dx * a, dy * a};
    Transform& t = target->transform();
    t.SetPosition(t.position() + rig->Right() * move.x + rig->Up() * move.y);
    Enforce();
}

void CameraController::HandleZoom() {
    Input& input = engine().Service<Input>();
    float v = input.wheelDelta() * kWheelPerStep;
    // With zoomSpeed 1, a wheel delta of 1 becomes 0.1 and then an amount of 1, so the half height
    // goes from 6 to 5. Scaled values of 0.01 or less are ignored.
    if (std::fabs(v) > 0.01f) Zoom(v * zoomSpeed * 10);
    if (input.touchCount() == 2) {
        const Touch& a = input.GetTouch(0);
        const Touch& b = input.GetTouch(1);
        float now = Vec2::Distance(a.position, b.position);
        // The earlier finger distance is rebuilt from this frame's movement, so no pinch state is
        // kept between frames. Fingers spreading by 100 pixels reduce the half height by 1.
        float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        if (now != before) Zoom((now - before) * 0.01f);
    }
}

void CameraController::Zoom(float amount) {
    VirtualCamera* rig = Rig();
    if (!rig) return;
    float current = rig->orthographicSize;
    float size = std::clamp(current - amount, minOrthoSize, maxOrthoSize);
    // A positive amount zooms in. The bounds cap applies when the view would grow or stay the
    // same: from 6 with amount -4, the clamp gives 9, and bounds 20 by 20 at aspect 1.25 lower
    // that to 8. Zooming in skips the cap.
    if (ICameraBounds* bounds = Bounds(); bounds && size >= current) {
        Transform* t = cameraTarget.get() ? &cameraTarget.get()->transform() : nullptr;
        size = std::min(size, bounds->GetMaxOrthoSize(t));
    }
    rig->orthographicSize = size;
    // A larger view may now cross an edge although the target has not moved, so the position is
    // corrected after every size change.
    Enforce();
}

void CameraController::Enforce() {
    ICameraBounds* bounds = Bounds();
    GameObject* target = cameraTarget.get();
    if (bounds && target) bounds->EnforceBounds(&target->transform());
}

}  // namespace pomelu
