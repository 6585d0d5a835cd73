/*
 * Keeps one mesh with its query and crowd, and walks the registered agents over it. A build
 * gathers blocked polygons and carving obstacles as holes, replaces the whole mesh and puts the
 * agents back by position. A frame first checks carving, which may rebuild, then takes along
 * agents whose objects were moved from outside, steps the crowd and writes the results to the
 * transforms. An agent is in the crowd while its crowdIndex_ is 0 or more, so code that frees the
 * crowd must also reset those indexes.
 */
#include "platform/nav/NavMeshService.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/MeshPoint.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/RoomCrowd.h"

namespace pomelu {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Lets an agent with stopping distance 0 arrive, since a moving position seldom meets its goal
// exactly.
constexpr float kArriveEpsilon = 0.02f;
// Also sizes the arrays on the stack in CalculatePath; a route through more polygons is cut there
// and reported as partial.
constexpr int kMaxPathPolys = 256;
// Agents the crowd takes at most.
constexpr int kMaxCrowd = 65535;
// A walker close to its goal has arrived when one standing there touches it or the goal, or when it
// has been held up this long.
constexpr float kCrowdedArrivalSeconds = 0.5f;
// Measured beyond the stopping distance: with radius 0.3 and stopping distance 0, an agent counts
// as close from 1.2 away.
constexpr float kCrowdedArrivalRadii = 4.0f;

}  // namespace

