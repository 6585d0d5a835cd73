#include "platform/nav/NavMeshService.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace pomelu {

struct NavMeshService::Impl {};

NavMeshService::NavMeshService(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}
NavMeshService::~NavMeshService() = default;
bool NavMeshService::BuildNavMesh(const NavBuildSettings& settings) { settings_ = settings; return false; }
bool NavMeshService::Rebuild() { return false; }
void NavMeshService::ClearNavMesh() {}
bool NavMeshService::HasNavMesh() const { return false; }
std::optional<Vec2> NavMeshService::SamplePosition(Vec2, float) const { return std::nullopt; }
bool NavMeshService::CalculatePath(Vec2, Vec2, NavMeshPath&) const { return false; }
bool NavMeshService::IsOnMesh(Vec2) const { return false; }
void NavMeshService::Update(float) {}
void NavMeshService::AddAgent(NavMeshAgent* a) { agents_.push_back(a); }
void NavMeshService::RemoveAgent(NavMeshAgent* a) { std::erase(agents_, a); }
void NavMeshService::AddObstacle(NavMeshObstacle* o) { obstacles_.push_back(o); }
void NavMeshService::RemoveObstacle(NavMeshObstacle* o) { std::erase(obstacles_, o); }
bool NavMeshService::SetAgentDestination(NavMeshAgent*, Vec3) { return false; }
bool NavMeshService::WarpAgent(NavMeshAgent*, Vec3) { return false; }
void NavMeshService::StopAgent(NavMeshAgent*) {}
void NavMeshService::ResumeAgent(NavMeshAgent*) {}
void NavMeshService::ApplyAgentParams(NavMeshAgent*) {}
bool NavMeshService::AgentPathPending(const NavMeshAgent*) const { return false; }
float NavMeshService::AgentRemainingDistance(const NavMeshAgent*) const { return std::numeric_limits<float>::infinity(); }
Vec3 NavMeshService::AgentVelocity(const NavMeshAgent*, bool) const { return {}; }
bool NavMeshService::PlaceAgent(NavMeshAgent*, Vec2) { return false; }
void NavMeshService::RemoveFromCrowd(NavMeshAgent*) {}
void NavMeshService::CheckCarving(float) {}

}  // namespace pomelu
