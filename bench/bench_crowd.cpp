// How well the room's crowd walks, against the navigation library's own crowd (dtCrowd) on the same
// seeded rooms and the same targets: 4 pets in the game's room, 100 in a crowded one and 1,000 on a
// 200 x 120 floor, with bowls, beds and toys carved out of the floor. Every pet walks to a target (a
// bowl's front, shared with others, or a free point), rests a second on arrival and gets the next one.
// Both crowds are driven by the same rule of arrival: within 0.12 of the target, or within four radii
// of it and no closer for 0.5 s (others stand there).
//
// Counters per case: overlap_max (largest overlap of two pets, share of their radii summed),
// overlaps_over_10 (pairs and frames past 10 %), in_furniture (pet frames with the centre inside a piece),
// furniture_reach (deepest a pet's body reached into a piece, share of its radius), arrived
// (share of the targets given that were reached), arrive_s (median time to arrive), stuck (times a pet
// with a target stood still for more than 2 s), reversals (frames in which a walking pet's turn flipped
// side, per pet and minute), deterministic (1 when a second run gave the same positions), step_us (the
// crowd's own update).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/RoomCrowd.h"

namespace {

using namespace pomelu;

constexpr float kDt = 1.0f / 60;
constexpr float kRadius = 0.25f, kSpeed = 1.5f, kAccel = 8.0f;
constexpr float kArrive = 0.12f;
constexpr int kFrames = 60 * 40;

struct Rng {
    uint32_t state;
    float operator()(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Room {
    Rect floor;
    std::vector<Rect> pieces;  // bowls, beds, toys
    std::vector<Vec2> bowlFronts;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    ~Room() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    bool Nearest(Vec2 p, dtPolyRef& ref, Vec2& out) const {
        float c[3] = {p.x, 0, p.y}, ext[3] = {2, 2, 2}, n[3];
        if (dtStatusFailed(query->findNearestPoly(c, ext, &filter, &ref, n)) || !ref) return false;
        out = {n[0], n[2]};
        return true;
    }
    bool Reachable(dtPolyRef from, Vec2 a, dtPolyRef to, Vec2 b) const {
        dtPolyRef path[256];
        int n = 0;
        float s[3] = {a.x, 0, a.y}, e[3] = {b.x, 0, b.y};
        return dtStatusSucceed(query->findPath(from, to, s, e, &filter, path, &n, 256)) && n > 0 && path[n - 1] == to;
    }
};

std::unique_ptr<Room> MakeRoom(int pets) {
    auto room = std::make_unique<Room>();
    Rect f = pets <= 4 ? Rect{-5, -3, 10, 6} : pets <= 100 ? Rect{-20, -12, 40, 24} : Rect{-100, -60, 200, 120};
    room->floor = f;
    int bowls = pets <= 4 ? 2 : pets / 10, beds = pets <= 4 ? 1 : pets / 20, toys = pets <= 4 ? 2 : pets / 10;
    for (int i = 0; i < bowls; ++i) {
        float x = f.x + 0.8f + (f.w - 1.6f) * static_cast<float>(i) / static_cast<float>(std::max(1, bowls - 1));
        room->pieces.push_back({x - 0.25f, f.y + 0.55f, 0.5f, 0.5f});
        room->bowlFronts.push_back({x, f.y + 1.4f});
    }
    for (int i = 0; i < beds; ++i) {
        float x = f.x + 1 + (f.w - 2) * static_cast<float>(i) / static_cast<float>(std::max(1, beds - 1));
        room->pieces.push_back({x - 0.75f, f.y + f.h - 1.3f, 1.5f, 1.0f});
    }
    Rng rng{static_cast<uint32_t>(pets)};
    for (int i = 0; i < toys; ++i) room->pieces.push_back({rng(f.x + 2, f.x + f.w - 2), rng(f.y + 2.5f, f.y + f.h - 2.5f), 0.4f, 0.4f});
    NavBuildSettings s;
    s.walkable.push_back(NavArea::FromRect(f));
    std::vector<std::vector<Vec2>> holes;
    for (Rect r : room->pieces) holes.push_back(NavArea::FromRect(r).polygon);
    NavBuildResult built = BuildDetourMesh(s, holes);
    room->mesh = built.mesh;
    if (!room->mesh || dtStatusFailed(room->query->init(room->mesh, 4096))) return nullptr;
    return room;
}

// The two crowds behind one face.
struct Ours {
    RoomCrowd crowd;
    bool Init(Room& room, int pets) {
        if (!crowd.Init(room.mesh, pets)) return false;
        crowd.SetSampledAvoidance(pets <= 64);
        return true;
    }
    int Add(Vec2 p, dtPolyRef ref) { return crowd.Add(p, ref, {kRadius, kSpeed, kAccel}); }
    void Target(int id, dtPolyRef ref, Vec2 g) { crowd.SetTarget(id, ref, g); }
    void Clear(int id) { crowd.ClearTarget(id); }
    void Update() { crowd.Update(kDt); }
    Vec2 Pos(int id) const { return crowd.Position(id); }
    Vec2 Vel(int id) const { return crowd.Velocity(id); }
    bool Pending(int id) const { return crowd.Goal(id) == CrowdGoal::Planning; }
};

struct Library {
    dtCrowd* crowd = dtAllocCrowd();
    bool avoid = true;
    ~Library() { dtFreeCrowd(crowd); }
    bool Init(Room& room, int pets) {
        if (!crowd->init(pets, 1.0f, room.mesh)) return false;
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 3;
        p.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(0, &p);
        avoid = pets <= 64;
        return true;
    }
    int Add(Vec2 p, dtPolyRef) {
        dtCrowdAgentParams a{};
        a.radius = kRadius;
        a.height = 2;
        a.maxAcceleration = kAccel;
        a.maxSpeed = kSpeed;
        a.collisionQueryRange = kRadius * 12;
        a.pathOptimizationRange = kRadius * 30;
        a.separationWeight = 2;
        a.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (avoid) a.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        float at[3] = {p.x, 0, p.y};
        return crowd->addAgent(at, &a);
    }
    void Target(int id, dtPolyRef ref, Vec2 g) {
        float at[3] = {g.x, 0, g.y};
        crowd->requestMoveTarget(id, ref, at);
    }
    void Clear(int id) { crowd->resetMoveTarget(id); }
    void Update() { crowd->update(kDt, nullptr); }
    Vec2 Pos(int id) const { return {crowd->getAgent(id)->npos[0], crowd->getAgent(id)->npos[2]}; }
    Vec2 Vel(int id) const { return {crowd->getAgent(id)->vel[0], crowd->getAgent(id)->vel[2]}; }
    bool Pending(int id) const {
        auto s = crowd->getAgent(id)->targetState;
        return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }
};

struct Figures {
    double overlapMax = 0, overlapsOver10 = 0, inFurniture = 0, furnitureReach = 0, arrived = 0, arriveSeconds = 0, stuck = 0,
           reversals = 0, stepUs = 0;
    uint64_t trace = 1469598103934665603ull;  // hash of every position
};

float DistanceToRect(Vec2 p, Rect r) {
    float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
    float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::sqrt(dx * dx + dy * dy);
}

template <class Crowd> Figures Play(Room& room, int pets) {
    Figures fig;
    Crowd crowd;
    if (!crowd.Init(room, pets)) return fig;
    const Rect f = room.floor;
    Rng rng{static_cast<uint32_t>(pets * 7919 + 1)};
    struct Pet {
        int id;
        dtPolyRef ref = 0;
        Vec2 goal{};
        bool walking = false;
        int given = 0;          // frame the target was given
        float rest = 0, still = 0, blocked = 0, lastTurn = 0, closest = 0;
        bool stuckCounted = false;
        Vec2 lastVel{};
    };
    std::vector<Pet> all;
    for (int i = 0; i < pets; ++i) {
        float x = f.x + 1 + (static_cast<float>(i) * 1.7f - (f.w - 2) * static_cast<float>(static_cast<int>(static_cast<float>(i) * 1.7f / (f.w - 2))));
        float y = f.y + 1.5f + static_cast<float>((i * 7) % static_cast<int>(f.h - 3));
        dtPolyRef ref;
        Vec2 p;
        if (!room.Nearest({x, y}, ref, p)) continue;
        // Pets start apart: a spot too close to one placed before is left out.
        bool free = true;
        for (auto& other : all) free &= Vec2::Distance(crowd.Pos(other.id), p) >= 2 * kRadius;
        if (!free) continue;
        Pet pet{crowd.Add(p, ref)};
        pet.ref = ref;
        pet.rest = rng(0, 1);
        all.push_back(pet);
    }
    std::vector<double> times;
    int given = 0, reached = 0;
    auto giveTarget = [&](Pet& pet, int frame) {
        Vec2 from = crowd.Pos(pet.id);
        dtPolyRef fromRef;
        Vec2 snapped;
        if (!room.Nearest(from, fromRef, snapped)) return;
        for (int attempt = 0; attempt < 8; ++attempt) {
            Vec2 want = rng(0, 1) < 0.3f && !room.bowlFronts.empty()
                            ? room.bowlFronts[static_cast<size_t>(rng(0, static_cast<float>(room.bowlFronts.size()) - 0.01f))]
                            : Vec2{rng(f.x + 0.5f, f.x + f.w - 0.5f), rng(f.y + 0.5f, f.y + f.h - 0.5f)};
            if (pets > 4) want = from + (want - from) * std::min(1.0f, 12.0f / std::max(0.01f, Vec2::Distance(want, from)));
            dtPolyRef ref;
            Vec2 goal;
            if (!room.Nearest(want, ref, goal) || !room.Reachable(fromRef, snapped, ref, goal)) continue;
            pet.goal = goal;
            pet.walking = true;
            pet.given = frame;
            pet.still = pet.blocked = 0;
            pet.closest = INFINITY;
            pet.stuckCounted = false;
            crowd.Target(pet.id, ref, goal);
            ++given;
            return;
        }
    };
    std::vector<int> order(all.size());
    for (int frame = 0; frame < kFrames; ++frame) {
        for (auto& pet : all)
            if (!pet.walking && (pet.rest -= kDt) <= 0) giveTarget(pet, frame);
        auto started = std::chrono::steady_clock::now();
        crowd.Update();
        fig.stepUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
        for (auto& pet : all) {
            Vec2 p = crowd.Pos(pet.id), v = crowd.Vel(pet.id);
            uint32_t bits[2];
            std::memcpy(bits, &p, sizeof bits);
            fig.trace = (fig.trace ^ bits[0]) * 1099511628211ull;
            fig.trace = (fig.trace ^ bits[1]) * 1099511628211ull;
            for (Rect r : room.pieces) {
                float d = DistanceToRect(p, r);
                fig.inFurniture += d <= 0;
                fig.furnitureReach = std::max(fig.furnitureReach, static_cast<double>(1 - d / kRadius));
            }
            float speed = v.Length();
            // Turn direction frame to frame; a flip of side on a walking pet is a reversal.
            if (speed > 0.2f && pet.lastVel.Length() > 0.2f) {
                float turn = std::atan2(pet.lastVel.x * v.y - pet.lastVel.y * v.x, Vec2::Dot(pet.lastVel, v));
                if (std::fabs(turn) > 0.05f && std::fabs(pet.lastTurn) > 0.05f && (turn > 0) != (pet.lastTurn > 0)) fig.reversals += 1;
                pet.lastTurn = turn;
            } else {
                pet.lastTurn = 0;
            }
            pet.lastVel = v;
            if (!pet.walking) continue;
            bool pending = crowd.Pending(pet.id);
            pet.still = speed < 0.05f && !pending ? pet.still + kDt : 0;
            if (pet.still > 2.0f && !pet.stuckCounted) {
                fig.stuck += 1;
                pet.stuckCounted = true;
            }
            // Held up: no closer to the target by a centimetre for a while.
            float d = Vec2::Distance(p, pet.goal);
            if (d < pet.closest - 0.01f || pending) {
                pet.closest = std::min(d, pet.closest);
                pet.blocked = 0;
            } else {
                pet.blocked += kDt;
            }
            if (d <= kArrive || (pet.blocked >= 0.5f && d <= 0.1f + 4 * kRadius)) {
                ++reached;
                times.push_back((frame - pet.given) * kDt);
                pet.walking = false;
                pet.rest = 1.0f;
                crowd.Clear(pet.id);
            } else if ((frame - pet.given) * kDt > 30) {
                pet.walking = false;  // given up: counts as not arrived
                pet.rest = 0;
                crowd.Clear(pet.id);
            }
        }
        // Overlaps: pairs found by a sweep along x.
        for (size_t i = 0; i < all.size(); ++i) order[i] = static_cast<int>(i);
        std::vector<Vec2> at(all.size());
        for (size_t i = 0; i < all.size(); ++i) at[i] = crowd.Pos(all[i].id);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return at[a].x < at[b].x; });
        for (size_t a = 0; a < order.size(); ++a)
            for (size_t b = a + 1; b < order.size() && at[order[b]].x - at[order[a]].x < 2 * kRadius; ++b) {
                float d = Vec2::Distance(at[order[a]], at[order[b]]);
                double share = (2 * kRadius - d) / (2 * kRadius);
                fig.overlapMax = std::max(fig.overlapMax, share);
                fig.overlapsOver10 += share > 0.1;
            }
    }
    // Targets still open at the end that were given in the last 30 s are left out of the rate.
    int open = 0;
    for (auto& pet : all) open += pet.walking;
    fig.arrived = given - open > 0 ? static_cast<double>(reached) / (given - open) : 0;
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        fig.arriveSeconds = times[times.size() / 2];
    }
    fig.reversals /= std::max<size_t>(1, all.size()) * (kFrames * kDt / 60.0);
    fig.stepUs /= kFrames;
    return fig;
}

