#pragma once
// Walks its object over the walkable mesh: a crowd agent that steers around other agents and
// obstacles and moves the transform (x, y) every frame. Without a mesh every request fails safely.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class NavMeshService;

class NavMeshAgent : public Component {
public:
    POMELU_COMPONENT(NavMeshAgent)
    ~NavMeshAgent() override;

    // Plans a path to the nearest mesh point of `target`; false without a mesh or off it.
    bool SetDestination(Vec3 target);
    // The goal on the mesh (z kept from the request); where the agent stopped when others standing at
    // the goal held it up close by.
    Vec3 destination() const { return destination_; }
    // The path is still being computed.
    bool pathPending() const;
    bool hasPath() const { return hasPath_; }
    // Within stopping distance of the destination (or as close as others standing there allow), holding.
    bool reachedDestination() const { return hasPath_ && arrived_; }
    // Distance left along the path; infinity when there is no path or it is still pending.
    float remainingDistance() const;
    // Actual and wanted velocity, room units per second (x, y).
    Vec3 velocity() const;
    Vec3 desiredVelocity() const;
    // The agent stands on the mesh.
    bool isOnNavMesh() const;
    // A stopped agent keeps its path but does not move.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // Forgets the path; the agent slows to a stop.
    void ResetPath();
    // Moves the agent to the nearest mesh point of `position` at once; false when none is near.
    bool Warp(Vec3 position);

    float speed() const { return speed_; }
    void SetSpeed(float s);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float s) { angularSpeed_ = s; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float o) { baseOffset_ = o; }
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool b) { autoBraking_ = b; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool u) { updateRotation_ = u; }
    bool updateUpAxis() const { return updateUpAxis_; }
    void SetUpdateUpAxis(bool u) { updateUpAxis_ = u; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshService;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.3f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    bool updateUpAxis_ = true;

    // Driven by the service.
    int crowdIndex_ = -1;           // index in the crowd, -1 when not on a mesh
    Vec3 destination_{};
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;          // within stopping distance: holding still
    Vec2 lastWritten_{};            // position last written to the transform
};

}  // namespace pomelu
