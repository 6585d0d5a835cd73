/*
 * Builds a circle collider as a single circle part in the object's unrotated frame, flagging the
 * shape when the radius really changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

void CircleCollider2D::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    MarkShapeDirty();
}

std::vector<ShapePart> CircleCollider2D::LocalShape() const {
    Vec3 sc = gameObject() ? gameObject()->transform().lossyScale() : Vec3::One();
    ShapePart p;
    p.kind = ShapePart::Kind::Circle;
    p.center = {offset().x * sc.x, offset().y * sc.y};
    // A circle cannot become an ellipse: radius 0.5 under scale (-2, 1) gives 0.5 * 2 = 1.
    p.radius = std::abs(radius_) * std::max(std::abs(sc.x), std::abs(sc.y));
    return {p};
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("radius", radius_);
}

}  // namespace pomelu
