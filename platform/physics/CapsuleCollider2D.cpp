/*
 * Builds a capsule from up to three overlapping parts, two end circles and a box between them, in
 * the object's unrotated frame; changed settings only flag the shape for a later rebuild.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

void CapsuleCollider2D::SetSize(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    if (direction_ == d) return;
    direction_ = d;
    MarkShapeDirty();
}

std::vector<ShapePart> CapsuleCollider2D::LocalShape() const {
    Vec3 sc = gameObject() ? gameObject()->transform().lossyScale() : Vec3::One();
    Vec2 c{offset().x * sc.x, offset().y * sc.y};
    float w = std::abs(size_.x * sc.x), h = std::abs(size_.y * sc.y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // The rounded ends span the short side; a capsule shorter than wide along its direction is a circle.
    float r = (vertical ? w : h) * 0.5f;
    // Distance from the centre to each end circle. Upright at scale 1, a size of 0.5 by 1 gives r
    // 0.25 and half 0.25; a size of 2 by 1 gives r 1 and -0.5, which is clamped to 0.
    float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    std::vector<ShapePart> parts;
    ShapePart a, b;
    a.center = c + axis * half;
    b.center = c - axis * half;
    a.radius = b.radius = r;
    parts.push_back(a);
    // Without a straight section both circles coincide and the box has no height, so the first
    // circle alone is the shape.
    if (half > 1e-6f) {
        parts.push_back(b);
        ShapePart box;
        box.kind = ShapePart::Kind::Polygon;
        Vec2 e = vertical ? Vec2{r, half} : Vec2{half, r};
        box.points = {{c.x - e.x, c.y - e.y}, {c.x + e.x, c.y - e.y}, {c.x + e.x, c.y + e.y}, {c.x - e.x, c.y + e.y}};
        parts.push_back(box);
    }
    return parts;
}

void CapsuleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size_);
    v("direction", direction_);
}

}  // namespace pomelu
