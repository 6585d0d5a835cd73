#pragma once
// A 10 x 6 room with its walkable mesh, food bowls, a bed and pets that run authored trees, plus a way
// to run one task on a pet through a one-leaf tree.
#include <memory>

#include "behaviour/RegisterBehaviour.h"
#include "furniture/RegisterFurniture.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "furniture/BedController.h"
#include "furniture/FoodController.h"
#include "platform/bt/BehaviourTreeOwner.h"
#include "platform/bt/TreeLoader.h"
#include "platform/nav/NavMeshService.h"
#include "tests/pets/PetFixture.h"

namespace pomelu::test {

struct BehaviourRoom {
    TestWorld w;
    NavMeshService& nav = w.engine().Service<NavMeshService>();

    explicit BehaviourRoom(Rect floor = {-5, -3, 10, 6}, uint64_t seed = 1) : w(seed) {
        RegisterPlatformComponents(w.engine().Service<ComponentRegistry>());
        RegisterFurniture(w.engine());
        RegisterBehaviourTasks(w.engine());
        NavBuildSettings s;
        s.walkable.push_back(NavArea::FromRect(floor));
        nav.SetLogEnabled(false);
        nav.BuildNavMesh(s);
    }

    FoodController* Bowl(const std::string& name, Vec2 at, bool empty = false, bool inUse = false) {
        auto* g = w.Create(name);
        g->SetTag("Food");
        g->transform().SetPosition({at.x, at.y, 0});
        auto* f = g->AddComponent<FoodController>();
        f->SetIsEmpty(empty);
        f->SetIsUsing(inUse);
        return f;
    }
    BedController* Bed(Vec2 at, const std::string& name = "Bed") {
        auto* g = w.Create(name);
        g->SetTag("Bed");
        g->transform().SetPosition({at.x, at.y, 0});
        return g->AddComponent<BedController>();
    }
    // A pet at `at`; with a tree path it runs that tree.
    PetParts Pet(const std::string& name, Vec2 at, const char* tree = nullptr) {
        PetParts p = MakePet(w, name);
        p.pet->transform().SetPosition({at.x, at.y, 0});
        p.pet->GetComponent<NavMeshAgent>()->Warp({at.x, at.y, 0});
        if (tree) p.pet->AddComponent<BehaviourTreeOwner>()->tree = tree;
        return p;
    }
};

// One task run on `agent` as the only leaf of a tree; the task's parameters may be set before Run().
template <class T> struct OneTask {
    std::unique_ptr<bt::BehaviourTree> tree;
    T* task;
    explicit OneTask(GameObject* agent, Engine& e) : tree(std::make_unique<bt::BehaviourTree>("One", &e)) {
        auto t = std::make_unique<T>();
        task = t.get();
        pending = std::move(t);
        tree->SetAgent(agent);
    }
    // Builds the tree (binding parameters) once; then one update.
    bt::Status Tick(float dt = 0.1f) {
        if (pending) {
            if constexpr (std::is_base_of_v<bt::ConditionTask, T>)
                tree->SetRoot(std::make_unique<bt::ConditionNode>(std::move(pending), false));
            else
                tree->SetRoot(std::make_unique<bt::ActionNode>(std::move(pending)));
        }
        return tree->Tick(dt);
    }
    bt::Blackboard& bb() { return tree->blackboard(); }
    std::unique_ptr<T> pending;
};

}  // namespace pomelu::test
