/*
 * Passes an agent's requests on to the NavMeshService, which owns the crowd, and keeps the tuning
 * values and path flags that the service reads and writes. A request looks the service up afresh,
 * so without one it still gets an answer: false, zero velocity or infinite distance. OnEnable puts
 * the agent on the service's list; OnDisable or destruction takes it off again.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshService.h"

namespace pomelu {

namespace {
// The game object is checked before engine() is asked, so a component without an object gets null
// here.
NavMeshService* ServiceOf(const Component& c) {
    return c.gameObject() ? c.engine().FindService<NavMeshService>() : nullptr;
}
}  // namespace

// The service holds plain pointers to its agents, so a dying one must leave the list; leaving a
// second time, after OnDisable, does no harm.
NavMeshAgent::~NavMeshAgent() {
    if (auto* e = Engine::Current())
        if (auto* s = e->FindService<NavMeshService>()) s->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    auto* s = ServiceOf(*this);
    return s && isActiveAndEnabled() && s->SetAgentDestination(this, target);
}

bool NavMeshAgent::pathPending() const {
    auto* s = ServiceOf(*this);
    return s && s->AgentPathPending(this);
}

float NavMeshAgent::remainingDistance() const {
    auto* s = ServiceOf(*this);
    return s ? s->AgentRemainingDistance(this) : std::numeric_limits<float>::infinity();
}

Vec3 NavMeshAgent::velocity() const {
    auto* s = ServiceOf(*this);
    return s ? s->AgentVelocity(this, false) : Vec3{};
}

Vec3 NavMeshAgent::desiredVelocity() const {
    auto* s = ServiceOf(*this);
    return s ? s->AgentVelocity(this, true) : Vec3{};
}

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0 && isActiveAndEnabled(); }

void NavMeshAgent::SetStopped(bool stopped) {
    if (stopped_ == stopped) return;
    // Kept even when no service is found, since SetAgentDestination reads stopped_ later to decide
    // whether to start walking.
    stopped_ = stopped;
    auto* s = ServiceOf(*this);
    if (!s) return;
    if (stopped) s->StopAgent(this);
    else s->ResumeAgent(this);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    if (auto* s = ServiceOf(*this)) s->StopAgent(this);
}

bool NavMeshAgent::Warp(Vec3 position) {
    auto* s = ServiceOf(*this);
    return s && isActiveAndEnabled() && s->WarpAgent(this, position);
}

void NavMeshAgent::SetSpeed(float s) {
    speed_ = s < 0 ? 0 : s;
    if (auto* svc = ServiceOf(*this)) svc->ApplyAgentParams(this);
}

void NavMeshAgent::SetAcceleration(float a) {
    acceleration_ = a < 0 ? 0 : a;
    if (auto* svc = ServiceOf(*this)) svc->ApplyAgentParams(this);
}

void NavMeshAgent::SetRadius(float r) {
    radius_ = r < 0.01f ? 0.01f : r;
    if (auto* svc = ServiceOf(*this)) svc->ApplyAgentParams(this);
}

void NavMeshAgent::Fields(FieldVisitor& v) {
    v("speed", speed_);
    v("angularSpeed", angularSpeed_);
    v("acceleration", acceleration_);
    v("stoppingDistance", stoppingDistance_);
    v("radius", radius_);
    v("height", height_);
    v("baseOffset", baseOffset_);
    v("autoBraking", autoBraking_);
    v("updateRotation", updateRotation_);
    v("updateUpAxis", updateUpAxis_);
}

void NavMeshAgent::OnEnable() { engine().Service<NavMeshService>().AddAgent(this); }

void NavMeshAgent::OnDisable() {
    if (auto* s = engine().FindService<NavMeshService>()) s->RemoveAgent(this);
    // With the path forgotten, an agent that is enabled again stands still until it gets a new
    // destination.
    hasPath_ = false;
    arrived_ = false;
}

}  // namespace pomelu
