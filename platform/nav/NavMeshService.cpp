#include "platform/nav/NavMeshService.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"

namespace pomelu {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kArriveEpsilon = 0.02f;
constexpr int kMaxPathPolys = 256;
// The crowd's neighbour grid keeps agent ids in 16 bits.
constexpr int kMaxCrowd = 65535;

struct P3 {
    float v[3];
};
P3 ToMesh(Vec2 p) { return {{p.x, 0.0f, p.y}}; }
Vec2 FromMesh(const float* v) { return {v[0], v[2]}; }

// Steering: while the crowd is small, velocity-obstacle avoidance with the full sampling pattern
// (7 directions, 3 rings, 3 refinements: 66 samples); once it is large, agents keep apart by separation
// alone (no sampling), so the cost per agent stays flat.
enum AvoidanceQuality : unsigned char { kFullAvoidance = 0, kLightAvoidance = 1 };

bool InitCrowd(NavCrowd& crowd, int capacity, float maxRadius, dtNavMesh* mesh) {
    if (!crowd.init(capacity, maxRadius, mesh)) return false;
    dtObstacleAvoidanceParams avoid = *crowd.getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 3;
    avoid.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(kFullAvoidance, &avoid);
    return true;
}

// Moves one agent's state into a new crowd: position, velocities, path corridor and move request.
// The local boundary and neighbours are found again on the next update.
bool MoveAgent(const dtCrowdAgent& from, NavCrowd& into, int& index) {
    index = into.addAgent(from.npos, &from.params);
    if (index < 0) return false;
    dtCrowdAgent* to = into.getEditableAgent(index);
    to->corridor.reset(from.corridor.getFirstPoly(), from.npos);
    to->corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    to->state = from.state;
    to->partial = from.partial;
    to->topologyOptTime = from.topologyOptTime;
    to->desiredSpeed = from.desiredSpeed;
    dtVcopy(to->dvel, from.dvel);
    dtVcopy(to->nvel, from.nvel);
    dtVcopy(to->vel, from.vel);
    to->targetState = from.targetState;
    to->targetRef = from.targetRef;
    dtVcopy(to->targetPos, from.targetPos);
    to->targetReplan = from.targetReplan;
    to->targetReplanTime = from.targetReplanTime;
    // A path search queued in the old crowd is asked for again.
    if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        into.requestMoveTarget(index, from.targetRef, from.targetPos);
    return true;
}

}  // namespace

struct NavMeshService::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    NavCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int crowdCapacity = 0;
    unsigned char avoidance = kFullAvoidance;  // the pattern every agent of the crowd uses
    float crowdRadius = 0;       // largest agent radius the crowd was made for

    // Carving obstacles as the current mesh was built, and those waiting to stand still.
    struct Carved {
        const NavMeshObstacle* obstacle;
        std::vector<Vec2> corners;
    };
    std::vector<Carved> built;
    struct Watch {
        const NavMeshObstacle* obstacle;
        std::vector<Vec2> corners;
        float still = 0;
    };
    std::vector<Watch> watching;
    std::vector<Vec2> corners;  // scratch for the carving check

    ~Impl() { Free(); }
    void Free() {
        delete crowd;
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        avoidance = kFullAvoidance;
    }

    // Nearest mesh point within `range` (2D distance), with its polygon.
    bool Nearest(Vec2 p, float range, dtPolyRef& ref, Vec2& out) const {
        if (!query || !(range >= 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        P3 c = ToMesh(p);
        float r = std::max(range, 0.001f);
        float ext[3] = {r, 2.0f, r};
        float nearest[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(c.v, ext, &filter, &ref, nearest)) || !ref) return false;
        out = FromMesh(nearest);
        return Vec2::Distance(out, p) <= range + 1e-4f;
    }
};

NavMeshService::NavMeshService(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    hookId_ = engine_.AddFrameHook(FramePhase::Update, [this](float dt) { Update(dt); });
}

NavMeshService::~NavMeshService() {
    engine_.RemoveFrameHook(hookId_);
    for (auto* a : agents_) a->crowdIndex_ = -1;
}

bool NavMeshService::HasNavMesh() const { return impl_->mesh != nullptr; }

// ---- building ------------------------------------------------------------------------------

