#pragma once
// The room's walkable-mesh builder as a scene component: floor rectangles and agent size as
// settings; BuildNavMesh() builds the engine's mesh from them and the carving obstacles.
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavBuildSettings.h"

namespace pomelu {

class NavMeshSurface : public Component {
public:
    POMELU_COMPONENT(NavMeshSurface)

    // Floor rectangles in room x/y, flattened as x, y, w, h per rectangle.
    const std::vector<float>& walkableRects() const { return walkableRects_; }
    void SetWalkableRects(std::vector<Rect> rects);
    void AddWalkableRect(Rect r);
    float agentRadius() const { return agentRadius_; }
    void SetAgentRadius(float r) { agentRadius_ = r; }
    float cellSize() const { return cellSize_; }
    void SetCellSize(float c) { cellSize_ = c; }
    // Build automatically when the component starts.
    bool buildOnStart() const { return buildOnStart_; }
    void SetBuildOnStart(bool b) { buildOnStart_ = b; }

    // The settings this surface builds with.
    NavBuildSettings BuildSettings() const;
    // Builds the mesh now; false (and an error log) when it fails.
    bool BuildNavMesh();
    // The builder's information lines (see NavMeshService::SetLogEnabled).
    bool logEnabled() const;
    void SetLogEnabled(bool on);

    void Fields(FieldVisitor& v) override;
    void Start() override;

private:
    std::vector<float> walkableRects_;
    float agentRadius_ = 0.3f;
    float cellSize_ = 0.05f;
    bool buildOnStart_ = false;
};

}  // namespace pomelu