struct NavMeshService::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<RoomCrowd> crowd;
    dtQueryFilter filter;

    // Carving obstacles as the current mesh was built, and those waiting to stand still.
    struct Carved {
        // Compared by address and not followed, because the obstacle may have been destroyed since
        // the build. The same goes for Watch.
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
    // Goes from user to used: crowd and query work on the mesh, so it is freed last. The pointers
    // are cleared so that a second call, such as the destructor's, finds nothing to free.
    void Free() {
        crowd.reset();
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
    }

    // Nearest mesh point within `range` (2D distance), with its polygon.
    // Most points asked about are on the mesh or just off it: a small box around them is searched
    // first, and only when nothing lies within its reach the whole range (the answer is the same:
    // a nearer point would lie inside the small box).
    bool Nearest(Vec2 p, float range, dtPolyRef& ref, Vec2& out) const {
        // Written as a negated comparison so that a NaN range is refused as well.
        if (!query || !(range >= 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        constexpr float kNearBox = 0.5f;
        float r = std::max(range, 0.001f);
        // The search area is a box, whose corners lie about 0.71 away, so the distance is measured
        // again. A hit beyond 0.5 proves nothing, as a nearer point may lie outside the box, and
        // the full range is searched.
        if (r > kNearBox && NearestWithin(p, kNearBox, ref, out) && Vec2::Distance(out, p) <= kNearBox) return true;
        if (!NearestWithin(p, r, ref, out)) return false;
        return Vec2::Distance(out, p) <= range + 1e-4f;
    }
    bool NearestWithin(Vec2 p, float box, dtPolyRef& ref, Vec2& out) const {
        MeshPoint c = ToMesh(p);
        float ext[3] = {box, 2.0f, box};
        float nearest[3];
        ref = 0;
        // Detour reports success with reference 0 when the box holds no polygon, so both are
        // tested.
        if (dtStatusFailed(query->findNearestPoly(c.v, ext, &filter, &ref, nearest)) || !ref) return false;
        out = FromMesh(nearest);
        return true;
    }
};

NavMeshService::NavMeshService(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    hookId_ = engine_.AddFrameHook(FramePhase::Update, [this](float dt) { Update(dt); });
}

NavMeshService::~NavMeshService() {
    // The hook captured `this`, so it has to go before the service does. Agents can outlive the
    // service and must not keep an index into its crowd.
    engine_.RemoveFrameHook(hookId_);
    for (auto* a : agents_) a->crowdIndex_ = -1;
}

bool NavMeshService::HasNavMesh() const { return impl_->mesh != nullptr; }

// ---- building ------------------------------------------------------------------------------

bool NavMeshService::BuildNavMesh(const NavBuildSettings& settings) {
    auto started = std::chrono::steady_clock::now();
    // Stored before building, so Rebuild can try again after a failure. Rebuild and CheckCarving
    // pass settings_ itself, which makes this a self-assignment.
    settings_ = settings;
    hasSettings_ = true;

    std::vector<std::vector<Vec2>> holes;
    for (auto& b : settings.blocked) holes.push_back(b.polygon);
    impl_->built.clear();
    impl_->watching.clear();
    // The remembered poses were checked against the old mesh; clearing the mark makes CheckCarving
    // compare every carving obstacle with the new one.
    for (auto* o : obstacles_) o->poseChecked_ = false;
    if (settings.useObstacles)
        for (auto* o : obstacles_)
            if (o->carving() && o->isActiveAndEnabled() && !o->IsDestroying() && !o->gameObject()->IsDestroying()) {
                auto corners = o->WorldCorners();
                // Copied here and moved on the next line, in that order: the builder needs the
                // corners now, CheckCarving needs them later.
                holes.push_back(corners);
                impl_->built.push_back({o, std::move(corners)});
            }

    NavBuildResult r = BuildDetourMesh(settings, holes);
    // Agents leave the old mesh; they are put back on the new one below.
    for (auto* a : agents_) a->crowdIndex_ = -1;
    // The old mesh goes even if the new build failed. After a false return there is no mesh at
    // all, and agents' requests are refused until a later build succeeds.
    impl_->Free();
    ++buildCount_;
    if (!r.mesh) {
        lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        engine_.log().Error("[NavMesh] 导航网格生成失败: " + r.error);
        return false;
    }
    impl_->mesh = r.mesh;
    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = std::make_unique<RoomCrowd>();
    // Room for the larger of the configured capacity and the agents already here, at least 1:
    // capacity 0 with 3 agents gives 3.
    int expected = std::clamp(std::max(settings.agentCapacity, static_cast<int>(agents_.size())), 1, kMaxCrowd);
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 4096)) ||
        !impl_->crowd->Init(impl_->mesh, expected)) {
        impl_->Free();
        engine_.log().Error("[NavMesh] 导航网格生成失败: query or crowd could not be initialised");
        return false;
    }

    for (auto* a : agents_) {
        if (!a->isActiveAndEnabled()) continue;
        Vec2 at = a->gameObject()->transform().position().xy();
        // Placing gives the agent a fresh crowd entry without a target, so a walk under way has to
        // be planned again. Stopped and arrived agents are placed but not set walking.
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

// Agents, obstacles and settings stay registered, so Rebuild can bring the mesh back.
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

// Moves both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corner points. The path is reset first, so a false return leaves it invalid and without corners.
bool NavMeshService::CalculatePath(Vec2 from, Vec2 to, NavMeshPath& path) const {
    path = {};
    dtPolyRef startRef, endRef;
    Vec2 start, end;
    float range = settings_.placementRange;
    if (!impl_->Nearest(from, range, startRef, start) || !impl_->Nearest(to, range, endRef, end)) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    MeshPoint s = ToMesh(start), e = ToMesh(end);
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, s.v, e.v, &impl_->filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0)
        return false;
    // When the goal cannot be reached, Detour returns the route that gets nearest to it. The end
    // point is then moved onto the last polygon, so the corners stop where the route does.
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
    // An agent enabled before there is a mesh just waits in the list; the next successful build
    // places it.
    if (HasNavMesh() && a->crowdIndex_ < 0) PlaceAgent(a, a->gameObject()->transform().position().xy());
}

void NavMeshService::RemoveAgent(NavMeshAgent* a) {
    RemoveFromCrowd(a);
    std::erase(agents_, a);
}

