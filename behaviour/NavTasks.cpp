/*
 * Moves a pet over the navigation mesh, either to a target object or to random points around it.
 * Both tasks set the speed and ask for a path in OnExecute, follow progress in OnUpdate, and drop
 * the path in OnStop. MoveToObj carries its timers and last positions from one update to the next,
 * to notice a stuck agent or a moved target. WanderPet carries only whether its last search found
 * a point.
 */
#include "behaviour/NavTasks.h"

#include <algorithm>

#include <fmt/format.h>

#include "behaviour/FurnitureTasks.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"

namespace pomelu {

namespace {
// Distances here are planar: z is dropped, and destinations keep the agent's own z.
Vec2 XY(Vec3 v) { return {v.x, v.y}; }
float Dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// Stopping can come when the agent is gone, disabled or off the mesh; then there is no path to
// reset and the call does nothing.
void ClearAgentPath(NavMeshAgent* agent) {
    if (!agent || !agent->gameObject() || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    agent->ResetPath();
}

// ---- MoveToObj

void MoveToObj::Params(bt::ParamVisitor& v) {
    v("target", target);
    v("keepDistance", keepDistance);
    v("moveSpeed", moveSpeed);
}

std::string MoveToObj::Summary() const { return fmt::format("移动到 {0}", ObjectLabel(target.Get())); }

void MoveToObj::OnExecute() {
    agent_ = agent<NavMeshAgent>();
    if (!agent_) { EndAction(false); return; }
    agent_->SetSpeed(moveSpeed.Get());
    GameObject* t = target.Get();
    if (!t) return;  // keeps running without moving until the tree stops it
    Vec3 tp = t->transform().position();
    Vec3 ap = agent_->transform().position();
    lastTarget_ = XY(tp);
    lastAgent_ = XY(ap);
    agent_->SetDestination({tp.x, tp.y, ap.z});
    // Already close enough: the task succeeds without waiting for an update.
    if (Dist(lastAgent_, lastTarget_) <= agent_->stoppingDistance() + keepDistance.Get()) {
        EndAction(true);
        return;
    }
    stuckTimer_ = pathRetryTimer_ = stalled_ = 0;
}

void MoveToObj::OnUpdate() {
    GameObject* t = target.Get();
    if (!t) return;
    if (!agent_ || agent_ != agent<NavMeshAgent>()) { EndAction(false); return; }  // the agent went away
    float dt = deltaTime();
    Vec3 ap3 = agent_->transform().position();
    Vec2 p = XY(ap3), tp = XY(t->transform().position());
    float d = Dist(p, tp);
    float moved = Dist(lastAgent_, p);
    lastAgent_ = p;
    pathRetryTimer_ += dt;
    float reach = agent_->stoppingDistance() + keepDistance.Get();

    // Under 0.01 units since the last update counts as standing still; at 60 updates a second that
    // is slower than 0.6 units a second.
    if (moved < 0.01f && d > reach) {
        stuckTimer_ += dt;
        // The first timer measures how long the agent has stood, the second spaces out the
        // requests; both must run over before the path is asked for again.
        if (stuckTimer_ > STUCK_TIME && pathRetryTimer_ > PATH_RETRY_INTERVAL) {
            agent_->SetDestination({tp.x, tp.y, ap3.z});
            stuckTimer_ = pathRetryTimer_ = 0;
        }
    } else {
        stuckTimer_ = 0;
    }
    // Compared with the place last aimed at, not the last update's, so slow drift adds up: at 0.04
    // an update, the third one passes 0.1 and renews the path.
    if (Dist(tp, lastTarget_) > 0.1f) {
        agent_->SetDestination({tp.x, tp.y, ap3.z});
        lastTarget_ = tp;
    }
    // The remaining distance means nothing until the path is ready.
    if (agent_->pathPending()) return;
    // The crowd keeps an agent about its radius off the edges of the mesh, so beside an obstacle that fills
    // a corner the agent can stop a little short of where its path ends: one that has stood still that
    // close to the target through the retries has arrived, rather than waiting there for ever.
    stalled_ = moved < 0.01f ? stalled_ + dt : 0;
    // Retries reset stuckTimer_ but not stalled_, so standing time builds up across them. With a
    // reach of 0.6 and a radius of 0.3, the agent may stand up to 1.4 away.
    if (stalled_ >= STALLED_TIME && d <= reach + 0.5f + agent_->radius()) {
        EndAction(true);
        return;
    }
    if (agent_->remainingDistance() <= reach) {
        // A path can end short of its target, so the straight distance is checked too: with a
        // reach of 0.6, 1.0 away succeeds, while 1.3 asks for a new path once the interval has
        // passed.
        if (d <= reach + 0.5f) {
            EndAction(true);
        } else if (pathRetryTimer_ > PATH_RETRY_INTERVAL) {
            agent_->SetDestination({tp.x, tp.y, ap3.z});
            pathRetryTimer_ = 0;
        }
    }
}

void MoveToObj::OnStop() {
    // The agent is compared again so that one replaced since the start is left alone.
    if (agent_ && agent_ == agent<NavMeshAgent>()) ClearAgentPath(agent_.get());
}

// ---- WanderPet

void WanderPet::Params(bt::ParamVisitor& v) {
    v("keepDistance", keepDistance);
    v("minWanderDistance", minWanderDistance);
    v("maxWanderDistance", maxWanderDistance);
    v("repeat", repeat);
    v("moveSpeed", moveSpeed);
}

// Puts the limits in order and above zero: (2, 5) stays, (5, 2) becomes (2, 2), and (0, 0) becomes
// (0.01, 0.01).
std::pair<float, float> WanderPet::WanderRange(float minDistance, float maxDistance) {
    float lo = std::max(0.01f, minDistance);
    if (lo > maxDistance) lo = maxDistance;
    lo = std::max(lo, 0.01f);  // a maximum below 0.01 still walks a little
    float hi = std::max(maxDistance, lo);
    return {lo, hi};
}

void WanderPet::OnExecute() {
    auto* a = agent<NavMeshAgent>();
    if (a) a->SetSpeed(moveSpeed.Get());
    // A failed search does not end the task; OnUpdate searches again.
    foundValidPosition_ = FindWanderPoint();
}

void WanderPet::OnUpdate() {
    auto* a = agent<NavMeshAgent>();
    // With a point found, this waits for arrival, then ends or, with repeat on, picks the next.
    // With no point or no agent it falls through to a new search, so the task keeps running and
    // never fails by itself.
    if (foundValidPosition_ && a) {
        if (a->pathPending()) return;
        if (a->remainingDistance() > a->stoppingDistance() + keepDistance.Get()) return;
        if (!repeat.Get()) { EndAction(true); return; }
    }
    foundValidPosition_ = FindWanderPoint();
}

void WanderPet::OnStop() { ClearAgentPath(agent<NavMeshAgent>()); }

bool WanderPet::FindWanderPoint() {
    auto* a = agent<NavMeshAgent>();
    if (!a) return false;
    auto& e = engine();
    auto [lo, hi] = WanderRange(minWanderDistance.Get(), maxWanderDistance.Get());
    Vec3 pos = a->transform().position();
    auto* nav = e.FindService<NavMeshService>();
    for (int attempt = 0; attempt < 10; ++attempt) {
        Vec3 candidate = pos;
        // Redraws until the offset is at least lo long; after 30 draws the last candidate is used
        // whatever its length.
        for (int draw = 0; draw < 30; ++draw) {
            Vec3 r = e.random().InsideUnitSphere();
            candidate = {pos.x + hi * r.x, pos.y + hi * r.y, pos.z + hi * r.z};
            Vec3 diff{candidate.x - pos.x, candidate.y - pos.y, candidate.z - pos.z};
            if (std::sqrt(diff.SqrLength()) >= lo) break;
        }
        if (!nav) continue;
        auto hit = nav->SamplePosition({candidate.x, candidate.y}, 2 * a->height());
        // The pet goes to the sampled mesh point, not the raw candidate. A miss or a refused
        // destination costs one of the ten attempts.
        if (hit && a->SetDestination({hit->x, hit->y, pos.z})) return true;
    }
    return false;
}

}  // namespace pomelu
