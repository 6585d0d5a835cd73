/*
 * Describes a box to the NavMeshService: its world corners, and a pose that tells the service
 * whether those corners can have changed. Enabling and disabling merely change the service's list;
 * holes open and close when it rebuilds the mesh.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshService.h"

namespace pomelu {

std::vector<Vec2> NavMeshObstacle::WorldCorners() const {
    std::vector<Vec2> out;
    WorldCorners(out);
    return out;
}

void NavMeshObstacle::WorldCorners(std::vector<Vec2>& out) const {
    out.clear();
    // Without a game object the list stays empty, as there is no transform to place the box with.
    if (!gameObject()) return;
    const Transform& t = gameObject()->transform();
    // Absolute halves keep the corner order for negative sizes: centre 1 with size -2 still spans
    // 0 to 2.
    Vec2 c = center_.xy(), h{std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f};
    for (Vec2 p : {Vec2{c.x - h.x, c.y - h.y}, Vec2{c.x + h.x, c.y - h.y}, Vec2{c.x + h.x, c.y + h.y}, Vec2{c.x - h.x, c.y + h.y}})
        out.push_back(t.TransformPoint(Vec3(p)).xy());
}

NavMeshObstacle::Pose NavMeshObstacle::CurrentPose() const {
    if (!gameObject()) return {};
    const Transform& t = gameObject()->transform();
    return {t.position(), t.lossyScale(), size_, center_, t.rotation()};
}

void NavMeshObstacle::Fields(FieldVisitor& v) {
    v("size", size_);
    v("center", center_);
    v("carving", carve_);
    v("carvingMoveThreshold", carvingMoveThreshold_);
    v("carvingTimeToStationary", carvingTimeToStationary_);
    v("carveOnlyStationary", carveOnlyStationary_);
}

void NavMeshObstacle::OnEnable() { engine().Service<NavMeshService>().AddObstacle(this); }

void NavMeshObstacle::OnDisable() {
    if (auto* s = engine().FindService<NavMeshService>()) s->RemoveObstacle(this);
}

}  // namespace pomelu
