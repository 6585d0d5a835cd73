#include "platform/nav/RoomCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/MeshPoint.h"

namespace pomelu {

namespace {

constexpr int kMaxPath = 256;
constexpr int kSearchNodes = 4096;
// Path searches a frame at most; the rest wait (their agents report a pending path).
constexpr int kPathsPerFrame = 32;
constexpr int kCollisionPasses = 4;
// The path is straightened towards the next corners once every so many frames per agent.
constexpr int kStraightenEvery = 4;
// Path corners are found again every so many frames, and every frame once the first is this close
// (in seconds of walking).
constexpr int kCornersEvery = 3;
constexpr float kCornerNearSeconds = 0.1f;
// How long a walker keeps sampling its velocity after a neighbour was last in its way.
constexpr float kAvoidHoldSeconds = 0.5f;

Vec2 Unit(Vec2 v) {
    float l = v.Length();
    return l > 1e-6f ? v * (1.0f / l) : Vec2{};
}

}  // namespace

RoomCrowd::RoomCrowd() = default;

RoomCrowd::~RoomCrowd() { dtFreeNavMeshQuery(query_); }

bool RoomCrowd::Init(const dtNavMesh* mesh, int expected) {
    dtFreeNavMeshQuery(query_);
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh, kSearchNodes))) return false;
    // Seven directions on three rings around the wanted velocity, refined three times around the best
    // sample; samples are weighed against the wanted and the current velocity and the time to a hit.
    avoidance_.velBias = 0.5f;
    avoidance_.weightDesVel = 2.0f;
    avoidance_.weightCurVel = 0.75f;
    avoidance_.weightSide = 0.75f;
    avoidance_.weightToi = 2.5f;
    avoidance_.horizTime = 2.5f;
    avoidance_.gridSize = 33;
    avoidance_.adaptiveDivs = 7;
    avoidance_.adaptiveRings = 3;
    avoidance_.adaptiveDepth = 3;
    size_t n = static_cast<size_t>(std::max(expected, 1));
    for (auto* v : {&pos_, &vel_, &dvel_, &nvel_, &goalPoint_, &boundaryAt_, &push_}) v->reserve(n);
    corners_.reserve(n * kMaxCorners);
    neighbours_.reserve(n * kMaxNeighbours);
    return true;
}

// ---- agents --------------------------------------------------------------------------------

int RoomCrowd::Add(Vec2 at, dtPolyRef ref, const CrowdAgentParams& params) {
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(used_.size());
        used_.push_back(0);
        params_.push_back({});
        for (auto* v : {&pos_, &vel_, &dvel_, &nvel_, &goalPoint_, &boundaryAt_, &push_}) v->push_back({});
        goalRef_.push_back(0);
        goal_.push_back(CrowdGoal::None);
        corners_.resize(corners_.size() + kMaxCorners);
        ncorners_.push_back(0);
        cornersAge_.push_back(0);
        cornersEnd_.push_back(0);
        neighbours_.resize(neighbours_.size() + kMaxNeighbours);
        nneighbours_.push_back(0);
        blocked_.push_back(0);
        closest_.push_back(INFINITY);
        avoiding_.push_back(0);
        cellOf_.push_back(-1);
        corridors_.emplace_back();
        boundaries_.emplace_back();
        if (!corridors_.back().init(kMaxPath)) return -1;
    }
    used_[id] = 1;
    ++live_;
    params_[id] = params;
    pos_[id] = at;
    vel_[id] = dvel_[id] = nvel_[id] = {};
    goal_[id] = CrowdGoal::None;
    goalRef_[id] = 0;
    ncorners_[id] = cornersEnd_[id] = nneighbours_[id] = 0;
    blocked_[id] = avoiding_[id] = 0;
    closest_[id] = INFINITY;
    boundaryAt_[id] = {NAN, NAN};
    boundaries_[id].reset();
    MeshPoint p = ToMesh(at);
    corridors_[id].reset(ref, p.v);
    return id;
}

void RoomCrowd::Remove(int id) {
    if (!Valid(id)) return;
    used_[id] = 0;
    --live_;
    free_.push_back(id);
}

void RoomCrowd::SetParams(int id, const CrowdAgentParams& params) {
    if (Valid(id)) params_[id] = params;
}

