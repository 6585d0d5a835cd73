#pragma once
// Decides where the room camera looks by moving one target point the virtual camera follows: free
// mode pans with a drag and zooms with the wheel or a pinch; selecting a pet glides onto it and then
// stays on it; selecting a furniture piece returns to free mode where the view is.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class CameraBrain;
class FurnitureManager;
class ICameraBounds;
class PetController2D;
class PetManager;
class VirtualCamera;

enum class CameraState { Free = 0, FollowingPet = 1 };

class CameraController : public Component {
public:
    POMELU_COMPONENT(CameraController)

    // Settings.
    Ref<GameObject> virtualCamera;      // object carrying the VirtualCamera
    // A drag moves the room under the pointer: at the default speed and a sensitivity of 1 the floor
    // point under the pointer stays under it.
    float panSpeed = 15;
    float pcPanSensitivity = 1.0f;      // mouse
    float mobilePanSensitivity = 1.0f;  // touch devices
    bool invertPanDirection = true;     // the room follows the finger
    float followSpeed = 2;              // a glide onto a newly selected pet takes 1 / followSpeed seconds
    Ref<GameObject> petManager;         // none: found in the scene
    Ref<GameObject> furnitureManager;   // none: found in the scene
    Ref<GameObject> cameraTarget;       // none: a "CameraTarget" object is created
    Ref<GameObject> boundaryController; // object with the bounds; none: this object's own, if any
    float zoomSpeed = 1.0f;
    float minOrthoSize = 3, maxOrthoSize = 9, defaultOrthoSize = 6;
    bool debugMode = false;

    CameraState currentState() const { return currentState_; }
    bool isDragging() const { return isDragging_; }
    // Whether a glide onto a pet is running.
    bool isGliding() const { return isInitialSelection_; }
    GameObject* target() const { return cameraTarget.get(); }

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;

private:
    VirtualCamera* Rig() const;
    ICameraBounds* Bounds() const;
    PetManager* Pets() const;
    FurnitureManager* Furniture() const;
    void SwitchToFollow();
    void SwitchToFree();
    void MoveTowardPet(PetController2D* pet, float dt);
    void HandleDrag();
    void HandleZoom();
    void Pan(Vec2 screenDelta);
    void Zoom(float amount);
    void Enforce();
    Vec3 ViewCentre() const;
    Coroutine PlaceOnFirstPet();
    Coroutine SettleFreeView(Vec3 p);
    Vec3 FirstPetPosition() const;

    CameraState currentState_ = CameraState::Free;
    bool isDragging_ = false;
    Vec2 dragStartPosition_;
    bool hasFramingBody_ = false;
    Vec3 targetFollowOffset_;
    Ref<PetController2D> previousSelectedPet_;
    Ref<GameObject> defaultTarget_;
    bool isInitialSelection_ = false;
    float selectionTransitionTimer_ = 0;
    Ref<VirtualCamera> rig_;
    Ref<Component> bounds_;
};

}  // namespace pomelu
