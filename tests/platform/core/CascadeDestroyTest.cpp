#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Journals its teardown hooks and, when it is destroyed, destroys its targets.
struct Chain : Component {
    POMELU_COMPONENT(Chain)
    Chain(std::vector<std::string>* out, std::string tag) : out_(out), tag_(std::move(tag)) {}
    void OnDisable() override { out_->push_back(tag_ + ":OnDisable"); }
    void OnDestroy() override {
        out_->push_back(tag_ + ":OnDestroy");
        for (auto& r : objects) Destroy(r.get());
        for (auto& r : components) Destroy(r.get());
    }
    std::vector<std::string>* out_;
    std::string tag_;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};

bool Has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Objects marked inside another object's OnDestroy run their own hooks and go in the same frame.
TEST(CascadeDestroy, MarkedDuringOnDestroyRunHooksInTheSameFlush) {
    struct Case {
        const char* what;
        bool persistentTarget;  // the target lives in the DontDestroyOnLoad scene
        bool componentOnly;     // the target is one component of a live object
        int chainLength;        // A destroys B destroys C ...
    };
    const Case cases[] = {
        {"another object", false, false, 2},
        {"a chain of three", false, false, 3},
        {"a persistent object", true, false, 2},
        {"a single component", false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;  // outlives the world: teardown still calls hooks
        TestWorld w;
        std::vector<GameObject*> objs;
        std::vector<Chain*> chains;
        for (int i = 0; i < c.chainLength; ++i) {
            auto* g = w.Create("O" + std::to_string(i));
            if (i > 0 && c.persistentTarget) g->DontDestroyOnLoad();
            objs.push_back(g);
            chains.push_back(g->AddComponent<Chain>(&log, "o" + std::to_string(i)));
        }
        GameObject* survivor = nullptr;
        for (int i = 0; i + 1 < c.chainLength; ++i) {
            if (c.componentOnly) chains[i]->components.emplace_back(chains[i + 1]);
            else chains[i]->objects.emplace_back(objs[i + 1]);
        }
        if (c.componentOnly) survivor = objs.back();
        Ref<GameObject> last(objs.back());
        w.Step();

        Destroy(objs[0]);
        w.Step();
        for (int i = 0; i < c.chainLength; ++i) {
            std::string tag = "o" + std::to_string(i);
            EXPECT_TRUE(Has(log, tag + ":OnDisable")) << tag;
            EXPECT_TRUE(Has(log, tag + ":OnDestroy")) << tag;
        }
        if (survivor) {
            EXPECT_EQ(w.engine().scenes().Find(survivor->name()), survivor);
            EXPECT_EQ(survivor->GetComponent<Chain>(), nullptr);  // the component's memory went too
        } else {
            EXPECT_FALSE(last);
            EXPECT_EQ(w.engine().scenes().Find(objs.size() > 1 ? "O1" : "O0"), nullptr);
        }
        size_t before = log.size();
        w.Step();
        EXPECT_EQ(log.size(), before) << "no hook runs twice";
    }
}

// Replacing the scene drains what its objects destroy on the way out, the persistent scene included.
TEST(CascadeDestroy, SceneUnloadDrainsObjectsDestroyedOnTheWayOut) {
    std::vector<std::string> log;
    TestWorld w;
    w.engine().scenes().RegisterScene("Next", [](Scene&) {});
    auto* kept = w.Create("Kept");
    kept->AddComponent<Chain>(&log, "kept");
    kept->DontDestroyOnLoad();
    auto* a = w.Create("A");
    auto* chain = a->AddComponent<Chain>(&log, "a");
    chain->objects.emplace_back(kept);
    w.Step();
    w.engine().scenes().LoadScene("Next");
    w.Step();
    EXPECT_TRUE(Has(log, "a:OnDestroy"));
    EXPECT_TRUE(Has(log, "kept:OnDisable"));
    EXPECT_TRUE(Has(log, "kept:OnDestroy"));
    EXPECT_EQ(w.engine().scenes().Find("Kept"), nullptr);
}

// An object created by a hook while the scene is torn down is torn down with it, hooks and all.
struct Spawner : Component {
    POMELU_COMPONENT(Spawner)
    explicit Spawner(std::vector<std::string>* out) : out_(out) {}
    void OnDestroy() override {
        auto* g = gameObject()->scene()->CreateObject("Late");
        g->AddComponent<Chain>(out_, "late");
    }
    std::vector<std::string>* out_;
};

TEST(CascadeDestroy, ObjectCreatedDuringTeardownIsTornDownToo) {
    std::vector<std::string> log;
    {
        TestWorld w;
        w.Create("S")->AddComponent<Spawner>(&log);
        w.Step();
    }
    EXPECT_TRUE(Has(log, "late:OnDisable"));
    EXPECT_TRUE(Has(log, "late:OnDestroy"));
}

}  // namespace
