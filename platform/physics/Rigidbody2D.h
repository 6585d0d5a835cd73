#pragma once
// A physics body for the colliders of its object and children. Dynamic bodies are moved by the
// world and write their position back; kinematic and static bodies follow their transform.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    POMELU_COMPONENT(Rigidbody2D)
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Linear velocity in world units per second (dynamic: simulated; kinematic: moves the object).
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSec);

    // World position of the body; setting it moves the object at once.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    // Moves the body to `p` during the next physics step (kinematic motion with a velocity).
    void MovePosition(Vec2 p);
    // Pushes a dynamic body (force in world units).
    void AddForce(Vec2 force);

    float mass() const { return mass_; }
    void SetMass(float m);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplySettings();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    bool freezeRotation_ = false;
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;
    void* body_ = nullptr;       // b2Body, owned by the physics world while registered
    Vec2 lastSynced_{};          // position last written to / read from the body
    float lastSyncedRot_ = 0;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
};

}  // namespace pomelu
