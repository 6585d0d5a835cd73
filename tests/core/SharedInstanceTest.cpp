#include <gtest/gtest.h>

#include "core/SharedInstance.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// A manager that registers itself with the policy it is given.
struct Manager : Component {
    POMELU_COMPONENT(Manager)
    explicit Manager(InstancePolicy p = InstancePolicy::PersistentKeepFirst) : policy(p) {}
    void Awake() override { registered = RegisterInstance(this, policy); }
    void OnDestroy() override { UnregisterInstance(this); }
    InstancePolicy policy;
    bool registered = false;
};

// A scene-local manager.
struct Spawner : Component {
    POMELU_COMPONENT(Spawner)
    void Awake() override { RegisterInstance(this, InstancePolicy::KeepFirst); }
    void OnDestroy() override { UnregisterInstance(this); }
};

// A manager that never registers itself.
struct Quiet : Component {
    POMELU_COMPONENT(Quiet)
};

struct Accessors : ::testing::Test {
    TestWorld w;
    Accessors() { w.engine().scenes().RegisterScene("Next", [](Scene&) {}); }
    void LoadNext() {
        w.engine().scenes().LoadScene("Next");
        w.Step();
    }
    Scene& persistent() { return w.engine().scenes().PersistentScene(); }
};

TEST_F(Accessors, FindOrCreatePersistentMakesOneThatSurvivesSceneLoads) {
    Manager* m = InstanceOf<Manager>::FindOrCreatePersistent();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Manager");
    EXPECT_EQ(m->gameObject()->scene(), &persistent());
    EXPECT_EQ(InstanceOf<Manager>::FindOrCreatePersistent(), m);
    LoadNext();
    EXPECT_EQ(InstanceOf<Manager>::FindOrCreatePersistent(), m);
    EXPECT_EQ(w.engine().scenes().FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(Accessors, FindOrCreateSceneLocalGoesWithItsScene) {
    Spawner* s = InstanceOf<Spawner>::FindOrCreate();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "Spawner");
    EXPECT_EQ(s->gameObject()->scene(), &w.scene());
    EXPECT_EQ(InstanceOf<Spawner>::FindOrCreate(), s);

    LoadNext();
    EXPECT_EQ(InstanceOf<Spawner>::Registered(), nullptr);  // cleared by its OnDestroy
    Spawner* next = InstanceOf<Spawner>::FindOrCreate();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->scene(), &w.scene());
    EXPECT_EQ(w.scene().name(), "Next");
}

TEST_F(Accessors, FindRegistersWhatItFindsAndNeverCreates) {
    EXPECT_EQ(InstanceOf<Quiet>::Find(), nullptr);
    EXPECT_EQ(w.scene().ObjectCount(), 0u);

    auto* hidden = w.Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Quiet>();
    EXPECT_EQ(InstanceOf<Quiet>::Find(), nullptr);  // inactive objects do not count

    auto* q = w.Create("Q")->AddComponent<Quiet>();
    EXPECT_EQ(InstanceOf<Quiet>::Registered(), nullptr);  // exists, but nobody registered it
    EXPECT_EQ(InstanceOf<Quiet>::Find(), q);
    EXPECT_EQ(InstanceOf<Quiet>::Registered(), q);

    Destroy(q->gameObject());  // a dying instance reads as none at once
    EXPECT_EQ(InstanceOf<Quiet>::Registered(), nullptr);
    EXPECT_EQ(InstanceOf<Quiet>::Find(), nullptr);
}

TEST_F(Accessors, PersistentDuplicateFromALaterSceneIsDestroyed) {
    auto* first = w.Create("SaveManager")->AddComponent<Manager>();
    EXPECT_TRUE(first->registered);
    EXPECT_EQ(first->gameObject()->scene(), &persistent());
    LoadNext();

    GameObject* dupObject = w.Create("SaveManager");
    auto* dup = dupObject->AddComponent<Manager>();
    EXPECT_FALSE(dup->registered);
    Ref<GameObject> dupRef(dupObject);
    w.Step();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(InstanceOf<Manager>::Registered(), first);
}

// Newcomer arriving in the same scene as the registered instance, per policy.
struct DuplicateCase {
    InstancePolicy policy;
    bool newcomerRegistered;
    bool newcomerObjectLives;
    bool newcomerComponentLives;
};

TEST_F(Accessors, DuplicateInTheSameScenePerPolicy) {
    const DuplicateCase cases[] = {
        {InstancePolicy::PersistentKeepFirst, false, false, false},
        {InstancePolicy::SceneTakeOver, false, false, false},
        {InstancePolicy::KeepFirst, false, true, false},
        {InstancePolicy::KeepFirstObject, false, false, false},
        {InstancePolicy::KeepNewest, true, true, true},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto* old = world.Create("Old")->AddComponent<Manager>(c.policy);
        GameObject* obj = world.Create("New");
        auto* newcomer = obj->AddComponent<Manager>(c.policy);
        Ref<GameObject> objRef(obj);
        Ref<Manager> newRef(newcomer);
        Ref<Manager> oldRef(old);
        const bool registered = newcomer->registered;
        world.Step();
        SCOPED_TRACE(static_cast<int>(c.policy));
        EXPECT_EQ(registered, c.newcomerRegistered);
        EXPECT_EQ(static_cast<bool>(objRef), c.newcomerObjectLives);
        EXPECT_EQ(static_cast<bool>(newRef), c.newcomerComponentLives);
        EXPECT_TRUE(oldRef);  // the older one is never touched inside one scene
        EXPECT_EQ(InstanceOf<Manager>::Registered(), c.newcomerRegistered ? newRef.get() : oldRef.get());
    }
}

TEST_F(Accessors, DuplicateOnTheSameObjectOnlyLosesItsComponent) {
    GameObject* obj = w.Create("Managers");
    auto* first = obj->AddComponent<Manager>(InstancePolicy::PersistentKeepFirst);
    auto* second = obj->AddComponent<Manager>(InstancePolicy::PersistentKeepFirst);
    Ref<Manager> secondRef(second);
    w.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(InstanceOf<Manager>::Registered(), first);
    EXPECT_EQ(obj->GetComponents<Manager>().size(), 1u);
}

TEST_F(Accessors, SceneTakeOverReplacesAManagerLeftFromAnotherScene) {
    auto* left = w.Create("UIManager")->AddComponent<Manager>(InstancePolicy::SceneTakeOver);
    left->gameObject()->DontDestroyOnLoad();  // left over, e.g. kept by its template
    LoadNext();
    auto* fresh = w.Create("UIManager")->AddComponent<Manager>(InstancePolicy::SceneTakeOver);
    EXPECT_TRUE(fresh->registered);
    Ref<Manager> leftRef(left);
    w.Step();
    EXPECT_FALSE(leftRef);
    // The older one's OnDestroy does not clear the newcomer's registration.
    EXPECT_EQ(InstanceOf<Manager>::Registered(), fresh);
}

TEST_F(Accessors, RegistrationsBelongToTheEngine) {
    auto* m = InstanceOf<Manager>::FindOrCreatePersistent();
    ASSERT_NE(m, nullptr);
    TestWorld other;
    EXPECT_EQ(InstanceOf<Manager>::Registered(), nullptr);
    EXPECT_EQ(InstanceOf<Manager>::Find(), nullptr);
}

}  // namespace