void NavMeshService::RemoveFromCrowd(NavMeshAgent* a) {
    // Remembered before the index is reset, because UpdateAvoidance has to run after the reset to
    // leave this agent out of its count, and it needs a crowd.
    bool was = a->crowdIndex_ >= 0 && impl_->crowd;
    if (was) impl_->crowd->Remove(a->crowdIndex_);
    a->crowdIndex_ = -1;
    if (was) UpdateAvoidance();
}

namespace {
CrowdAgentParams ParamsOf(const NavMeshAgent& a) { return {a.radius(), a.speed(), a.acceleration()}; }
}  // namespace

bool NavMeshService::PlaceAgent(NavMeshAgent* a, Vec2 at) {
    dtPolyRef ref;
    Vec2 p;
    // A failed placement leaves the agent where it was.
    if (!impl_->crowd || !impl_->Nearest(at, settings_.placementRange, ref, p)) return false;
    // Takes the agent out of the crowd but not out of agents_, as BuildNavMesh and Update call
    // this while looping over that list. Its old target is lost too, so callers resume the walk
    // themselves.
    RemoveFromCrowd(a);
    int idx = impl_->crowd->Count() < kMaxCrowd ? impl_->crowd->Add(p, ref, ParamsOf(*a)) : -1;
    if (idx < 0) {
        engine_.log().Warning("[NavMesh] 导航代理过多，无法加入: " + a->name());
        return false;
    }
    a->crowdIndex_ = idx;
    UpdateAvoidance();
    Transform& t = a->gameObject()->transform();
    t.SetPosition({p.x, p.y, t.position().z});
    // Must match the transform, or the next Update would take this placement for a move from
    // outside and warp the agent again.
    a->lastWritten_ = p;
    return true;
}

// Switches sampled avoidance for the whole crowd by head count, so it runs after each join and
// leave. With a limit of 50, the 51st member turns it off for everyone and the next departure
// turns it on again.
void NavMeshService::UpdateAvoidance() {
    int members = 0;
    for (auto* a : agents_) members += a->crowdIndex_ >= 0;
    impl_->crowd->SetSampledAvoidance(members <= settings_.fullAvoidanceAgents);
}

void NavMeshService::ApplyAgentParams(NavMeshAgent* a) {
    if (a->crowdIndex_ < 0 || !impl_->crowd) return;
    impl_->crowd->SetParams(a->crowdIndex_, ParamsOf(*a));
}

bool NavMeshService::SetAgentDestination(NavMeshAgent* a, Vec3 target) {
    if (a->crowdIndex_ < 0 || !impl_->crowd) return false;
    dtPolyRef ref;
    Vec2 goal;
    // A goal out of range returns before anything is written, so the earlier path stays in force.
    if (!impl_->Nearest(target.xy(), settings_.placementRange, ref, goal)) return false;
    a->destination_ = {goal.x, goal.y, target.z};
    a->hasPath_ = true;
    a->arrived_ = false;
    // A stopped agent just remembers the goal; ResumeAgent hands it to the crowd later.
    if (!a->stopped_) impl_->crowd->SetTarget(a->crowdIndex_, ref, goal);
    return true;
}

void NavMeshService::StopAgent(NavMeshAgent* a) {
    // hasPath_ and destination_ are left alone, which is what allows ResumeAgent to continue the
    // same walk.
    if (a->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->ClearTarget(a->crowdIndex_);
}

void NavMeshService::ResumeAgent(NavMeshAgent* a) {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->hasPath_ || a->arrived_) return;
    dtPolyRef ref;
    Vec2 goal;
    // The goal is looked up again from its position, since a polygon reference from before a
    // rebuild means nothing on the new mesh.
    if (!impl_->Nearest(a->destination_.xy(), settings_.placementRange, ref, goal)) return;
    impl_->crowd->SetTarget(a->crowdIndex_, ref, goal);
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
    return impl_->crowd->Goal(a->crowdIndex_) == CrowdGoal::Planning;
}

