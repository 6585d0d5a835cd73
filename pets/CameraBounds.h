#pragma once
// Keeps the camera's view inside a world rectangle and limits how far the view may zoom out.
#include <limits>

#include "platform/core/Component.h"

namespace pomelu {

class Transform;
class VirtualCamera;

// What the camera controller asks of a bounds component. `target` is the point the rig follows.
class ICameraBounds {
public:
    virtual ~ICameraBounds() = default;
    // Moves the target so the whole view stays inside the bounds (centred on an axis the view overfills).
    virtual void EnforceBounds(Transform* target) = 0;
    // Whether a view of half height `orthoSize` fits inside the bounds.
    virtual bool IsOrthoSizeValid(float orthoSize, Transform* target) const = 0;
    // The largest half height at which the whole view fits.
    virtual float GetMaxOrthoSize(Transform* target) const = 0;
};

class CameraBounds : public Component, public ICameraBounds {
public:
    POMELU_COMPONENT(CameraBounds)

    // Settings. The rig whose view is bounded; none: the one on this object or a parent.
    Ref<GameObject> virtualCamera;
    bool showDebugBounds = false;

    float BoundLeft() const { return boundLeft_; }
    float BoundRight() const { return boundRight_; }
    float BoundBottom() const { return boundBottom_; }
    float BoundTop() const { return boundTop_; }
    void SetBoundLeft(float v) { boundLeft_ = v; }
    void SetBoundRight(float v) { boundRight_ = v; }
    void SetBoundBottom(float v) { boundBottom_ = v; }
    void SetBoundTop(float v) { boundTop_ = v; }

    void EnforceBounds(Transform* target) override;
    bool IsOrthoSizeValid(float orthoSize, Transform* target) const override;
    float GetMaxOrthoSize(Transform* target) const override;

    // Screen width / height of the main camera (1 without one).
    float Aspect() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

private:
    VirtualCamera* Rig() const;

    float boundLeft_ = -10, boundRight_ = 10, boundBottom_ = -10, boundTop_ = 10;
    Ref<VirtualCamera> rig_;
};

}  // namespace pomelu