void RoomCrowd::SetTarget(int id, dtPolyRef ref, Vec2 goal) {
    if (!Valid(id)) return;
    goal_[id] = CrowdGoal::Planning;
    goalRef_[id] = ref;
    goalPoint_[id] = goal;
    blocked_[id] = 0;
    closest_[id] = INFINITY;
}

void RoomCrowd::ClearTarget(int id) {
    if (!Valid(id)) return;
    goal_[id] = CrowdGoal::None;
    ncorners_[id] = cornersEnd_[id] = 0;
    dvel_[id] = {};
    blocked_[id] = 0;
    dtPathCorridor& c = corridors_[id];
    MeshPoint p = ToMesh(pos_[id]);
    c.reset(c.getFirstPoly(), p.v);
}

// ---- per frame -----------------------------------------------------------------------------

void RoomCrowd::Update(float dt) {
    if (!query_ || !(dt > 0)) return;
    const int n = static_cast<int>(used_.size());
    PlanPaths();
    BuildGrid();
    for (int i = 0; i < n; ++i)
        if (used_[i]) FindNeighbours(i);
    for (int i = 0; i < n; ++i)
        if (used_[i]) UpdateCorners(i);
    for (int i = 0; i < n; ++i)
        if (used_[i]) Steer(i);
    if (!sampled_)
        for (int i = 0; i < n; ++i)
            if (used_[i]) Separate(i);
    for (int i = 0; i < n; ++i)
        if (used_[i]) Avoid(i, dt);
    for (int i = 0; i < n; ++i)
        if (used_[i]) Integrate(i, dt);
    // Twice: the mesh edge can push back into a neighbour an agent that the first round moved off it.
    for (int round = 0; round < 2; ++round) {
        Collide();
        for (int i = 0; i < n; ++i)
            if (used_[i]) KeepOnMesh(i);
    }
    for (int i = 0; i < n; ++i)
        if (used_[i]) UpdateBlocked(i, dt);
    ++frame_;
}

void RoomCrowd::PlanPaths() {
    int planned = 0;
    for (int i = 0; i < static_cast<int>(used_.size()) && planned < kPathsPerFrame; ++i)
        if (used_[i] && goal_[i] == CrowdGoal::Planning) {
            PlanPath(i);
            ++planned;
        }
}

void RoomCrowd::PlanPath(int i) {
    dtPathCorridor& c = corridors_[i];
    dtPolyRef path[kMaxPath];
    int npath = 0;
    MeshPoint from = ToMesh(pos_[i]);
    MeshPoint to = ToMesh(goalPoint_[i]);
    if (dtStatusFailed(query_->findPath(c.getFirstPoly(), goalRef_[i], from.v, to.v, &filter_, path, &npath, kMaxPath)) ||
        npath == 0) {
        goal_[i] = CrowdGoal::Failed;
        return;
    }
    // Out of reach (or too far for one search): walk to the nearest point of the last polygon.
    if (path[npath - 1] != goalRef_[i]) query_->closestPointOnPoly(path[npath - 1], to.v, to.v, nullptr);
    c.setCorridor(to.v, path, npath);
    goal_[i] = CrowdGoal::Walking;
    ncorners_[i] = cornersEnd_[i] = 0;
}

