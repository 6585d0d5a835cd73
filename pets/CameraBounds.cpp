/*
 * Limits a virtual camera's view to a rectangle using its half height and the main camera's
 * aspect. Awake finds the rig, and the size checks and EnforceBounds read it on each call. Without
 * a rig or a target they impose no limit.
 */
#include "pets/CameraBounds.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace pomelu {

void CameraBounds::Fields(FieldVisitor& v) {
    v("virtualCamera", virtualCamera);
    v("boundLeft", boundLeft_);
    v("boundRight", boundRight_);
    v("boundBottom", boundBottom_);
    v("boundTop", boundTop_);
    v("showDebugBounds", showDebugBounds);
}

void CameraBounds::Awake() {
    if (GameObject* g = virtualCamera.get()) rig_ = Ref<VirtualCamera>(g->GetComponent<VirtualCamera>());
    if (!rig_.get()) rig_ = Ref<VirtualCamera>(gameObject()->GetComponentInParent<VirtualCamera>());
    if (!rig_.get()) {
        engine().log().Error("[CameraBounds] 没有指定虚拟相机，边界限制已停用");
        SetEnabled(false);
    }
}

VirtualCamera* CameraBounds::Rig() const { return rig_.get(); }

float CameraBounds::Aspect() const {
    Engine* e = gameObject() ? &engine() : Engine::Current();
    Camera* cam = e ? Camera::Main(*e) : nullptr;
    return cam ? cam->aspect() : 1.0f;
}

float CameraBounds::GetMaxOrthoSize(Transform* target) const {
    if (!target || !Rig()) return std::numeric_limits<float>::max();
    // The half width is the half height times the aspect, so the tighter axis decides. Bounds 20
    // by 20 at aspect 2 give min(20 / 4, 10) = 5.
    return std::min((boundRight_ - boundLeft_) / (Aspect() * 2), (boundTop_ - boundBottom_) * 0.5f);
}

bool CameraBounds::IsOrthoSizeValid(float orthoSize, Transform* target) const {
    if (!target || !Rig()) return true;
    return boundRight_ - boundLeft_ >= Aspect() * orthoSize * 2 && boundTop_ - boundBottom_ >= orthoSize * 2;
}

void CameraBounds::EnforceBounds(Transform* target) {
    VirtualCamera* rig = Rig();
    if (!target || !rig) return;
    const float h = rig->orthographicSize, w = h * Aspect();
    Vec3 p = target->position();
    // When the view is wider than the bounds the clamp limits would cross, which std::clamp does
    // not allow, so the axis is centred instead. With bounds -10 to 10, half height 6 and aspect
    // 1.5, w is 9 and x may run from -1 to 1.
    if (boundLeft_ + w > boundRight_ - w) p.x = (boundLeft_ + boundRight_) * 0.5f;
    else p.x = std::clamp(p.x, boundLeft_ + w, boundRight_ - w);
    if (boundTop_ - h < boundBottom_ + h) p.y = (boundBottom_ + boundTop_) * 0.5f;
    else p.y = std::clamp(p.y, boundBottom_ + h, boundTop_ - h);
    target->SetPosition(p);
}

}  // namespace pomelu