bool NavMeshService::BuildNavMesh(const NavBuildSettings& settings) {
    auto started = std::chrono::steady_clock::now();
    settings_ = settings;
    hasSettings_ = true;

    std::vector<std::vector<Vec2>> holes;
    for (auto& b : settings.blocked) holes.push_back(b.polygon);
    impl_->built.clear();
    impl_->watching.clear();
    if (settings.useObstacles)
        for (auto* o : obstacles_)
            if (o->carving() && o->isActiveAndEnabled() && !o->IsDestroying() && !o->gameObject()->IsDestroying()) {
                auto corners = o->WorldCorners();
                holes.push_back(corners);
                impl_->built.push_back({o, std::move(corners)});
            }

    NavBuildResult r = BuildDetourMesh(settings, holes);
    // Agents leave the old mesh; they are put back on the new one below.
    for (auto* a : agents_) a->crowdIndex_ = -1;
    impl_->Free();
    ++buildCount_;
    if (!r.mesh) {
        lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        engine_.log().Error("[NavMesh] 导航网格生成失败: " + r.error);
        return false;
    }
    impl_->mesh = r.mesh;
    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = new (std::nothrow) NavCrowd;
    float maxRadius = settings.agentRadius;
    for (auto* a : agents_) maxRadius = std::max(maxRadius, a->radius());
    impl_->crowdCapacity = std::clamp(settings.agentCapacity, 1, kMaxCrowd);
    // Room for every agent already known, so a rebuild never has to grow the crowd.
    while (impl_->crowdCapacity < static_cast<int>(agents_.size()) && impl_->crowdCapacity < kMaxCrowd)
        impl_->crowdCapacity = std::min(impl_->crowdCapacity * 2, kMaxCrowd);
    impl_->crowdRadius = std::max(maxRadius, 0.5f) * 2;
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 4096)) || !impl_->crowd ||
        !InitCrowd(*impl_->crowd, impl_->crowdCapacity, impl_->crowdRadius, impl_->mesh)) {
        impl_->Free();
        engine_.log().Error("[NavMesh] 导航网格生成失败: query or crowd could not be initialised");
        return false;
    }

    for (auto* a : agents_) {
        if (!a->isActiveAndEnabled()) continue;
        Vec2 at = a->gameObject()->transform().position().xy();
        if (PlaceAgent(a, at) && a->hasPath_ && !a->stopped_ && !a->arrived_) ResumeAgent(a);
    }
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The build time stays out of the line (lastBuildMilliseconds): a seeded run logs the same text every time.
    if (logEnabled_)
        engine_.log().Info("[NavMesh] 导航网格已生成: " + std::to_string(r.polygons) + " 个多边形, " +
                           std::to_string(holes.size()) + " 个障碍");
    return true;
}

bool NavMeshService::Rebuild() { return hasSettings_ && BuildNavMesh(settings_); }

void NavMeshService::ClearNavMesh() {
    for (auto* a : agents_) a->crowdIndex_ = -1;
    impl_->Free();
    impl_->built.clear();
    impl_->watching.clear();
}

// ---- queries -------------------------------------------------------------------------------

std::optional<Vec2> NavMeshService::SamplePosition(Vec2 p, float maxDistance) const {
    dtPolyRef ref;
    Vec2 out;
    if (!impl_->Nearest(p, maxDistance, ref, out)) return std::nullopt;
    return out;
}

bool NavMeshService::IsOnMesh(Vec2 p) const { return SamplePosition(p, 0.01f).has_value(); }

bool NavMeshService::CalculatePath(Vec2 from, Vec2 to, NavMeshPath& path) const {
    path = {};
    dtPolyRef startRef, endRef;
    Vec2 start, end;
    float range = settings_.placementRange;
    if (!impl_->Nearest(from, range, startRef, start) || !impl_->Nearest(to, range, endRef, end)) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    P3 s = ToMesh(start), e = ToMesh(end);
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, s.v, e.v, &impl_->filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    bool partial = polys[npolys - 1] != endRef;
    if (partial) impl_->query->closestPointOnPoly(polys[npolys - 1], e.v, e.v, nullptr);
    float corners[kMaxPathPolys * 3];
    int ncorners = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(s.v, e.v, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                                      kMaxPathPolys)))
        return false;
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromMesh(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ---- agents --------------------------------------------------------------------------------

void NavMeshService::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
    if (HasNavMesh() && a->crowdIndex_ < 0) PlaceAgent(a, a->gameObject()->transform().position().xy());
}

