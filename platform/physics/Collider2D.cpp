/*
 * Holds what the colliders share: registration with the physics world, the dirty flag, and
 * geometry tests on the parts a subclass returns from LocalShape. Those parts are scaled but not
 * rotated, so bounds turns them into the world, while OverlapPoint brings the point into their
 * frame instead. Setters rebuild nothing themselves; they set the flag, and the world makes new
 * fixtures at its next sync.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace pomelu {

Collider2D::~Collider2D() {
    // A collider destroyed while still registered (engine teardown) leaves the world cleanly.
    if (auto* e = Engine::Current())
        if (auto* w = e->FindService<PhysicsWorld>()) w->RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool t) {
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 o) {
    if (offset_ == o) return;
    offset_ = o;
    MarkShapeDirty();
}

// The flag is set even without an object, so a setting changed early is not lost.
void Collider2D::MarkShapeDirty() {
    shapeDirty_ = true;
    if (gameObject())
        if (auto* w = engine().FindService<PhysicsWorld>()) w->MarkDirty(this);
}

// A disabled or inactive body counts as none, and the world then gives the collider a static body
// of its own.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    auto* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

Vec2 Collider2D::ShapeToWorld(Vec2 p) const {
    const Transform& t = gameObject()->transform();
    float a = t.rotation() * PI / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    Vec2 o = t.position().xy();
    return {o.x + c * p.x - s * p.y, o.y + s * p.x + c * p.y};
}

Vec2 Collider2D::WorldToShape(Vec2 p) const {
    const Transform& t = gameObject()->transform();
    // Undoes ShapeToWorld in reverse order: the position comes off first, then the turn by the
    // negated angle.
    float a = -t.rotation() * PI / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    Vec2 d = p - t.position().xy();
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

Rect Collider2D::bounds() const {
    if (!gameObject()) return {};
    // An inverted box, so the first point sets all four sides; if no part adds a point it stays
    // inverted, which the check below turns into an empty box at the object.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    auto grow = [&](Vec2 p, float r) {
        minX = std::min(minX, p.x - r); maxX = std::max(maxX, p.x + r);
        minY = std::min(minY, p.y - r); maxY = std::max(maxY, p.y + r);
    };
    for (auto& part : LocalShape()) {
        if (part.kind == ShapePart::Kind::Circle) grow(ShapeToWorld(part.center), part.radius);
        else
            for (auto p : part.points) grow(ShapeToWorld(p), 0);
    }
    if (minX > maxX) {
        Vec2 p = gameObject()->transform().position().xy();
        return {p.x, p.y, 0, 0};
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!gameObject()) return false;
    Vec2 local = WorldToShape(worldPoint);
    for (auto& part : LocalShape()) {
        if (part.kind == ShapePart::Kind::Circle) {
            if ((local - part.center).SqrLength() <= part.radius * part.radius) return true;
            continue;
        }
        // Fewer than three points enclose nothing.
        bool inside = part.points.size() >= 3;
        for (size_t i = 0; i < part.points.size() && inside; ++i) {
            Vec2 a = part.points[i], b = part.points[(i + 1) % part.points.size()];
            float cross = (b.x - a.x) * (local.y - a.y) - (b.y - a.y) * (local.x - a.x);
            // For counter-clockwise corners a negative cross product puts the point to the right
            // of the edge, thus outside; the small tolerance keeps points on the edge in.
            if (cross < -1e-6f) inside = false;
        }
        if (inside) return true;
    }
    return false;
}

void Collider2D::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger_);
    v("offset", offset_);
}

void Collider2D::OnEnable() { engine().Service<PhysicsWorld>().AddCollider(this); }

void Collider2D::OnDisable() {
    // FindService may give null here, as when the world is already gone.
    if (auto* w = engine().FindService<PhysicsWorld>()) w->RemoveCollider(this);
}

}  // namespace pomelu
