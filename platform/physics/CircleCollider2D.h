#pragma once
// A circle collider: radius in local units (scaled by the larger of x and y scale).
#include "platform/physics/Collider2D.h"

namespace pomelu {

class CircleCollider2D : public Collider2D {
public:
    POMELU_COMPONENT(CircleCollider2D)
    ColliderType2D colliderType() const override { return ColliderType2D::Circle; }

    float radius() const { return radius_; }
    void SetRadius(float r);

    std::vector<ShapePart> LocalShape() const override;
    void Fields(FieldVisitor& v) override;

private:
    float radius_ = 0.5f;
};

}  // namespace pomelu