void NavMeshService::RemoveAgent(NavMeshAgent* a) {
    RemoveFromCrowd(a);
    std::erase(agents_, a);
}

void NavMeshService::RemoveFromCrowd(NavMeshAgent* a) {
    bool was = a->crowdIndex_ >= 0 && impl_->crowd;
    if (was) impl_->crowd->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    if (was) UpdateAvoidance();
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, unsigned char avoidance, bool resting) {
    dtCrowdAgentParams p{};
    p.radius = a.radius();
    p.height = std::max(a.height(), 0.01f);
    p.maxAcceleration = a.acceleration();
    p.maxSpeed = a.speed();
    p.collisionQueryRange = a.radius() * 12.0f;
    p.pathOptimizationRange = a.radius() * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (avoidance == kFullAvoidance && !resting) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = avoidance;
    p.queryFilterType = 0;
    return p;
}
}  // namespace

bool NavMeshService::PlaceAgent(NavMeshAgent* a, Vec2 at) {
    dtPolyRef ref;
    Vec2 p;
    // A failed placement leaves the agent where it was.
    if (!impl_->crowd || !impl_->Nearest(at, settings_.placementRange, ref, p)) return false;
    RemoveFromCrowd(a);
    P3 pos = ToMesh(p);
    a->resting_ = false;
    dtCrowdAgentParams params = ParamsOf(*a, impl_->avoidance, a->resting_);
    int idx = impl_->crowd->addAgent(pos.v, &params);
    if (idx < 0 && GrowCrowd()) idx = impl_->crowd->addAgent(pos.v, &params);
    if (idx < 0) {
        engine_.log().Warning("[NavMesh] 导航代理过多，无法加入: " + a->name());
        return false;
    }
    a->crowdIndex_ = idx;
    UpdateAvoidance();
    Transform& t = a->gameObject()->transform();
    t.SetPosition({p.x, p.y, t.position().z});
    a->lastWritten_ = p;
    return true;
}

void NavMeshService::UpdateAvoidance() {
    int members = 0;
    for (auto* a : agents_) members += a->crowdIndex_ >= 0;
    unsigned char want = members > settings_.fullAvoidanceAgents ? kLightAvoidance : kFullAvoidance;
    if (want == impl_->avoidance) return;
    impl_->avoidance = want;
    for (auto* a : agents_) ApplyAgentParams(a);
}

bool NavMeshService::GrowCrowd() {
    if (impl_->crowdCapacity >= kMaxCrowd) return false;
    int capacity = std::min(impl_->crowdCapacity * 2, kMaxCrowd);
    NavCrowd* grown = new (std::nothrow) NavCrowd;
    if (!grown || !InitCrowd(*grown, capacity, impl_->crowdRadius, impl_->mesh)) {
        delete grown;
        return false;
    }
    // In crowd order, so the agents keep their update order.
    std::vector<NavMeshAgent*> members;
    for (auto* a : agents_)
        if (a->crowdIndex_ >= 0) members.push_back(a);
    std::sort(members.begin(), members.end(), [](auto* x, auto* y) { return x->crowdIndex_ < y->crowdIndex_; });
    std::vector<int> moved(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        if (!MoveAgent(*impl_->crowd->getAgent(members[i]->crowdIndex_), *grown, moved[i])) {
            delete grown;
            return false;
        }
    for (size_t i = 0; i < members.size(); ++i) members[i]->crowdIndex_ = moved[i];
    delete impl_->crowd;
    impl_->crowd = grown;
    impl_->crowdCapacity = capacity;
    return true;
}

void NavMeshService::ApplyAgentParams(NavMeshAgent* a) {
    if (a->crowdIndex_ < 0 || !impl_->crowd) return;
    dtCrowdAgentParams params = ParamsOf(*a, impl_->avoidance, a->resting_);
    impl_->crowd->updateAgentParameters(a->crowdIndex_, &params);
}

bool NavMeshService::SetAgentDestination(NavMeshAgent* a, Vec3 target) {
    if (a->crowdIndex_ < 0 || !impl_->crowd) return false;
    dtPolyRef ref;
    Vec2 goal;
    if (!impl_->Nearest(target.xy(), settings_.placementRange, ref, goal)) return false;
    a->destination_ = {goal.x, goal.y, target.z};
    a->hasPath_ = true;
    a->arrived_ = false;
    if (!a->stopped_) {
        P3 g = ToMesh(goal);
        impl_->crowd->requestMoveTarget(a->crowdIndex_, ref, g.v);
    }
    return true;
}

void NavMeshService::StopAgent(NavMeshAgent* a) {
    if (a->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(a->crowdIndex_);
}

void NavMeshService::ResumeAgent(NavMeshAgent* a) {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->hasPath_ || a->arrived_) return;
    dtPolyRef ref;
    Vec2 goal;
    if (!impl_->Nearest(a->destination_.xy(), settings_.placementRange, ref, goal)) return;
    P3 g = ToMesh(goal);
    impl_->crowd->requestMoveTarget(a->crowdIndex_, ref, g.v);
}

bool NavMeshService::WarpAgent(NavMeshAgent* a, Vec3 position) {
    if (!impl_->crowd) return false;
    bool hadPath = a->hasPath_ && !a->arrived_;
    if (!PlaceAgent(a, position.xy())) return false;
    if (hadPath && !a->stopped_) ResumeAgent(a);
    return true;
}

bool NavMeshService::AgentPathPending(const NavMeshAgent* a) const {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->hasPath_ || a->arrived_) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshService::AgentRemainingDistance(const NavMeshAgent* a) const {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->hasPath_ || AgentPathPending(a)) return kInf;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
    Vec2 pos = FromMesh(ag->npos);
    Vec2 goal = a->destination_.xy();
    if (a->arrived_ || a->stopped_ || ag->ncorners == 0) return Vec2::Distance(pos, goal);
    float d = 0;
    Vec2 prev = pos;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vec2 c = FromMesh(&ag->cornerVerts[i * 3]);
        d += Vec2::Distance(prev, c);
        prev = c;
    }
    // The corner list is cut short on long paths: the rest is at least the straight line.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Vec2::Distance(prev, goal);
    return d;
}