void RoomCrowd::BuildGrid() {
    const int n = static_cast<int>(used_.size());
    float range = 0;
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (int i = 0; i < n; ++i) {
        if (!used_[i]) continue;
        range = std::max(range, Range(i));
        lo = {std::min(lo.x, pos_[i].x), std::min(lo.y, pos_[i].y)};
        hi = {std::max(hi.x, pos_[i].x), std::max(hi.y, pos_[i].y)};
    }
    gridW_ = gridH_ = 0;
    if (live_ == 0) return;
    // Cells as wide as the largest query, so a query reads at most 3 x 3 of them; coarser when the
    // agents are spread so far that the table would be much larger than the crowd.
    cell_ = std::max(range, 0.01f);
    const long long maxCells = 4LL * live_ + 4096;
    while ((static_cast<long long>((hi.x - lo.x) / cell_) + 1) * (static_cast<long long>((hi.y - lo.y) / cell_) + 1) > maxCells)
        cell_ *= 2;
    gridMin_ = lo;
    gridW_ = static_cast<int>((hi.x - lo.x) / cell_) + 1;
    gridH_ = static_cast<int>((hi.y - lo.y) / cell_) + 1;
    cellStart_.assign(static_cast<size_t>(gridW_) * gridH_ + 1, 0);
    for (int i = 0; i < n; ++i) {
        if (!used_[i]) continue;
        int cx = std::min(static_cast<int>((pos_[i].x - lo.x) / cell_), gridW_ - 1);
        int cy = std::min(static_cast<int>((pos_[i].y - lo.y) / cell_), gridH_ - 1);
        cellOf_[i] = cy * gridW_ + cx;
        ++cellStart_[cellOf_[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellAgents_.resize(static_cast<size_t>(live_));
    std::vector<int>& fill = cellFill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < n; ++i)
        if (used_[i]) cellAgents_[fill[cellOf_[i]]++] = i;
}

void RoomCrowd::FindNeighbours(int i) {
    const Vec2 p = pos_[i];
    const float range = Range(i);
    const float range2 = range * range;
    int* out = &neighbours_[static_cast<size_t>(i) * kMaxNeighbours];
    float dist[kMaxNeighbours];
    int count = 0;
    int x0 = std::max(static_cast<int>((p.x - range - gridMin_.x) / cell_), 0);
    int y0 = std::max(static_cast<int>((p.y - range - gridMin_.y) / cell_), 0);
    int x1 = std::min(static_cast<int>((p.x + range - gridMin_.x) / cell_), gridW_ - 1);
    int y1 = std::min(static_cast<int>((p.y + range - gridMin_.y) / cell_), gridH_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int c = y * gridW_ + x;
            for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                int j = cellAgents_[k];
                if (j == i) continue;
                float d = (pos_[j] - p).SqrLength();
                if (d >= range2) continue;
                // Insert by distance; ties keep the grid's order.
                int at = count;
                while (at > 0 && dist[at - 1] > d) --at;
                if (at >= kMaxNeighbours) continue;
                int last = std::min(count, kMaxNeighbours - 1);
                for (int m = last; m > at; --m) {
                    dist[m] = dist[m - 1];
                    out[m] = out[m - 1];
                }
                dist[at] = d;
                out[at] = j;
                count = std::min(count + 1, kMaxNeighbours);
            }
        }
    nneighbours_[i] = static_cast<unsigned char>(count);
}

void RoomCrowd::UpdateCorners(int i) {
    if (goal_[i] != CrowdGoal::Walking) return;
    // The corners found a frame or two ago still lead the way until the agent comes close to the first.
    if (ncorners_[i] > 0 && cornersAge_[i] + 1 < kCornersEvery) {
        const float near = params_[i].maxSpeed * kCornerNearSeconds;
        if ((corners_[static_cast<size_t>(i) * kMaxCorners] - pos_[i]).SqrLength() > near * near) {
            ++cornersAge_[i];
            return;
        }
    }
    cornersAge_[i] = 0;
    dtPathCorridor& c = corridors_[i];
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = c.findCorners(verts, flags, refs, kMaxCorners, query_, &filter_);
    Vec2* out = &corners_[static_cast<size_t>(i) * kMaxCorners];
    for (int k = 0; k < n; ++k) out[k] = FromMesh(&verts[k * 3]);
    ncorners_[i] = static_cast<unsigned char>(n);
    cornersEnd_[i] = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
    // Now and then look past the next corner for a straighter way (the corridor gets shorter); a path
    // whose next corner is its end is straight already.
    if (n > 0 && !(n == 1 && cornersEnd_[i]) && (frame_ + static_cast<unsigned>(i)) % kStraightenEvery == 0) {
        const float* next = &verts[std::min(1, n - 1) * 3];
        c.optimizePathVisibility(next, params_[i].radius * 30.0f, query_, &filter_);
    }
}

void RoomCrowd::Steer(int i) {
    const int n = ncorners_[i];
    if (goal_[i] != CrowdGoal::Walking || n == 0) {
        dvel_[i] = {};
        return;
    }
    const Vec2 p = pos_[i];
    const Vec2* corner = &corners_[static_cast<size_t>(i) * kMaxCorners];
    Vec2 toFirst = corner[0] - p;
    Vec2 dir = toFirst;
    // Before a turn, swing a little wide, so the agent comes out of it already heading along the next leg.
    if (n > 1) dir = toFirst - Unit(corner[1] - p) * (toFirst.Length() * 0.5f);
    dir = Unit(dir);
    float speed = params_[i].maxSpeed;
    if (cornersEnd_[i]) {
        // Slow down in time to stop at the end: no faster than braking at full deceleration allows,
        // and easing in over the last two radii.
        const float slowFrom = params_[i].radius * 2.0f;
        float left = (corner[n - 1] - p).Length();
        speed = std::min(speed, std::sqrt(2.0f * params_[i].maxAcceleration * left) * 0.8f);
        if (left < slowFrom) speed = std::min(speed, params_[i].maxSpeed * left / slowFrom);
    }
    dvel_[i] = dir * speed;
}

// Large crowds: walkers ease away from close neighbours and, meeting one ahead, keep to their right,
// so two walkers head-on pass each other instead of pushing.
void RoomCrowd::Separate(int i) {
    if (goal_[i] != CrowdGoal::Walking) return;
    const Vec2 p = pos_[i];
    const Vec2 fwd = Unit(dvel_[i]);
    const Vec2 right{fwd.y, -fwd.x};
    const int* nb = &neighbours_[static_cast<size_t>(i) * kMaxNeighbours];
    Vec2 push{};
    for (int k = 0; k < nneighbours_[i]; ++k) {
        const int j = nb[k];
        Vec2 away = p - pos_[j];
        float reach = (params_[i].radius + params_[j].radius) * 2.0f;
        float d = away.Length();
        if (d >= reach || d < 1e-4f) continue;
        float w = 1.0f - d / reach;
        push += away * (w / d);
        if (Vec2::Dot(away, fwd) < 0) push += right * (w * 0.5f);
    }
    Vec2 v = dvel_[i] + push * params_[i].maxSpeed;
    float len = v.Length();
    dvel_[i] = len > params_[i].maxSpeed ? v * (params_[i].maxSpeed / len) : v;
}

// Whether walking on at the wanted velocity would touch a neighbour within the avoidance horizon.
bool RoomCrowd::Threatened(int i) const {
    const int* nb = &neighbours_[static_cast<size_t>(i) * kMaxNeighbours];
    for (int k = 0; k < nneighbours_[i]; ++k) {
        const int j = nb[k];
        const Vec2 s = pos_[j] - pos_[i];
        const Vec2 v = dvel_[i] - vel_[j];
        const float reach = params_[i].radius + params_[j].radius;
        const float c = s.SqrLength() - reach * reach;
        if (c <= 0) return true;  // already touching
        const float a = v.SqrLength(), b = Vec2::Dot(v, s);
        if (b <= 0 || a < 1e-8f) continue;  // not closing in
        const float disc = b * b - a * c;
        if (disc < 0) continue;  // passes clear
        if ((b - std::sqrt(disc)) / a <= avoidance_.horizTime) return true;
    }
    return false;
}

void RoomCrowd::Avoid(int i, float dt) {
    // Standing agents do not plan (they are only pushed); walkers sample only when the wanted velocity
    // would run into a neighbour soon: with nothing in the way the samples could only wobble around it.
    // Once they have started they go on for a moment, or a walker would swerve, find the way clear,
    // turn back into the neighbour's path and swerve again.
    bool walking = goal_[i] == CrowdGoal::Walking && sampled_;
    if (walking && Threatened(i)) avoiding_[i] = kAvoidHoldSeconds;
    else avoiding_[i] = std::max(0.0f, avoiding_[i] - dt);
    if (!walking || avoiding_[i] <= 0) {
        nvel_[i] = dvel_[i];
        return;
    }
    const Vec2 p = pos_[i];
    const float range = Range(i);
    sampler_.reset();
    const int* nb = &neighbours_[static_cast<size_t>(i) * kMaxNeighbours];
    for (int k = 0; k < nneighbours_[i]; ++k) {
        const int j = nb[k];
        MeshPoint q = ToMesh(pos_[j]), v = ToMesh(vel_[j]), dv = ToMesh(dvel_[j]);
        sampler_.addCircle(q.v, params_[j].radius, v.v, dv.v);
    }
    MeshPoint at = ToMesh(p);
    dtLocalBoundary& walls = boundaries_[i];
    if (!(Vec2::Distance(p, boundaryAt_[i]) <= range * 0.25f)) {
        walls.update(corridors_[i].getFirstPoly(), at.v, range, query_, &filter_);
        boundaryAt_[i] = p;
    }
    for (int k = 0; k < walls.getSegmentCount(); ++k) {
        const float* s = walls.getSegment(k);
        if (dtTriArea2D(at.v, s, s + 3) < 0.0f) continue;  // its back faces the agent
        sampler_.addSegment(s, s + 3);
    }
    MeshPoint vel = ToMesh(vel_[i]), want = ToMesh(dvel_[i]);
    float chosen[3];
    sampler_.sampleVelocityAdaptive(at.v, params_[i].radius, params_[i].maxSpeed, vel.v, want.v, chosen, &avoidance_);
    // A quarter of the new choice, the rest of the last: consecutive samples may fall either side of a
    // neighbour, and the pet would wobble between them.
    nvel_[i] = FromMesh(chosen) * 0.25f + nvel_[i] * 0.75f;
}

void RoomCrowd::Integrate(int i, float dt) {
    Vec2 dv = nvel_[i] - vel_[i];
    const float most = params_[i].maxAcceleration * dt;
    float len = dv.Length();
    if (len > most) dv = dv * (most / len);
    vel_[i] += dv;
    if (vel_[i].SqrLength() > 1e-8f) pos_[i] += vel_[i] * dt;
    else vel_[i] = {};
}

// Overlapping agents are pushed apart, each by half the overlap (averaged over its contacts), in a few
// passes so that chains of contacts settle too.
void RoomCrowd::Collide() {
    const int n = static_cast<int>(used_.size());
    for (int pass = 0; pass < kCollisionPasses; ++pass) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            push_[i] = {};
            if (!used_[i]) continue;
            const int* nb = &neighbours_[static_cast<size_t>(i) * kMaxNeighbours];
            int contacts = 0;
            for (int k = 0; k < nneighbours_[i]; ++k) {
                const int j = nb[k];
                Vec2 away = pos_[i] - pos_[j];
                float reach = params_[i].radius + params_[j].radius;
                float d2 = away.SqrLength();
                if (d2 >= reach * reach) continue;
                float d = std::sqrt(d2);
                // On top of each other: part along a fixed axis, the lower id one way.
                Vec2 dir = d > 1e-4f ? away * (1.0f / d) : Vec2{0, i < j ? 1.0f : -1.0f};
                push_[i] += dir * ((reach - d) * 0.5f);
                ++contacts;
            }
            if (contacts > 1) push_[i] = push_[i] * (1.0f / static_cast<float>(contacts));
            any |= contacts > 0;
        }
        if (!any) return;
        for (int i = 0; i < n; ++i)
            if (used_[i]) pos_[i] += push_[i];
    }
}

