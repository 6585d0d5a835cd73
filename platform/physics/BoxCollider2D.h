#pragma once
// A rectangle collider: size in local units, centred on the offset.
#include "platform/physics/Collider2D.h"

namespace pomelu {

class BoxCollider2D : public Collider2D {
public:
    POMELU_COMPONENT(BoxCollider2D)
    ColliderType2D colliderType() const override { return ColliderType2D::Box; }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

    std::vector<ShapePart> LocalShape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec2 size_{1, 1};
};

}  // namespace pomelu
