/*
 * Rebuilds the navigation mesh when asked, treating furniture with a solid collider as obstacles.
 * A request waits bakeDelay and then runs Bake, which prepares the obstacles, waits a frame,
 * builds, refits the obstacles and resets the agents' paths. isBaking_ keeps two bakes from
 * overlapping, and pendingBake_ remembers that a request arrived during one. The helper functions
 * at the end guard agent calls against agents that cannot take them.
 */
#include "pets/DynamicNavMeshManager.h"

#include <algorithm>
#include <exception>

#include "core/SharedInstance.h"
#include "furniture/ISpawnableFurniture.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

namespace {

constexpr const char* kPrefix = "[DynamicNavMeshManager] ";

// Tests the squared diagonal, so a box counts as empty when its diagonal is under 0.00001 units. A
// thin box with one real side does not.
bool IsZeroSize(Rect r) { return r.w * r.w + r.h * r.h < 1e-10f; }

// A piece without a collider, or whose collider is a trigger, does not block pets.
bool IsSolid(GameObject& obj) {
    auto* collider = obj.GetComponent<Collider2D>();
    return collider && !collider->isTrigger();
}

void ApplyObstacleSettings(NavMeshObstacle& o) {
    o.SetCarving(true);
    o.SetCarvingMoveThreshold(0.1f);
    o.SetCarvingTimeToStationary(0.5f);
}

void FitToBounds(NavMeshObstacle& o, GameObject& obj) {
    Rect b = FurnitureBounds(obj);
    if (IsZeroSize(b)) return;
    Vec3 p = obj.transform().position();
    Vec2 c = b.Center();
    o.SetSize({b.w, b.h, 1});
    // The obstacle's centre is relative to the object. A piece at (2, 3) with a box from (1, 3) to
    // (5, 5) has its centre at (3, 4), which gives an offset of (1, 1) and a size of 4 by 2.
    o.SetCenter({c.x - p.x, c.y - p.y, 0});
}

// Works on edges, since widths cannot be compared directly: {0, 0, 2, 1} and {1, -1, 3, 1} give
// {0, -1, 4, 2}.
Rect Enclose(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Before a build: true when the piece counts as an obstacle.
bool PrepareFurniture(GameObject& obj) {
    auto* obstacle = obj.GetComponent<NavMeshObstacle>();
    if (!IsSolid(obj)) {
        if (obstacle) Destroy(obstacle);
        return false;
    }
    // An obstacle that is already there keeps its box at this stage; it is refitted after a
    // successful build.
    if (obstacle) return true;
    obstacle = obj.AddComponent<NavMeshObstacle>();
    ApplyObstacleSettings(*obstacle);
    Rect b = FurnitureBounds(obj);
    // A piece with no measurable bounds still gets a unit box, because FitToBounds leaves the size
    // untouched in that case.
    if (IsZeroSize(b)) obstacle->SetSize({1, 1, 1});
    else FitToBounds(*obstacle, obj);
    return true;
}

// After a build: true when the piece keeps an obstacle.
bool ReconfigureFurniture(GameObject& obj) {
    auto* obstacle = obj.GetComponent<NavMeshObstacle>();
    bool solid = IsSolid(obj);
    if (solid && obstacle) {
        ApplyObstacleSettings(*obstacle);
        FitToBounds(*obstacle, obj);
        return true;
    }
    // A piece can lose its solid collider between preparation and this pass, so its obstacle is
    // removed here as well. No obstacle is added in this pass.
    if (!solid && obstacle) Destroy(obstacle);
    return false;
}

std::vector<GameObject*> FurnitureObjects(Engine& engine) {
    std::vector<GameObject*> out;
    for (auto* piece : engine.scenes().FindObjectsOfType<ISpawnableFurniture>())
        if (GameObject* obj = piece->SceneObject()) out.push_back(obj);
    return out;
}

}  // namespace

// The object's own sprite decides alone, even if child sprites reach further. Next come the child
// sprites together, then the collider, and last an empty box at the object's position, which
// callers recognise with IsZeroSize.
Rect FurnitureBounds(GameObject& obj) {
    if (auto* r = obj.GetComponent<SpriteRenderer>()) return r->bounds();
    std::vector<SpriteRenderer*> children;
    for (auto* child : obj.transform().children())
        for (auto* r : child->gameObject()->GetComponentsInChildren<SpriteRenderer>()) children.push_back(r);
    if (!children.empty()) {
        // The box grows from the first child's bounds; starting from an empty rectangle would
        // stretch it to the world origin.
        Rect box = children.front()->bounds();
        for (auto* r : children) box = Enclose(box, r->bounds());
        return box;
    }
    if (auto* c = obj.GetComponent<Collider2D>()) return c->bounds();
    Vec3 p = obj.transform().position();
    return {p.x, p.y, 0, 0};
}

DynamicNavMeshManager* DynamicNavMeshManager::Instance() { return ServiceOf<DynamicNavMeshManager>(); }

void DynamicNavMeshManager::Fields(FieldVisitor& v) {
    v("navMeshSurface", navMeshSurface);
    v("autoFindNavMeshSurface", autoFindNavMeshSurface);
    v("bakeDelay", bakeDelay);
    v("enableDebugLogs", enableDebugLogs);
    v("hideNavMeshLogs", hideNavMeshLogs);
}

void DynamicNavMeshManager::Awake() {
    if (!JoinServices(this)) return;
    if (autoFindNavMeshSurface && !Surface()) {
        RefreshNavMeshSurface();
        if (!Surface()) engine().log().Error(std::string(kPrefix) + "未找到NavMeshSurface组件");
    }
}

void DynamicNavMeshManager::OnDestroy() { LeaveServices(this); }

void DynamicNavMeshManager::DebugLog(const std::string& message) const {
    if (enableDebugLogs) engine().log().Info(kPrefix + message);
}

NavMeshSurface* DynamicNavMeshManager::Surface() const {
    GameObject* obj = navMeshSurface.get();
    return obj ? obj->GetComponent<NavMeshSurface>() : nullptr;
}

void DynamicNavMeshManager::RefreshNavMeshSurface() {
    if (!autoFindNavMeshSurface) return;
    auto* found = engine().scenes().FindObjectOfType<NavMeshSurface>();
    navMeshSurface = Ref<GameObject>(found ? found->gameObject() : nullptr);
    if (!found) engine().log().Warning(std::string(kPrefix) + "未找到NavMeshSurface");
}

void DynamicNavMeshManager::RequestNavMeshBake() {
    if (!Surface() && autoFindNavMeshSurface) RefreshNavMeshSurface();
    if (!Surface()) {
        engine().log().Error(std::string(kPrefix) + "NavMeshSurface未设置，无法烘焙导航网格");
        return;
    }
    // Any number of requests during a bake set the same flag and lead to one more bake after it.
    // The flag covers the bake itself, not the delay before it.
    if (isBaking_) {
        pendingBake_ = true;
        DebugLog("正在烘焙中，已记录待处理的烘焙请求");
        return;
    }
    StartCoroutine(DelayedBake());
}

void DynamicNavMeshManager::RequestNavMeshBakeForFurnitureMove() {
    DebugLog("家具移动触发导航网格重新烘焙");
    RequestNavMeshBake();
}

// Skips the delay and, unlike RequestNavMeshBake, neither searches for a surface nor records a
// pending bake when one is running.
void DynamicNavMeshManager::BakeNavMeshImmediate() {
    if (!Surface()) {
        engine().log().Error(std::string(kPrefix) + "NavMeshSurface未设置，无法烘焙导航网格");
        return;
    }
    if (isBaking_) {
        DebugLog("正在烘焙中，跳过立即烘焙");
        return;
    }
    StartCoroutine(Bake());
}

Coroutine DynamicNavMeshManager::DelayedBake() {
    co_await Seconds(bakeDelay);
    co_await Bake();
}

Coroutine DynamicNavMeshManager::Bake() {
    // Checked again because a bake may have started while DelayedBake was waiting.
    if (isBaking_) co_return;
    isBaking_ = true;
    DebugLog("开始烘焙导航网格");
    int obstacles = 0;
    for (auto* obj : FurnitureObjects(engine())) obstacles += PrepareFurniture(*obj) ? 1 : 0;
    co_await NextFrame();
    const std::string failed = std::string(kPrefix) + "烘焙导航网格失败: ";
    // The surface is looked up after the frame's wait, since its object may have been destroyed in
    // the meantime. The furniture is collected anew after the build for the same reason.
    if (NavMeshSurface* surface = Surface()) {
        bool previous = surface->logEnabled();
        if (hideNavMeshLogs) surface->SetLogEnabled(false);
        bool built = false;
        std::string why = "导航网格构建失败";
        // A false result and a standard exception both end in the error log below. Catching the
        // exception lets the log setting be restored and isBaking_ be cleared, without which later
        // requests would only be marked as pending.
        try {
            built = surface->BuildNavMesh();
        } catch (const std::exception& e) {  // the navigation library ran out of memory, say
            why = e.what();
        }
        surface->SetLogEnabled(previous);
        if (built) {
            ++buildsCompleted_;
            int kept = 0;
            for (auto* obj : FurnitureObjects(engine())) kept += ReconfigureFurniture(*obj) ? 1 : 0;
            DebugLog("导航网格烘焙完成，障碍物数量: " + std::to_string(kept));
            // Existing paths were computed on the old mesh, so agents drop them after a successful
            // build. After a failed build they keep them.
            for (auto* agent : engine().scenes().FindObjectsOfType<NavMeshAgent>())
                NavMeshAgentHelper::SafeResetPath(agent);
        } else {
            engine().log().Error(failed + why);
        }
    } else {
        engine().log().Error(failed + "NavMeshSurface已不存在");
    }
    (void)obstacles;
    // The flag is cleared before the pending request is served, whether or not the build
    // succeeded, so a failed bake does not swallow a request made during it.
    isBaking_ = false;
    if (pendingBake_) {
        pendingBake_ = false;
        StartCoroutine(DelayedBake());
    }
}

bool NavMeshAgentHelper::IsValid(NavMeshAgent* agent) {
    // The null test must come first, as the later tests use the agent.
    return agent && agent->gameObject()->activeInHierarchy() && agent->enabled() && agent->isOnNavMesh();
}

bool NavMeshAgentHelper::SafeResetPath(NavMeshAgent* agent) {
    if (!IsValid(agent)) return false;
    try {
        agent->ResetPath();
        return true;
    } catch (const std::exception& e) {
        Engine::Get().log().Warning(std::string("[NavMeshAgentHelper] 重置路径失败: ") + e.what());
        return false;
    }
}

// False covers an unusable agent, a destination the agent refuses and an exception, so callers
// need just one check.
bool NavMeshAgentHelper::SafeSetDestination(NavMeshAgent* agent, Vec3 destination) {
    if (!IsValid(agent)) return false;
    try {
        return agent->SetDestination(destination);
    } catch (const std::exception& e) {
        Engine::Get().log().Warning(std::string("[NavMeshAgentHelper] 设置目的地失败: ") + e.what());
        return false;
    }
}

}  // namespace pomelu
