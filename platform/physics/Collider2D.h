#pragma once
// Base of the 2D colliders. A collider registers with the physics world while it is enabled on an
// active object; without a Rigidbody2D on its object or a parent it is a static collider.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace pomelu {

class Rigidbody2D;
class PhysicsWorld;

enum class ColliderType2D { Box, Circle, Capsule };

class Collider2D : public Component {
public:
    ~Collider2D() override;

    virtual ColliderType2D colliderType() const = 0;

    // Triggers are found by queries (unless the world says otherwise) but never push bodies.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    // Centre of the shape relative to the object, in local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);

    // The body this collider moves with, or none when it is static.
    Rigidbody2D* attachedRigidbody() const;
    // World-space axis-aligned box around the shape.
    Rect bounds() const;
    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vec2 worldPoint) const;

    // Shape parts around the object's origin: offset and world scale applied, not its rotation.
    virtual std::vector<ShapePart> LocalShape() const = 0;
    // A point of that frame in the world (turned by the object's rotation, moved to its position).
    Vec2 ShapeToWorld(Vec2 p) const;
    Vec2 WorldToShape(Vec2 p) const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shape settings changed: the world rebuilds the fixtures.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec2 offset_{};
    // Owned by the physics world while registered.
    void* body_ = nullptr;             // b2Body the fixtures are on
    bool ownsBody_ = false;            // a static body made for this collider alone
    std::vector<void*> fixtures_;      // b2Fixture per shape part
    Vec3 builtScale_{1, 1, 1};
    Vec2 builtLocal_{};                // position relative to the body when built
    float builtRotation_ = 0;
    bool shapeDirty_ = true;
    long long order_ = 0;              // registration order (newer is on top on ties)
};

}  // namespace pomelu