// Adds up the way from the agent through its corners. From (0, 0) over (3, 0) to (3, 4) that is 3
// + 4 = 7; if the list ends there but the goal is (3, 10), another 6 makes 13. An agent that is
// arrived, stopped or without corners gets the straight distance.
float NavMeshService::AgentRemainingDistance(const NavMeshAgent* a) const {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->hasPath_ || AgentPathPending(a)) return kInf;
    const RoomCrowd& crowd = *impl_->crowd;
    const int id = a->crowdIndex_;
    Vec2 pos = crowd.Position(id);
    Vec2 goal = a->destination_.xy();
    const int corners = crowd.CornerCount(id);
    if (a->arrived_ || a->stopped_ || corners == 0) return Vec2::Distance(pos, goal);
    float d = 0;
    Vec2 prev = pos;
    for (int i = 0; i < corners; ++i) {
        Vec2 c = crowd.Corner(id, i);
        d += Vec2::Distance(prev, c);
        prev = c;
    }
    // The corner list is cut short on long paths: the rest is at least the straight line.
    if (!crowd.CornersReachEnd(id)) d += Vec2::Distance(prev, goal);
    return d;
}

Vec3 NavMeshService::AgentVelocity(const NavMeshAgent* a, bool desired) const {
    if (a->crowdIndex_ < 0 || !impl_->crowd || !a->isActiveAndEnabled()) return {};
    Vec2 v = desired ? impl_->crowd->DesiredVelocity(a->crowdIndex_) : impl_->crowd->Velocity(a->crowdIndex_);
    return {v.x, v.y, 0};
}

// ---- per frame -----------------------------------------------------------------------------

void NavMeshService::CheckCarving(float dt) {
    if (!autoCarve_ || !HasNavMesh() || !hasSettings_ || !settings_.useObstacles) return;
    bool rebuild = false;
    // A carved obstacle that went away reopens its hole at once.
    for (auto& b : impl_->built) {
        // An obstacle is followed just through the entry found in obstacles_, as the remembered
        // pointer may be stale.
        auto it = std::find(obstacles_.begin(), obstacles_.end(), b.obstacle);
        if (it == obstacles_.end() || !(*it)->carving() || !(*it)->isActiveAndEnabled() || (*it)->IsDestroying() ||
            (*it)->gameObject()->IsDestroying())
            rebuild = true;
    }
    for (auto* o : obstacles_) {
        if (!o->carving() || !o->isActiveAndEnabled() || o->IsDestroying() || o->gameObject()->IsDestroying()) continue;
        // A piece that has not moved since it was last found as carved needs no look at its corners.
        NavMeshObstacle::Pose pose = o->CurrentPose();
        if (o->poseChecked_ && pose == o->checkedPose_) continue;
        o->checkedPose_ = pose;
        // Stays false while the obstacle differs from its hole, so one that stands still is looked
        // at every frame and its waiting time can grow.
        o->poseChecked_ = false;
        std::vector<Vec2>& corners = impl_->corners;
        o->WorldCorners(corners);
        auto built = std::find_if(impl_->built.begin(), impl_->built.end(), [&](auto& b) { return b.obstacle == o; });
        bool differs = built == impl_->built.end();
        // Comparing corners catches turning and scaling as well as moving. An obstacle that the
        // mesh was built without differs from the start.
        if (!differs)
            for (size_t i = 0; i < corners.size() && !differs; ++i)
                differs = Vec2::Distance(corners[i], built->corners[i]) > o->carvingMoveThreshold();
        auto w = std::find_if(impl_->watching.begin(), impl_->watching.end(), [&](auto& x) { return x.obstacle == o; });
        if (!differs) {
            if (w != impl_->watching.end()) impl_->watching.erase(w);
            o->poseChecked_ = true;
            continue;
        }
        if (w == impl_->watching.end()) {
            impl_->watching.push_back({o, corners, 0});
            w = impl_->watching.end() - 1;
        } else {
            bool moved = false;
            for (size_t i = 0; i < corners.size(); ++i) moved |= Vec2::Distance(corners[i], w->corners[i]) > 1e-4f;
            // Time counts from the first frame without movement. With 0.5 seconds to wait and
            // frames of 0.25, the sighting that starts the watch counts 0 and the second still
            // frame after it triggers the rebuild; any movement starts over.
            w->still = moved ? 0 : w->still + dt;
            w->corners = corners;
        }
        if (!o->carveOnlyStationary() || w->still >= o->carvingTimeToStationary()) rebuild = true;
    }
    std::erase_if(impl_->watching, [&](auto& x) { return std::find(obstacles_.begin(), obstacles_.end(), x.obstacle) == obstacles_.end(); });
    // Left until the loops are done, because BuildNavMesh clears the lists they walk through. One
    // rebuild also covers all the changes of this frame.
    if (rebuild) BuildNavMesh(settings_);
}

