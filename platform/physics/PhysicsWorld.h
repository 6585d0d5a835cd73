#pragma once
// The 2D physics world of an engine (a service): a zero-gravity Box2D world stepped once per frame
// in LateUpdate, plus the point, circle and ray queries that tapping and placing rely on.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

class b2World;
class b2Body;

namespace pomelu {

class Engine;
class GameObject;
class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;   // along the ray from its origin
};

class PhysicsWorld {
public:
    // Higher key = drawn on top. Default: lower y is on top (nearer the viewer in the room).
    using DrawKey = std::function<float(const GameObject&)>;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Every collider containing the point, topmost first.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, const LayerMask& mask = {});
    // Every collider touching the circle, topmost first.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, const LayerMask& mask = {});
    // Colliders hit by the ray, nearest first; a zero direction is a point test (topmost first).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY, const LayerMask& mask = {});
    // The first of RaycastAll, or none.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY, const LayerMask& mask = {});
    // The topmost collider under a world point (the orthographic camera looks straight down z).
    Collider2D* RaycastAtScreenPoint(Vec2 worldPoint, const LayerMask& mask = {});
    // Same, turning a screen point into the world with the camera's mapping first.
    Collider2D* RaycastAtScreenPoint(Vec2 screenPoint, const std::function<Vec2(Vec2)>& screenToWorld,
                                     const LayerMask& mask = {});

    // Drawing order used to pick the topmost collider; none restores the default.
    void SetDrawKey(DrawKey key);
    // Whether queries report trigger colliders (default true).
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }

    // Moves static and kinematic bodies to their transforms and rebuilds changed shapes (queries do it first).
    void SyncTransforms();
    // One simulation step of `dt` seconds, then dynamic bodies write back (the LateUpdate hook calls it).
    // Without any body it does nothing: colliders alone are brought up to date by the next query.
    void Step(float dt);

    size_t colliderCount() const { return colliders_.size(); }
    b2World& world() { return *world_; }

    // Called by the components as they are enabled and disabled.
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    // Shape or owner body changed: its fixtures are rebuilt on the next sync.
    void MarkDirty(Collider2D* c);

private:
    void Rebuild(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void ReattachColliders();
    bool Accepts(const Collider2D* c, const LayerMask& mask) const;
    void SortTopmost(std::vector<Collider2D*>& list) const;
    float KeyOf(const Collider2D* c) const;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    DrawKey drawKey_;
    bool queriesHitTriggers_ = true;
    bool attachDirty_ = false;
    long long nextOrder_ = 1;
    int hookId_ = 0;
};

}  // namespace pomelu
