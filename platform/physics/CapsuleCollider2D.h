#pragma once
// A capsule collider: a box of `size` whose ends along `direction` are rounded.
#include "platform/physics/Collider2D.h"

namespace pomelu {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
public:
    POMELU_COMPONENT(CapsuleCollider2D)
    ColliderType2D colliderType() const override { return ColliderType2D::Capsule; }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);

    std::vector<ShapePart> LocalShape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace pomelu