void NavMeshService::Update(float dt) {
    CheckCarving(dt);
    // Tested after the carving check, since a failed rebuild there leaves no crowd.
    if (!impl_->crowd) return;
    // Objects moved by hand take their agent along.
    for (auto* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        Vec2 p = a->gameObject()->transform().position().xy();
        // The limit is squared, so it stands for 0.0001 units. If there is no mesh near the new
        // place the warp fails, and the loop below puts the object back where its agent stands.
        if ((p - a->lastWritten_).SqrLength() > 1e-8f) WarpAgent(a, Vec3(p));
    }
    if (dt > 0) impl_->crowd->Update(dt);
    RoomCrowd& crowd = *impl_->crowd;
    for (auto* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const int id = a->crowdIndex_;
        Vec2 p = crowd.Position(id);
        Transform& t = a->gameObject()->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        a->lastWritten_ = p;
        if (a->updateRotation() && dt > 0) {
            Vec2 v = crowd.Velocity(id);
            // Below 0.01 units per second the direction is mostly noise, so the object keeps its
            // heading.
            if (v.SqrLength() > 1e-4f) {
                float want = std::atan2(v.y, v.x) * 180.0f / PI;
                // Picks the shorter way round: from -170 to 170 the difference is 340, which
                // becomes -20. At 120 degrees per second and a frame of 0.05 seconds, the turn is
                // held to 6 degrees.
                float diff = std::remainder(want - t.rotation(), 360.0f);
                float step = a->angularSpeed() * dt;
                t.SetRotation(t.rotation() + std::clamp(diff, -step, step));
            }
        }
        // Within stopping distance the agent lets go of its target and slows to a stop; so does one
        // held up close to its goal, where others already stand.
        if (a->hasPath_ && !a->arrived_ && !a->stopped_ && crowd.Goal(id) == CrowdGoal::Walking) {
            float left = AgentRemainingDistance(a);
            bool crowded = left <= a->stoppingDistance() + kCrowdedArrivalRadii * a->radius() &&
                           (crowd.BlockedSeconds(id) >= kCrowdedArrivalSeconds || crowd.CrowdedGoal(id));
            if (left <= a->stoppingDistance() + kArriveEpsilon || crowded) {
                // hasPath_ stays true, so reachedDestination() holds from here on, and a rebuild
                // does not send the agent walking again.
                a->arrived_ = true;
                crowd.ClearTarget(id);
                // Held up short of it: where it stands is as far as it gets, so nothing is left to walk.
                if (crowded) a->destination_ = {p.x, p.y, a->destination_.z};
            }
        }
    }
}

// ---- obstacles -----------------------------------------------------------------------------

void NavMeshService::AddObstacle(NavMeshObstacle* o) {
    // No hole is cut here; a carving obstacle is picked up by the next CheckCarving, and a removed
    // one is missed there and has its hole closed.
    if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end()) obstacles_.push_back(o);
}

void NavMeshService::RemoveObstacle(NavMeshObstacle* o) { std::erase(obstacles_, o); }

}  // namespace pomelu
