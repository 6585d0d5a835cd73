#pragma once
// The room's crowd: walks every agent along its path over the walkable mesh and keeps agents apart.
// Made for a flat floor and a few to a few thousand agents. Each frame runs the same stages over flat
// arrays, one pass each: plan the paths asked for, find neighbours, steer along the path corners, avoid
// (velocity sampling while the crowd is small, separation that keeps to the right when it is large),
// accelerate, push overlapping agents apart, and keep every agent on the mesh.
//
// Detour serves the mesh queries (dtNavMeshQuery) and per agent a path corridor (dtPathCorridor) and,
// for the sampled avoidance, the nearby walls (dtLocalBoundary).
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <deque>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/VelocitySampler.h"

namespace pomelu {

struct CrowdAgentParams {
    float radius = 0.3f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
};

enum class CrowdGoal : unsigned char {
    None,      // standing; pushed only by others
    Planning,  // a path was asked for and comes at a coming update
    Walking,   // following its path
    Failed,    // no path could be found
};

class RoomCrowd {
public:
    static constexpr int kMaxCorners = 4;
    static constexpr int kMaxNeighbours = VelocitySampler::kMaxCircles;

    RoomCrowd();
    ~RoomCrowd();
    RoomCrowd(const RoomCrowd&) = delete;
    RoomCrowd& operator=(const RoomCrowd&) = delete;

    // The mesh must outlive the crowd. `expected`: agents to make room for at once.
    bool Init(const dtNavMesh* mesh, int expected);

    // A new agent at `at` on polygon `ref`; returns its id (ids of removed agents are used again).
    int Add(Vec2 at, dtPolyRef ref, const CrowdAgentParams& params);
    void Remove(int id);
    void SetParams(int id, const CrowdAgentParams& params);
    // Small crowds sample velocities around each other; large ones only keep apart (flat cost).
    void SetSampledAvoidance(bool on) { sampled_ = on; }
    bool sampledAvoidance() const { return sampled_; }

    void SetTarget(int id, dtPolyRef ref, Vec2 goal);
    void ClearTarget(int id);

    void Update(float dt);

    bool Valid(int id) const { return id >= 0 && id < static_cast<int>(used_.size()) && used_[id]; }
    Vec2 Position(int id) const { return pos_[id]; }
    Vec2 Velocity(int id) const { return vel_[id]; }
    Vec2 DesiredVelocity(int id) const { return dvel_[id]; }
    CrowdGoal Goal(int id) const { return goal_[id]; }
    Vec2 GoalPoint(int id) const { return goalPoint_[id]; }
    // Path corners ahead (at most kMaxCorners); whether the last of them ends the path.
    int CornerCount(int id) const { return ncorners_[id]; }
    Vec2 Corner(int id, int k) const { return corners_[id * kMaxCorners + k]; }
    bool CornersReachEnd(int id) const { return cornersEnd_[id]; }
    // Seconds the agent has walked without getting a centimetre closer to the end of its path.
    float BlockedSeconds(int id) const { return blocked_[id]; }
    // A neighbour that stands (has no target) touches the agent or the end of its path.
    bool CrowdedGoal(int id) const;
    int Count() const { return live_; }
    const dtNavMeshQuery* query() const { return query_; }

private:
    void PlanPaths();
    void PlanPath(int i);
    void BuildGrid();
    void FindNeighbours(int i);
    void UpdateCorners(int i);
    void Steer(int i);
    void Separate(int i);
    bool Threatened(int i) const;
    void Avoid(int i, float dt);
    void Integrate(int i, float dt);
    void Collide();
    void KeepOnMesh(int i);
    void UpdateBlocked(int i, float dt);
    // How far neighbours are looked for: far enough to steer round them while sampling, and for the
    // separation and contacts of a large crowd only what is close.
    float Range(int i) const { return params_[i].radius * (sampled_ ? 12.0f : 4.0f); }

    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    dtObstacleAvoidanceParams avoidance_{};
    VelocitySampler sampler_;
    bool sampled_ = true;
    int live_ = 0;
    unsigned frame_ = 0;

    // Per agent, by id.
    std::vector<unsigned char> used_;
    std::vector<CrowdAgentParams> params_;
    std::vector<Vec2> pos_, vel_, dvel_, nvel_, goalPoint_;
    std::vector<dtPolyRef> goalRef_;
    std::vector<CrowdGoal> goal_;
    std::vector<Vec2> corners_;  // kMaxCorners per agent
    std::vector<unsigned char> ncorners_, cornersEnd_;  // no corners: to be found at the next update
    std::vector<unsigned char> cornersAge_;            // updates since they were found
    std::vector<int> neighbours_;  // kMaxNeighbours per agent, nearest first
    std::vector<unsigned char> nneighbours_;
    std::vector<float> blocked_;
    std::vector<float> closest_;     // nearest it came to the end of its path
    std::vector<float> avoiding_;    // seconds of velocity sampling left
    std::vector<Vec2> boundaryAt_;   // where the walls were last gathered (NaN: never)
    std::vector<Vec2> push_;         // scratch for the collision passes
    std::deque<dtPathCorridor> corridors_;
    std::deque<dtLocalBoundary> boundaries_;
    std::vector<int> free_;

    // Neighbour grid, rebuilt each update: agents sorted by cell.
    float cell_ = 1;
    Vec2 gridMin_{};
    int gridW_ = 0, gridH_ = 0;
    std::vector<int> cellOf_, cellStart_, cellFill_, cellAgents_;
};

}  // namespace pomelu
