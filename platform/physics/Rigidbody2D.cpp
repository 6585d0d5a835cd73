/*
 * Drives one Box2D body from the component's own settings. With no body attached, velocities are
 * held in pending members and the position is read from the transform; with one, reads and writes
 * go to Box2D directly. Type, mass, drag and rotation setters store their value and then run
 * ApplySettings, which does nothing until a body exists. Enabling registers the component with
 * PhysicsWorld; disabling or destroying it removes it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace pomelu {

namespace {
b2Body* AsBody(void* p) { return static_cast<b2Body*>(p); }
// Degrees per radian: reads from Box2D multiply by it and writes divide, so 180 degrees per second
// is stored as PI.
constexpr float kDeg = 180.0f / PI;
}  // namespace

// The world lists bodies by raw pointer, so this one must leave before its memory goes.
Rigidbody2D::~Rigidbody2D() {
    if (auto* e = Engine::Current())
        if (auto* w = e->FindService<PhysicsWorld>()) w->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    bodyType_ = t;
    ApplySettings();
}

void Rigidbody2D::ApplySettings() {
    b2Body* b = AsBody(body_);
    if (!b) return;
    b2BodyType type = bodyType_ == RigidbodyType2D::Dynamic ? b2_dynamicBody
                      : bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    // Changing the type or fixed rotation makes Box2D recompute mass from the fixtures, so both
    // come before the mass scaling below.
    if (b->GetType() != type) b->SetType(type);
    b->SetLinearDamping(linearDrag_);
    b->SetFixedRotation(freezeRotation_);
    // Mass follows the fixtures' density; scale it to the wanted total.
    if (type == b2_dynamicBody && mass_ > 0) {
        b2MassData md;
        b->GetMassData(&md);
        if (md.mass > 0) {
            // Inertia scales with mass to keep its distribution: fixtures weighing 4 with mass_ 1
            // give k = 0.25 for both.
            float k = mass_ / md.mass;
            md.I *= k;
            md.mass = mass_;
            b->SetMassData(&md);
        }
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (auto* b = AsBody(body_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (auto* b = AsBody(body_)) {
        // The step passes over sleeping bodies, so the new velocity needs the body awake.
        b->SetLinearVelocity({v.x, v.y});
        b->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (auto* b = AsBody(body_)) return b->GetAngularVelocity() * kDeg;
    return pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
    pendingAngular_ = degPerSec;
    if (auto* b = AsBody(body_)) {
        b->SetAngularVelocity(degPerSec / kDeg);
        b->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    if (auto* b = AsBody(body_)) return {b->GetPosition().x, b->GetPosition().y};
    return gameObject() ? gameObject()->transform().position().xy() : Vec2{};
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!gameObject()) return;
    Transform& t = gameObject()->transform();
    t.SetPosition({p.x, p.y, t.position().z});
    // Drops a target left by an earlier MovePosition, so the jump is not followed by an old move.
    hasMoveTarget_ = false;
    lastSynced_ = p;
    if (auto* b = AsBody(body_)) b->SetTransform({p.x, p.y}, b->GetAngle());
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Without a body the force is dropped, not kept as a velocity would be.
    if (auto* b = AsBody(body_)) b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetMass(float m) {
    mass_ = m > 0 ? m : 0.0001f;
    ApplySettings();
}

void Rigidbody2D::SetLinearDrag(float d) {
    linearDrag_ = d < 0 ? 0 : d;
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    ApplySettings();
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    v("bodyType", bodyType_);
    v("mass", mass_);
    v("linearDrag", linearDrag_);
    v("freezeRotation", freezeRotation_);
}

void Rigidbody2D::OnEnable() { engine().Service<PhysicsWorld>().AddBody(this); }

void Rigidbody2D::OnDisable() {
    if (auto* w = engine().FindService<PhysicsWorld>()) w->RemoveBody(this);
}

}  // namespace pomelu