template <class Crowd> void BM_CrowdQuality(benchmark::State& state) {
    const int pets = static_cast<int>(state.range(0));
    auto room = MakeRoom(pets);
    if (!room) {
        state.SkipWithError("the room's mesh could not be built");
        return;
    }
    Figures fig, again;
    for (auto _ : state) {
        fig = Play<Crowd>(*room, pets);
        again = Play<Crowd>(*room, pets);
    }
    state.counters["pets"] = pets;
    state.counters["overlap_max"] = fig.overlapMax;
    state.counters["overlaps_over_10"] = fig.overlapsOver10;
    state.counters["in_furniture"] = fig.inFurniture;
    state.counters["furniture_reach"] = fig.furnitureReach;
    state.counters["arrived"] = fig.arrived;
    state.counters["arrive_s"] = fig.arriveSeconds;
    state.counters["stuck"] = fig.stuck;
    state.counters["reversals"] = fig.reversals;
    state.counters["deterministic"] = fig.trace == again.trace ? 1 : 0;
    state.counters["step_us"] = fig.stepUs;
}

// The walkable mesh of a floor with its furniture carved out: the game's room, and the 200 x 120 one
// of a thousand pets.
void BM_FloorBake(benchmark::State& state) {
    const int pets = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto room = MakeRoom(pets);
        if (!room) {
            state.SkipWithError("the room's mesh could not be built");
            return;
        }
        benchmark::DoNotOptimize(room->mesh);
    }
}
BENCHMARK(BM_FloorBake)->Arg(4)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CrowdQuality<Ours>)->Name("BM_CrowdQuality/ours")->Arg(4)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdQuality<Library>)->Name("BM_CrowdQuality/library")->Arg(4)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
