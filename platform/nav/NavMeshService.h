#pragma once
// The walkable mesh of the room (an engine service): built with Recast from floor areas minus the
// carving obstacles, queried with Detour, and the room's crowd (RoomCrowd) that moves every NavMeshAgent.
// Room x/y map to the mesh's x/z; the floor is at height 0.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshPath.h"

namespace pomelu {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;

class NavMeshService {
public:
    explicit NavMeshService(Engine& engine);
    ~NavMeshService();
    NavMeshService(const NavMeshService&) = delete;
    NavMeshService& operator=(const NavMeshService&) = delete;

    // Builds (or rebuilds) the mesh; agents are put back at their nearest mesh point. False and an
    // error log when nothing walkable results (the old mesh is then dropped).
    bool BuildNavMesh(const NavBuildSettings& settings);
    // Rebuilds with the last settings (false when there were none).
    bool Rebuild();
    // Drops the mesh; agents leave it.
    void ClearNavMesh();
    bool HasNavMesh() const;

    // The nearest mesh point within `maxDistance` of `p`, or none.
    std::optional<Vec2> SamplePosition(Vec2 p, float maxDistance) const;
    // A path between the nearest mesh points of `from` and `to`; false without a mesh or points.
    bool CalculatePath(Vec2 from, Vec2 to, NavMeshPath& path) const;
    // Whether a point lies on the mesh (within a small tolerance).
    bool IsOnMesh(Vec2 p) const;

    int buildCount() const { return buildCount_; }
    double lastBuildMilliseconds() const { return lastBuildMs_; }
    const NavBuildSettings& settings() const { return settings_; }
    // The builder's own information lines ("[NavMesh] ..."); warnings and errors always go out.
    bool logEnabled() const { return logEnabled_; }
    void SetLogEnabled(bool on) { logEnabled_ = on; }
    // Rebuild by itself when carving obstacles appear, go, or move and then stand still (default on).
    void SetAutoCarve(bool on) { autoCarve_ = on; }
    bool autoCarve() const { return autoCarve_; }

    // Moves every agent one step (the Update hook calls it).
    void Update(float dt);

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    // Called by the components.
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    bool SetAgentDestination(NavMeshAgent* a, Vec3 target);
    bool WarpAgent(NavMeshAgent* a, Vec3 position);
    void StopAgent(NavMeshAgent* a);          // clears the crowd's move target
    void ResumeAgent(NavMeshAgent* a);        // re-targets the destination
    void ApplyAgentParams(NavMeshAgent* a);
    bool AgentPathPending(const NavMeshAgent* a) const;
    float AgentRemainingDistance(const NavMeshAgent* a) const;
    Vec3 AgentVelocity(const NavMeshAgent* a, bool desired) const;

private:
    struct Impl;
    bool PlaceAgent(NavMeshAgent* a, Vec2 at);
    // Small crowds sample velocities around each other, large ones only keep apart.
    void UpdateAvoidance();
    void RemoveFromCrowd(NavMeshAgent* a);
    void CheckCarving(float dt);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    NavBuildSettings settings_;
    bool hasSettings_ = false;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    int buildCount_ = 0;
    double lastBuildMs_ = 0;
    bool logEnabled_ = true;
    bool autoCarve_ = true;
    int hookId_ = 0;
};

}  // namespace pomelu
