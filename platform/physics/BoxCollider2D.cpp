/*
 * Builds a rectangle collider as one four-cornered polygon, with the owner's world scale applied
 * and its rotation left out; real changes of size flag the shape for rebuilding.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

void BoxCollider2D::SetSize(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    MarkShapeDirty();
}

std::vector<ShapePart> BoxCollider2D::LocalShape() const {
    Vec3 sc = gameObject() ? gameObject()->transform().lossyScale() : Vec3::One();
    float sx = std::abs(sc.x), sy = std::abs(sc.y);
    // The offset keeps the sign of the scale, so a mirrored object carries its box to the other
    // side; the half extents drop it, which keeps the corners counter-clockwise.
    Vec2 c{offset().x * sc.x, offset().y * sc.y};
    Vec2 h{size_.x * sx * 0.5f, size_.y * sy * 0.5f};
    ShapePart p;
    p.kind = ShapePart::Kind::Polygon;
    p.points = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    return {p};
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size_);
}

}  // namespace pomelu
