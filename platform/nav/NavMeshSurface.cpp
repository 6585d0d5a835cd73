/*
 * Turns a scene component's floor rectangles, agent radius and cell size into build settings and
 * hands them to the engine's NavMeshService, which holds the mesh. Changing a value here leaves
 * the current mesh alone until BuildNavMesh runs again; Start calls it once if buildOnStart_ is
 * set.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/nav/NavMeshService.h"

namespace pomelu {

void NavMeshSurface::SetWalkableRects(std::vector<Rect> rects) {
    walkableRects_.clear();
    for (auto& r : rects) AddWalkableRect(r);
}

void NavMeshSurface::AddWalkableRect(Rect r) {
    walkableRects_.insert(walkableRects_.end(), {r.x, r.y, r.w, r.h});
}

NavBuildSettings NavMeshSurface::BuildSettings() const {
    NavBuildSettings s;
    // The i + 3 bound skips an incomplete last group: 10 floats give two rectangles and the last
    // two are ignored.
    for (size_t i = 0; i + 3 < walkableRects_.size(); i += 4)
        s.walkable.push_back(NavArea::FromRect({walkableRects_[i], walkableRects_[i + 1], walkableRects_[i + 2], walkableRects_[i + 3]}));
    s.agentRadius = agentRadius_;
    s.cellSize = cellSize_;
    return s;
}

bool NavMeshSurface::BuildNavMesh() { return engine().Service<NavMeshService>().BuildNavMesh(BuildSettings()); }

// The flag lives in the service, so surfaces of one engine share it.
bool NavMeshSurface::logEnabled() const { return engine().Service<NavMeshService>().logEnabled(); }

void NavMeshSurface::SetLogEnabled(bool on) { engine().Service<NavMeshService>().SetLogEnabled(on); }

void NavMeshSurface::Fields(FieldVisitor& v) {
    v("walkableRects", walkableRects_);
    v("agentRadius", agentRadius_);
    v("cellSize", cellSize_);
    v("buildOnStart", buildOnStart_);
}

void NavMeshSurface::Start() {
    if (buildOnStart_) BuildNavMesh();
}

}  // namespace pomelu
