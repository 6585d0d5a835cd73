#pragma once
// Keeps the walkable mesh in step with the furniture: coalesces bake requests, gives every solid
// piece a carving obstacle sized from its visible bounds, rebuilds, and makes agents re-plan.
#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class NavMeshAgent;
class NavMeshSurface;

class DynamicNavMeshManager : public Component {
public:
    POMELU_COMPONENT(DynamicNavMeshManager)
    POMELU_SERVICE(RegisteredOnly, DestroyNewcomer)

    // Settings.
    Ref<GameObject> navMeshSurface;  // object carrying the NavMeshSurface; found when auto-find is on
    bool autoFindNavMeshSurface = true;
    float bakeDelay = 1.0f;
    bool enableDebugLogs = true;
    bool hideNavMeshLogs = true;

    // The registered manager, or none.
    static DynamicNavMeshManager* Instance();

    // Starts a build after bakeDelay (merged while a build runs).
    void RequestNavMeshBake();
    void RequestNavMeshBakeForFurnitureMove();
    // Starts a build now (skipped while one runs).
    void BakeNavMeshImmediate();
    // Looks the surface up again (auto-find only).
    void RefreshNavMeshSurface();
    bool IsBaking() const { return isBaking_; }
    bool IsNavMeshUpdateNeeded() const { return !isBaking_; }
    int buildsCompleted() const { return buildsCompleted_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    NavMeshSurface* Surface() const;
    Coroutine DelayedBake();
    Coroutine Bake();
    void DebugLog(const std::string& message) const;

    bool isBaking_ = false;
    bool pendingBake_ = false;
    int buildsCompleted_ = 0;
};

// Agent operations that do nothing on agents that are missing, inactive, disabled or off the mesh.
struct NavMeshAgentHelper {
    static bool IsValid(NavMeshAgent* agent);
    static bool SafeResetPath(NavMeshAgent* agent);
    static bool SafeSetDestination(NavMeshAgent* agent, Vec3 destination);
};

// The box a piece is seen in: its renderer, else its children's renderers, else its collider, else a
// zero-size box at its position.
Rect FurnitureBounds(GameObject& obj);

}  // namespace pomelu
