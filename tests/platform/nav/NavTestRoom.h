#pragma once
// A 10 x 6 room centred on the origin, with its walkable mesh, for the navigation tests.
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshService.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

struct NavRoom {
    TestWorld w;
    NavMeshService& nav = w.engine().Service<NavMeshService>();

    static NavBuildSettings Room() {
        NavBuildSettings s;
        s.walkable.push_back(NavArea::FromRect({-5, -3, 10, 6}));
        return s;
    }
    bool Build() { return nav.BuildNavMesh(Room()); }

    NavMeshAgent* Agent(const char* name, Vec2 at) {
        auto* g = w.Create(name);
        g->transform().SetPosition({at.x, at.y, 0});
        return g->AddComponent<NavMeshAgent>();
    }
    NavMeshObstacle* Obstacle(Vec2 at, Vec2 size, bool carve = true) {
        auto* g = w.Create("Obstacle");
        g->transform().SetPosition({at.x, at.y, 0});
        auto* o = g->AddComponent<NavMeshObstacle>();
        o->SetSize({size.x, size.y, 1});
        o->SetCarving(carve);
        return o;
    }
    static Vec2 Pos(const NavMeshAgent* a) { return a->gameObject()->transform().position().xy(); }

    // Steps frames until `done` holds or `maxFrames` ran; returns the frames used (maxFrames + 1 if never).
    template <class F> int StepUntil(F done, int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 1; i <= maxFrames; ++i) {
            w.Step(dt);
            if (done()) return i;
        }
        return maxFrames + 1;
    }
};

}  // namespace pomelu::test
