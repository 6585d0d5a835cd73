/*
 * Moves a virtual camera onto its follow target and copies the winning one's position and size to
 * the real camera on the CameraBrain's object. Both steps run in LateUpdate and keep the z of the
 * object they move.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Camera.h"

namespace pomelu {

void VirtualCamera::Fields(FieldVisitor& v) {
    v("follow", follow);
    v("lookAt", lookAt);
    v("orthographicSize", orthographicSize);
    v("priority", priority);
    v("trackedObjectOffset", trackedObjectOffset);
}

void VirtualCamera::SnapToTarget() {
    GameObject* target = follow.get();
    // Without a target the virtual camera stays where it was placed.
    if (!target) return;
    Vec3 p = transform().position();
    Vec3 t = target->transform().position() + trackedObjectOffset;
    transform().SetPosition({t.x, t.y, p.z});
}

void VirtualCamera::LateUpdate(float) { SnapToTarget(); }

void CameraBrain::Fields(FieldVisitor& v) {
    v("updateMethod", updateMethod);
    v("blendUpdateMethod", blendUpdateMethod);
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    // The strict comparison lets the first one listed win a tie in priority.
    for (auto* vc : engine().scenes().ObjectsOfType<VirtualCamera>())
        if (vc->enabled() && (!best || vc->priority > best->priority)) best = vc;
    return best;
}

void CameraBrain::Apply() {
    VirtualCamera* vc = ActiveVirtualCamera();
    auto* cam = gameObject()->GetComponent<Camera>();
    if (!vc || !cam) return;
    // Snapped again here so the copy is current even if this LateUpdate runs before the virtual
    // camera's own.
    vc->SnapToTarget();
    Vec3 p = transform().position();
    Vec3 v = vc->transform().position();
    transform().SetPosition({v.x, v.y, p.z});
    cam->SetOrthographicSize(vc->orthographicSize);
}

void CameraBrain::LateUpdate(float) { Apply(); }

}  // namespace pomelu
