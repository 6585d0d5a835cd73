/*
 * Mirrors registered colliders and bodies into a Box2D world without gravity, steps it once per
 * frame and answers overlap and ray queries. Registration only records a collider; SyncTransforms
 * later builds its fixtures, on the attached body or on a static body made for it alone. Both Step
 * and the queries sync first, so transforms moved by game code are seen. Box2D narrows a query to
 * candidates, which are then filtered by Accepts. The components are not owned here, but they hold
 * raw Box2D handles that must be cleared before the objects behind them are freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace pomelu {

namespace {

constexpr float kRad = PI / 180.0f;
b2Body* AsBody(void* p) { return static_cast<b2Body*>(p); }
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

Vec2 Rotate(Vec2 p, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Polygons narrower than this are left out of the simulation (Box2D cannot hold them).
bool UsablePolygon(const std::vector<Vec2>& pts) {
    // Box2D has a fixed upper limit on polygon corners.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    // A capsule barely longer than wide can lose its middle box here: with half 0.004 two sides
    // measure 0.008. Its end circles still remain.
    for (size_t i = 0; i < pts.size(); ++i)
        if (Vec2::Distance(pts[i], pts[(i + 1) % pts.size()]) < 0.01f) return false;
    return true;
}

// Distance from p to the segment ab, squared.
float SegmentDistSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len = ab.SqrLength();
    // Clamping keeps the nearest point between the ends; a segment of zero length is treated as
    // the point a.
    float t = len > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrLength();
}

bool InsideConvex(const std::vector<Vec2>& pts, Vec2 p) {
    if (pts.size() < 3) return false;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-6f) return false;
    }
    return true;
}

// Exact circle test against a collider's parts, in the collider's shape frame.
bool PartsTouchCircle(const std::vector<ShapePart>& parts, Vec2 c, float r) {
    for (auto& part : parts) {
        if (part.kind == ShapePart::Kind::Circle) {
            float rr = part.radius + r;
            if ((c - part.center).SqrLength() <= rr * rr) return true;
            continue;
        }
        // The edge distances below miss a small circle lying deep inside the polygon, so its
        // centre is tested first.
        if (InsideConvex(part.points, c)) return true;
        for (size_t i = 0; i < part.points.size(); ++i)
            if (SegmentDistSq(c, part.points[i], part.points[(i + 1) % part.points.size()]) <= r * r) return true;
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // The hook captures this, so the destructor has to remove it before anything else goes.
    hookId_ = engine_.AddFrameHook(FramePhase::LateUpdate, [this](float dt) { Step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveFrameHook(hookId_);
    // Handles are cleared while the world still exists, so no component keeps a pointer into freed
    // Box2D memory.
    for (auto* c : colliders_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->ownsBody_ = false;
    }
    for (auto* rb : bodies_) rb->body_ = nullptr;
    colliders_.clear();
    bodies_.clear();
    world_.reset();  // frees every body and fixture
}

void PhysicsWorld::SetDrawKey(DrawKey key) { drawKey_ = std::move(key); }

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
    // A collider that is disabled and enabled again gets a new number and so counts as the newer
    // one on ties.
    c->order_ = nextOrder_++;
    c->shapeDirty_ = true;
    colliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    // Removing an unregistered collider does nothing, which lets both OnDisable and the destructor
    // call this.
    if (it == colliders_.end()) return;
    DestroyFixtures(c);
    colliders_.erase(it);
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end()) return;
    Transform& t = rb->gameObject()->transform();
    b2BodyDef def;
    def.position = B2(t.position().xy());
    def.angle = t.rotation() * kRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    // Recording the starting pose keeps the first sync from taking it for a move made by hand.
    rb->lastSynced_ = t.position().xy();
    rb->lastSyncedRot_ = t.rotation();
    rb->ApplySettings();
    // RemoveBody saves the linear velocity in this same field, so a body that is taken out and put
    // back moves on as before.
    AsBody(rb->body_)->SetLinearVelocity(B2(rb->pendingVelocity_));
    AsBody(rb->body_)->SetAngularVelocity(rb->pendingAngular_ * kRad);
    bodies_.push_back(rb);
    attachDirty_ = true;  // colliders below it move onto this body
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    auto it = std::find(bodies_.begin(), bodies_.end(), rb);
    if (it == bodies_.end()) return;
    b2Body* body = AsBody(rb->body_);
    // Destroying a Box2D body frees its fixtures too, so the colliders on it must let go of theirs
    // first. Marked dirty, they find a new body at the next sync.
    for (auto* c : colliders_)
        if (c->body_ == body) {
            DestroyFixtures(c);
            c->shapeDirty_ = true;
        }
    rb->pendingVelocity_ = V2(body->GetLinearVelocity());
    world_->DestroyBody(body);
    rb->body_ = nullptr;
    bodies_.erase(it);
    attachDirty_ = true;
}

void PhysicsWorld::MarkDirty(Collider2D* c) { c->shapeDirty_ = true; }

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    b2Body* body = AsBody(c->body_);
    if (body) {
        // A body made for this collider alone goes as a whole and takes its fixtures with it; on a
        // shared body only this collider's fixtures may be removed.
        if (c->ownsBody_) world_->DestroyBody(body);
        else
            for (void* f : c->fixtures_) body->DestroyFixture(static_cast<b2Fixture*>(f));
    }
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->ownsBody_ = false;
}

// ---- shapes and sync -----------------------------------------------------------------------

void PhysicsWorld::Rebuild(Collider2D* c) {
    DestroyFixtures(c);
    c->shapeDirty_ = false;
    Transform& t = c->gameObject()->transform();
    Rigidbody2D* rb = c->attachedRigidbody();
    // A body component that is not registered yet has no Box2D body, so the collider starts out
    // static; AddBody later sets attachDirty_, and the next sync moves it over.
    b2Body* body = rb ? AsBody(rb->body_) : nullptr;
    Vec2 bodyPos, shapeShift;
    float bodyRot = 0, shapeRot = 0;
    if (body) {
        // Fixtures are placed in the body's own frame. With the body at (1, 0) turned by 90
        // degrees and the collider at (1, 2), the difference (0, 2) turns back to a shift of (2,
        // 0).
        bodyPos = V2(body->GetPosition());
        bodyRot = body->GetAngle();
        // The collider's frame seen from the body.
        shapeShift = Rotate(t.position().xy() - bodyPos, -bodyRot);
        shapeRot = t.rotation() * kRad - bodyRot;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(t.position().xy());
        def.angle = t.rotation() * kRad;
        body = world_->CreateBody(&def);
        c->ownsBody_ = true;
    }
    c->body_ = body;
    // Scale, shift and turn are baked into the fixtures; SyncTransforms compares against these
    // values to see when they are out of date.
    c->builtScale_ = t.lossyScale();
    c->builtLocal_ = shapeShift;
    c->builtRotation_ = shapeRot;
    auto toBody = [&](Vec2 p) { return Rotate(p, shapeRot) + shapeShift; };

    for (auto& part : c->LocalShape()) {
        b2FixtureDef fd;
        fd.isSensor = c->isTrigger();
        fd.density = 1.0f;
        fd.friction = 0.2f;
        // The queries get from a fixture back to its collider through this pointer.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // Both shapes live outside the branches because fd only points at one of them until
        // CreateFixture clones it.
        b2CircleShape circle;
        b2PolygonShape poly;
        if (part.kind == ShapePart::Kind::Circle) {
            // A skipped part has no fixture, so neither simulation nor queries find it.
            if (part.radius <= 0) continue;
            circle.m_p = B2(toBody(part.center));
            circle.m_radius = part.radius;
            fd.shape = &circle;
        } else {
            if (!UsablePolygon(part.points)) continue;
            std::vector<b2Vec2> pts;
            for (auto p : part.points) pts.push_back(B2(toBody(p)));
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &poly;
        }
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    // Creating fixtures with a density makes Box2D recompute the body's mass, so the body's
    // settings are applied again afterwards.
    if (rb) rb->ApplySettings();
}

void PhysicsWorld::SyncTransforms() {
    // Bodies came or went, so any collider may now belong to another one; all of them look up
    // their body again.
    if (attachDirty_) {
        for (auto* c : colliders_) c->shapeDirty_ = true;
        attachDirty_ = false;
    }
    // Bodies go before colliders, because a collider's shift is measured against the position its
    // body has now.
    for (auto* rb : bodies_) {
        b2Body* b = AsBody(rb->body_);
        Transform& t = rb->gameObject()->transform();
        Vec2 p = t.position().xy();
        float rot = t.rotation();
        // Static and kinematic bodies follow their transform; a dynamic one only when moved by hand.
        if (rb->bodyType() != RigidbodyType2D::Dynamic || p != rb->lastSynced_ || rot != rb->lastSyncedRot_) {
            // Comparing first avoids waking a body that is already in place.
            if (p != V2(b->GetPosition()) || rot * kRad != b->GetAngle()) {
                b->SetTransform(B2(p), rot * kRad);
                b->SetAwake(true);
            }
            rb->lastSynced_ = p;
            rb->lastSyncedRot_ = rot;
        }
    }
    for (auto* c : colliders_) {
        Transform& t = c->gameObject()->transform();
        if (!c->shapeDirty_ && t.lossyScale() != c->builtScale_) c->shapeDirty_ = true;
        if (!c->shapeDirty_ && !c->ownsBody_ && c->body_) {
            // A collider on a child of the body moved relative to it.
            b2Body* b = AsBody(c->body_);
            // Computed as in Rebuild. The tolerances absorb float rounding, which would otherwise
            // rebuild the fixtures of a moving body again and again; 1e-10 is a squared length, so
            // shifts up to 0.00001 pass.
            Vec2 shift = Rotate(t.position().xy() - V2(b->GetPosition()), -b->GetAngle());
            float rot = t.rotation() * kRad - b->GetAngle();
            if ((shift - c->builtLocal_).SqrLength() > 1e-10f || std::abs(rot - c->builtRotation_) > 1e-6f)
                c->shapeDirty_ = true;
        }
        // A collider without a body has just been registered or has lost its body.
        if (c->shapeDirty_ || !c->body_) {
            Rebuild(c);
            continue;
        }
        if (c->ownsBody_) {
            b2Body* b = AsBody(c->body_);
            Vec2 p = t.position().xy();
            float rot = t.rotation() * kRad;
            // A static collider that only moved or turned takes its body along, with no need for
            // new fixtures.
            if (p != V2(b->GetPosition()) || rot != b->GetAngle()) b->SetTransform(B2(p), rot);
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // Colliders without a body never move by themselves and never touch one another: with no body
    // there is nothing to simulate, and a query brings the colliders to their transforms first.
    if (bodies_.empty()) return;
    SyncTransforms();
    // A frame without time still syncs, but must not reach the division by dt below.
    if (dt <= 0) return;
    for (auto* rb : bodies_) {
        if (!rb->hasMoveTarget_) continue;
        b2Body* b = AsBody(rb->body_);
        // The speed that covers the way in exactly one step: a target 0.5 away with dt 0.02 gives
        // 25 units per second, so the body sweeps there and meets contacts instead of jumping.
        b->SetLinearVelocity(B2((rb->moveTarget_ - V2(b->GetPosition())) / dt));
        b->SetAwake(true);
    }
    world_->Step(dt, 8, 3);
    for (auto* rb : bodies_) {
        b2Body* b = AsBody(rb->body_);
        // Worked out before the move target is cleared below, since a kinematic body with a target
        // counts as moved.
        bool moved = rb->bodyType() == RigidbodyType2D::Dynamic ||
                     (rb->bodyType() == RigidbodyType2D::Kinematic &&
                      (rb->hasMoveTarget_ || b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0));
        if (rb->hasMoveTarget_) {
            // Contacts or Box2D's limit on movement per step can leave the body short of its
            // target, so it is set there exactly, and the borrowed velocity is removed to stop it
            // drifting on.
            b->SetTransform(B2(rb->moveTarget_), b->GetAngle());
            b->SetLinearVelocity({0, 0});
            rb->hasMoveTarget_ = false;
        }
        if (!moved) continue;
        Transform& t = rb->gameObject()->transform();
        Vec2 p = V2(b->GetPosition());
        // The simulation knows only x and y, so z is carried over from the transform.
        t.SetPosition({p.x, p.y, t.position().z});
        if (!rb->freezeRotation()) t.SetRotation(b->GetAngle() / kRad);
        // Remembering what was just written keeps the next sync from taking it for a move by hand.
        // The rotation is read back from the transform, so that the exact comparison there holds.
        rb->lastSynced_ = p;
        rb->lastSyncedRot_ = t.rotation();
    }
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D* c, const LayerMask& mask) const {
    const GameObject* g = c->gameObject();
    // Fixtures can still be in the world while their object is being destroyed, so the state is
    // checked at query time.
    if (!g || c->IsDestroying() || g->IsDestroying() || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger() && !queriesHitTriggers_) return false;
    return mask.Includes(g->layer());
}

float PhysicsWorld::KeyOf(const Collider2D* c) const {
    const GameObject& g = *c->gameObject();
    // Without a draw key, lower on the screen means further in front: y -3 gives key 3 and beats y
    // 2 with key -2.
    return drawKey_ ? drawKey_(g) : -g.transform().position().y;
}

void PhysicsWorld::SortTopmost(std::vector<Collider2D*>& list) const {
    // Keys are computed once per collider, not in each comparison, so the order stays consistent
    // during the sort.
    std::vector<std::pair<float, Collider2D*>> keyed;
    for (auto* c : list) keyed.push_back({KeyOf(c), c});
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->order_ > b.second->order_;  // on ties the newer one is on top
    });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

namespace {
// Colliders whose fixtures' boxes touch `box`, each once.
class BoxQuery : public b2QueryCallback {
public:
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // A capsule can be reported up to three times, once per fixture.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    }
};
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, const LayerMask& mask) {
    return OverlapCircle(point, 0, mask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, const LayerMask& mask) {
    // A query can come between steps, and Step does not sync at all while there are no bodies, so
    // transforms are brought over here.
    SyncTransforms();
    // A negative radius is treated as a point.
    radius = std::max(radius, 0.0f);
    BoxQuery q;
    b2AABB box;
    // The margin gives even a point query a box with some area; extra candidates do no harm, as
    // the exact test below decides.
    box.lowerBound = {center.x - radius - 0.01f, center.y - radius - 0.01f};
    box.upperBound = {center.x + radius + 0.01f, center.y + radius + 0.01f};
    world_->QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (auto* c : q.found) {
        if (!Accepts(c, mask)) continue;
        // The centre moves into the collider's unrotated frame, where the parts are already
        // scaled; turning and shifting keep lengths, so the radius is used unchanged.
        if (PartsTouchCircle(c->LocalShape(), c->WorldToShape(center), radius)) out.push_back(c);
    }
    SortTopmost(out);
    return out;
}

namespace {
class RayQuery : public b2RayCastCallback {
public:
    // Until RaycastAll scales it, distance holds Box2D's fraction of the ray, from 0 to 1.
    std::vector<std::pair<Collider2D*, RaycastHit2D>> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // In Box2D, -1 skips this fixture and leaves the ray at its full length.
        if (!c) return -1;
        for (auto& h : hits)
            if (h.first == c) {
                // Fixtures arrive in no fixed order, so the nearest hit among a collider's parts
                // is kept.
                if (fraction < h.second.distance) h.second = {c, V2(point), V2(normal), fraction};
                return 1;
            }
        hits.push_back({c, {c, V2(point), V2(normal), fraction}});
        return 1;  // keep going: every collider along the ray
    }
};
}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask) {
    std::vector<RaycastHit2D> out;
    // Colliders that contain the origin are hit at distance 0, topmost first.
    for (auto* c : OverlapPoint(origin, mask)) out.push_back({c, origin, {}, 0});
    Vec2 dir = direction.Normalized();
    // Without a direction or a length only the colliders at the origin count. OverlapPoint above
    // has already synced the world for the ray below.
    if (dir.SqrLength() == 0 || distance <= 0) return out;
    // Box2D needs a finite end point, so an endless ray is cut at a million units.
    float len = std::isfinite(distance) ? distance : 1e6f;
    RayQuery q;
    world_->RayCast(&q, B2(origin), B2(origin + dir * len));
    std::vector<RaycastHit2D> along;
    for (auto& [collider, hit] : q.hits) {
        Collider2D* c = collider;  // a named copy: lambdas may not capture structured bindings everywhere
        if (!Accepts(c, mask)) continue;
        // A ray starting inside one part of a capsule can still strike another part, so colliders
        // already listed at distance 0 are left out.
        if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& h) { return h.collider == c; })) continue;
        // Turns the fraction into world units: 0.25 of a ray of length 8 becomes 2.
        hit.distance *= len;
        along.push_back(hit);
    }
    std::stable_sort(along.begin(), along.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    // Hits at the origin stay in front, still topmost first, followed by the others from near to
    // far.
    out.insert(out.end(), along.begin(), along.end());
    return out;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask) {
    auto all = RaycastAll(origin, direction, distance, mask);
    if (all.empty()) return std::nullopt;
    // This is the topmost collider containing the origin if there is one, otherwise the nearest
    // along the ray.
    return all.front();
}

// Takes the topmost collider at a world point, or null when none is there; no ray is cast.
Collider2D* PhysicsWorld::RaycastAtScreenPoint(Vec2 worldPoint, const LayerMask& mask) {
    auto hits = OverlapPoint(worldPoint, mask);
    return hits.empty() ? nullptr : hits.front();
}

Collider2D* PhysicsWorld::RaycastAtScreenPoint(Vec2 screenPoint, const std::function<Vec2(Vec2)>& screenToWorld,
                                               const LayerMask& mask) {
    // Without a converter the point is taken to be in world units already.
    return RaycastAtScreenPoint(screenToWorld ? screenToWorld(screenPoint) : screenPoint, mask);
}

}  // namespace pomelu
