#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Records every hook it receives into a shared journal.
struct Journal : Component {
    POMELU_COMPONENT(Journal)
    explicit Journal(std::vector<std::string>* out = nullptr, std::string tag = "") : out_(out), tag_(std::move(tag)) {}
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update(float) override { ++updates; Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Say("Quit"); }
    void Say(const std::string& s) { if (out_) out_->push_back(tag_ + s); }
    std::vector<std::string>* out_;
    std::string tag_;
    int updates = 0;
};

TEST(ObjectModel, LifecycleOrderAndStartBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the world: teardown still calls hooks
    TestWorld w;
    auto* obj = w.Create("A");
    obj->AddComponent<Journal>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
    w.Step();
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST(ObjectModel, InactiveObjectAwakensOnActivation) {
    std::vector<std::string> log;  // outlives the world: teardown still calls hooks
    TestWorld w;
    auto* obj = w.Create("A");
    obj->SetActive(false);
    auto* j = obj->AddComponent<Journal>(&log);
    w.Step();
    EXPECT_TRUE(log.empty());
    obj->SetActive(true);
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
    obj->SetActive(false);
    w.Step();
    EXPECT_EQ(j->updates, 1);
    EXPECT_EQ(log.back(), "OnDisable");
}

TEST(ObjectModel, DestroyIsDeferredAndRefsReadNone) {
    std::vector<std::string> log;  // outlives the world: teardown still calls hooks
    TestWorld w;
    auto* parent = w.Create("Parent");
    auto* child = w.Create("Child", &parent->transform());
    auto* j = child->AddComponent<Journal>(&log, "c:");
    Ref<GameObject> refParent(parent);
    Ref<Journal> refJ(j);
    w.Step();
    Destroy(parent);
    EXPECT_FALSE(refParent);       // asked to go: reads as none at once
    EXPECT_FALSE(refJ);
    EXPECT_EQ(w.scene().ObjectCount(), 2u);  // memory lives to the end of the frame
    w.Step();
    EXPECT_EQ(w.scene().ObjectCount(), 0u);
    EXPECT_EQ(log.back(), "c:OnDestroy");
    EXPECT_EQ(refJ.get(), nullptr);
}

TEST(ObjectModel, TransformHierarchyComposesPositionScaleRotation) {
    TestWorld w;
    auto* a = w.Create("A");
    auto* b = w.Create("B", &a->transform());
    a->transform().SetLocalPosition({1, 2, 0});
    a->transform().SetLocalScale({2, 2, 1});
    b->transform().SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(b->transform().position().x, 3);
    a->transform().SetLocalRotation(90);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 4, 1e-5);
    b->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(b->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 0, 1e-5);
    EXPECT_EQ(a->transform().Find("B"), &b->transform());
    // Parenting under a descendant is refused.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(ObjectModel, PersistentObjectsSurviveSceneLoad) {
    std::vector<std::string> log;  // outlives the world: teardown still calls hooks
    TestWorld w;
    w.engine().scenes().RegisterScene("Next", [](Scene& s) { s.CreateObject("Fresh"); });
    auto* keep = w.Create("Keep");
    keep->AddComponent<Journal>(&log, "k:");
    keep->DontDestroyOnLoad();
    auto* gone = w.Create("Gone");
    gone->AddComponent<Journal>(&log, "g:");
    w.Step();
    w.engine().scenes().LoadScene("Next");
    w.Step();
    EXPECT_EQ(w.scene().name(), "Next");
    EXPECT_NE(w.engine().scenes().Find("Keep"), nullptr);
    EXPECT_EQ(w.engine().scenes().Find("Gone"), nullptr);
    EXPECT_NE(w.engine().scenes().Find("Fresh"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "g:OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "k:OnDestroy"), log.end());
}

TEST(ObjectModel, UnknownSceneIsLoggedNotFatal) {
    TestWorld w;
    w.engine().scenes().LoadScene("Nowhere");
    w.Step();
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "Nowhere"));
}