Vec3 NavMeshService::AgentVelocity(const NavMeshAgent* a, bool desired) const {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->isActiveAndEnabled()) return {};
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
    const float* v = desired ? ag->dvel : ag->vel;
    return {v[0], v[2], 0};
}

// ---- per frame -----------------------------------------------------------------------------

void NavMeshService::CheckCarving(float dt) {
    if (!autoCarve_ || !HasNavMesh() || !hasSettings_ || !settings_.useObstacles) return;
    bool rebuild = false;
    // A carved obstacle that went away reopens its hole at once.
    for (auto& b : impl_->built) {
        auto it = std::find(obstacles_.begin(), obstacles_.end(), b.obstacle);
        if (it == obstacles_.end() || !(*it)->carving() || !(*it)->isActiveAndEnabled() || (*it)->IsDestroying() ||
            (*it)->gameObject()->IsDestroying())
            rebuild = true;
    }
    for (auto* o : obstacles_) {
        if (!o->carving() || !o->isActiveAndEnabled() || o->IsDestroying() || o->gameObject()->IsDestroying()) continue;
        std::vector<Vec2>& corners = impl_->corners;
        o->WorldCorners(corners);
        auto built = std::find_if(impl_->built.begin(), impl_->built.end(), [&](auto& b) { return b.obstacle == o; });
        bool differs = built == impl_->built.end();
        if (!differs)
            for (size_t i = 0; i < corners.size() && !differs; ++i)
                differs = Vec2::Distance(corners[i], built->corners[i]) > o->carvingMoveThreshold();
        auto w = std::find_if(impl_->watching.begin(), impl_->watching.end(), [&](auto& x) { return x.obstacle == o; });
        if (!differs) {
            if (w != impl_->watching.end()) impl_->watching.erase(w);
            continue;
        }
        if (w == impl_->watching.end()) {
            impl_->watching.push_back({o, corners, 0});
            w = impl_->watching.end() - 1;
        } else {
            bool moved = false;
            for (size_t i = 0; i < corners.size(); ++i) moved |= Vec2::Distance(corners[i], w->corners[i]) > 1e-4f;
            w->still = moved ? 0 : w->still + dt;
            w->corners = corners;
        }
        if (!o->carveOnlyStationary() || w->still >= o->carvingTimeToStationary()) rebuild = true;
    }
    std::erase_if(impl_->watching, [&](auto& x) { return std::find(obstacles_.begin(), obstacles_.end(), x.obstacle) == obstacles_.end(); });
    if (rebuild) BuildNavMesh(settings_);
}

