#pragma once
// A box that, with carving on, cuts a hole into the walkable mesh (the agent radius is kept clear
// around it). Carving obstacles that move re-carve once they stand still.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class NavMeshObstacle : public Component {
public:
    POMELU_COMPONENT(NavMeshObstacle)

    // Box size and centre relative to the object (x, y used; scaled by the object's scale).
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) { size_ = s; }
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    bool carving() const { return carve_; }
    void SetCarving(bool c) { carve_ = c; }
    float carvingMoveThreshold() const { return carvingMoveThreshold_; }
    void SetCarvingMoveThreshold(float t) { carvingMoveThreshold_ = t; }
    float carvingTimeToStationary() const { return carvingTimeToStationary_; }
    void SetCarvingTimeToStationary(float t) { carvingTimeToStationary_ = t; }
    bool carveOnlyStationary() const { return carveOnlyStationary_; }
    void SetCarveOnlyStationary(bool s) { carveOnlyStationary_ = s; }

    // The four world corners of the box, counter-clockwise.
    std::vector<Vec2> WorldCorners() const;
    void WorldCorners(std::vector<Vec2>& out) const;  // reuses out's storage

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshService;
    // Everything the corners follow from; the service re-checks the carving only when it changed.
    struct Pose {
        Vec3 position, scale, size, center;
        float rotation;
        bool operator==(const Pose&) const = default;
    };
    Pose CurrentPose() const;

    Pose checkedPose_{};
    bool poseChecked_ = false;  // checkedPose_ holds the pose of the last check against the mesh
    Vec3 size_{1, 1, 1};
    Vec3 center_{};
    bool carve_ = false;
    float carvingMoveThreshold_ = 0.1f;
    float carvingTimeToStationary_ = 0.5f;
    bool carveOnlyStationary_ = true;
};

}  // namespace pomelu
