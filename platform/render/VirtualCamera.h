#pragma once
// A virtual camera rig: follows a target point with a framing offset and an orthographic size. The
// CameraBrain on the real camera copies the live virtual camera's view each frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class Camera;

class VirtualCamera : public Component {
public:
    POMELU_COMPONENT(VirtualCamera)

    // Settings.
    Ref<GameObject> follow;        // the point followed; none: the rig stays where it is
    Ref<GameObject> lookAt;        // kept for completeness; a 2D rig looks straight down z
    float orthographicSize = 5.0f; // half the visible height in world units
    int priority = 10;             // the brain uses the highest enabled one
    Vec3 trackedObjectOffset{};    // the framing body's offset from the followed point

    void Fields(FieldVisitor& v) override;
    void LateUpdate(float dt) override;

    // The rig looks along +z; its right and up are the world's x and y.
    Vec3 Forward() const { return {0, 0, 1}; }
    Vec3 Right() const { return {1, 0, 0}; }
    Vec3 Up() const { return {0, 1, 0}; }
    // Moves the rig onto its followed point now (the brain does this every frame as well).
    void SnapToTarget();
};

// On the real camera: each frame takes position (x, y) and orthographic size from the best enabled
// virtual camera. Without one, the real camera is left alone.
class CameraBrain : public Component {
public:
    POMELU_COMPONENT(CameraBrain)
    enum class UpdateMethod { LateUpdate = 0, FixedUpdate = 1 };
    UpdateMethod updateMethod = UpdateMethod::LateUpdate;
    UpdateMethod blendUpdateMethod = UpdateMethod::LateUpdate;

    void Fields(FieldVisitor& v) override;
    void LateUpdate(float dt) override;
    VirtualCamera* ActiveVirtualCamera() const;
    void Apply();
};

}  // namespace pomelu