void NavMeshService::Update(float dt) {
    CheckCarving(dt);
    if (!impl_->crowd) return;
    // Objects moved by hand take their agent along.
    for (auto* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        Vec2 p = a->gameObject()->transform().position().xy();
        if ((p - a->lastWritten_).SqrLength() > 1e-8f) WarpAgent(a, Vec3(p));
    }
    if (dt > 0) {
        UpdateResting();
        impl_->crowd->update(dt);
    }
    for (auto* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(a->crowdIndex_);
        Vec2 p = FromMesh(ag->npos);
        Transform& t = a->gameObject()->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        a->lastWritten_ = p;
        if (a->updateRotation() && dt > 0) {
            Vec2 v = FromMesh(ag->vel);
            if (v.SqrLength() > 1e-4f) {
                float want = std::atan2(v.y, v.x) * 180.0f / PI;
                float diff = std::remainder(want - t.rotation(), 360.0f);
                float step = a->angularSpeed() * dt;
                t.SetRotation(t.rotation() + std::clamp(diff, -step, step));
            }
        }
        // Within stopping distance the agent lets go of its target and slows to a stop.
        if (a->hasPath_ && !a->arrived_ && !a->stopped_ && !AgentPathPending(a) &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            AgentRemainingDistance(a) <= a->stoppingDistance() + kArriveEpsilon) {
            a->arrived_ = true;
            impl_->crowd->resetMoveTarget(a->crowdIndex_);
        }
    }
}

// An agent at rest (no move target, no desired or current velocity) samples velocities only to find
// that standing still is best, unless a neighbour is moving (it might step aside) or it stands on a
// wall of its local boundary (it might step off). In every other case the sampling answers exactly
// zero, which is also what the crowd answers without sampling; such an agent is told to skip it.
// The test runs just before the crowd update, on what that update will see: positions and velocities
// change only later in it, and the boundary is kept when it is still valid and near enough.
void NavMeshService::UpdateResting() {
    restingAgents_ = 0;
    NavCrowd& crowd = *impl_->crowd;
    if (impl_->avoidance != kFullAvoidance || !restShortcut_) {
        for (auto* a : agents_)
            if (std::exchange(a->resting_, false)) ApplyAgentParams(a);
        return;
    }
    // Every agent of the crowd is one of ours (the crowd's slots include empty ones).
    movers_.clear();
    for (auto* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd.getAgent(a->crowdIndex_);
        if (ag->vel[0] != 0 || ag->vel[1] != 0 || ag->vel[2] != 0) movers_.push_back(ag);
    }
    const dtQueryFilter* filter = crowd.getFilter(0);
    auto atRest = [&](dtCrowdAgent& ag) {
        if (ag.state != DT_CROWDAGENT_STATE_WALKING || ag.targetState != DT_CROWDAGENT_TARGET_NONE) return false;
        for (int k = 0; k < 3; ++k)
            if (ag.vel[k] != 0 || ag.dvel[k] != 0) return false;
        const float range = ag.params.collisionQueryRange;
        if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > dtSqr(range * 0.25f) ||
            !ag.boundary.isValid(impl_->query, filter))
            return false;  // the update finds a new boundary first
        for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
            const float* seg = ag.boundary.getSegment(j);
            if (dtTriArea2D(ag.npos, seg, seg + 3) < 0.0f) continue;  // facing away: not an obstacle
            float t;
            if (dtDistancePtSegSqr2D(ag.npos, seg, seg + 3, t) < dtSqr(0.02f)) return false;
        }
        for (const dtCrowdAgent* m : movers_)
            if (m != &ag && dtVdist2DSqr(ag.npos, m->npos) <= dtSqr(range + 0.01f)) return false;
        return true;
    };
    for (auto* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        bool rest = atRest(*crowd.getEditableAgent(a->crowdIndex_));
        restingAgents_ += rest;
        if (rest == a->resting_) continue;
        a->resting_ = rest;
        ApplyAgentParams(a);
    }
}

// ---- obstacles -----------------------------------------------------------------------------

void NavMeshService::AddObstacle(NavMeshObstacle* o) {
    if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
}

void NavMeshService::RemoveObstacle(NavMeshObstacle* o) { std::erase(obstacles_, o); }

}  // namespace pomelu