void RoomCrowd::KeepOnMesh(int i) {
    dtPathCorridor& c = corridors_[i];
    const Vec2 was = FromMesh(c.getPos());
    if ((pos_[i] - was).SqrLength() < 1e-12f) return;
    MeshPoint to = ToMesh(pos_[i]);
    c.movePosition(to.v, query_, &filter_);
    pos_[i] = FromMesh(c.getPos());
}

bool RoomCrowd::CrowdedGoal(int id) const {
    const Vec2 end = FromMesh(corridors_[id].getTarget());
    const int* nb = &neighbours_[static_cast<size_t>(id) * kMaxNeighbours];
    for (int k = 0; k < nneighbours_[id]; ++k) {
        const int j = nb[k];
        if (!used_[j] || goal_[j] != CrowdGoal::None) continue;  // (the list is from the last update)
        float reach = params_[id].radius + params_[j].radius + 0.05f;
        if ((pos_[j] - pos_[id]).SqrLength() <= reach * reach || (pos_[j] - end).SqrLength() <= reach * reach) return true;
    }
    return false;
}

// Held up: walking, but not a centimetre closer to the end of the path for a while (standing, or
// shuffling round others).
void RoomCrowd::UpdateBlocked(int i, float dt) {
    if (goal_[i] != CrowdGoal::Walking) {
        blocked_[i] = 0;
        closest_[i] = INFINITY;
        return;
    }
    float d = Vec2::Distance(pos_[i], FromMesh(corridors_[i].getTarget()));
    if (d < closest_[i] - 0.01f) {
        closest_[i] = d;
        blocked_[i] = 0;
    } else {
        blocked_[i] += dt;
    }
}

}  // namespace pomelu