TEST(ObjectModel, ApplicationNotificationsReachActiveComponents) {
    std::vector<std::string> log;  // outlives the world: teardown still calls hooks
    TestWorld w;
    w.Create("A")->AddComponent<Journal>(&log);
    auto* off = w.Create("B");
    off->AddComponent<Journal>(&log, "off:");
    off->SetActive(false);
    log.clear();
    w.engine().SetPaused(true);
    w.engine().SetPaused(false);
    w.engine().Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"Pause", "Resume", "Quit"}));
    EXPECT_TRUE(w.engine().isQuitting());
}

TEST(ObjectModel, ServicesArePerEngine) {
    struct Counter { int n = 0; };
    {
        TestWorld w;
        w.engine().Service<Counter>().n = 5;
        EXPECT_EQ(w.engine().Service<Counter>().n, 5);
    }
    TestWorld fresh;
    EXPECT_EQ(fresh.engine().Service<Counter>().n, 0);
    EXPECT_EQ(fresh.engine().FindService<double>(), nullptr);
}

}  // namespace

namespace {
// Services go newest first, so a service may use an older one while it is destroyed.
struct OlderService { bool alive = true; ~OlderService() { alive = false; } };
struct NewerService {
    explicit NewerService(Engine& e) : engine(e) { e.Service<OlderService>(); }
    ~NewerService() { sawOlderAlive = engine.FindService<OlderService>() && engine.FindService<OlderService>()->alive; }
    Engine& engine;
    static inline bool sawOlderAlive = false;
};

TEST(ObjectModel, ServicesAreDestroyedNewestFirst) {
    {
        TestWorld w;
        w.engine().Service<NewerService>();
    }
    EXPECT_TRUE(NewerService::sawOlderAlive);
}
}  // namespace

namespace {
// A wait whose condition owns a shared value keeps exactly one extra reference while it waits and
// none once it is over (compilers have been known to destroy such temporaries twice).
struct Holder : Component {
    POMELU_COMPONENT(Holder)
    std::shared_ptr<int> shared = std::make_shared<int>(7);
    long whileWaiting = 0, afterWait = 0;
    bool go = false;
    Coroutine Run() {
        auto copy = shared;
        co_await Until([copy, this] { whileWaiting = shared.use_count(); return go; });
        afterWait = shared.use_count();
    }
};

TEST(Coroutines, ConditionsOwningValuesAreReleasedOnce) {
    TestWorld w;
    auto* h = w.Create("H")->AddComponent<Holder>();
    h->StartCoroutine(h->Run());
    w.Step();
    EXPECT_EQ(h->whileWaiting, 3);  // member, local copy, the condition's copy
    h->go = true;
    w.Step();
    EXPECT_EQ(h->afterWait, 2);     // the condition is gone, the local copy still in scope
    w.Step();
    EXPECT_EQ(h->shared.use_count(), 1);
}
}  // namespace

namespace {
// A hook that walks the components again (pausing from a pause hook) while many components exist.
struct Nester : Component {
    POMELU_COMPONENT(Nester)
    int focusCalls = 0;
    void OnApplicationPause(bool paused) override {
        if (paused) {
            for (int i = 0; i < 50; ++i) engine().scenes().ActiveScene().CreateObject("more")->AddComponent<Nester>();
            engine().SetFocused(false);
        }
    }
    void OnApplicationFocus(bool) override { ++focusCalls; }
};

TEST(ObjectModel, NestedNotificationsSeeTheirOwnSnapshot) {
    TestWorld w;
    auto* first = w.Create("first")->AddComponent<Nester>();
    w.Create("second")->AddComponent<Nester>();
    w.engine().SetPaused(true);  // each of the two pauses nests a focus walk over the grown scene
    EXPECT_EQ(first->focusCalls, 2);
    EXPECT_EQ(w.scene().ObjectCount(), 102u);
}
}  // namespace
