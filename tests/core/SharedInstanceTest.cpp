/*
 * Tests how a component type is looked up as a service and what happens when a second instance of
 * it appears. ServiceOf returns the registered instance or, as the type's access policy allows,
 * finds or creates one; JoinServices registers a waking component and applies the type's newcomer
 * rule; LeaveServices takes it out again. Destruction takes effect at the end of a frame, so the
 * tests take a Ref before stepping and ask it afterwards whether the object still lives.
 */
#include <gtest/gtest.h>

#include "core/SharedInstance.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// A manager of each newcomer rule; each registers itself when it wakes.
template <NewcomerRule R>
struct Ruled : Component {
    POMELU_COMPONENT(Manager)
    static constexpr ServiceAccess kServiceAccess = ServiceAccess::FindOrCreatePersistent;
    // The rule is part of the type, so each rule gives a separate component type with its own
    // registration.
    static constexpr NewcomerRule kNewcomerRule = R;
    // The result is kept because a refused newcomer exists until the frame ends, and the tests
    // need to tell it from the accepted one.
    void Awake() override { registered = JoinServices(this); }
    // Runs for refused and replaced instances too, so leaving must not clear a registration that
    // belongs to another instance.
    void OnDestroy() override { LeaveServices(this); }
    bool registered = false;
};
using Manager = Ruled<NewcomerRule::KeepFirstPersistent>;

// A scene-local manager.
struct Spawner : Component {
    POMELU_COMPONENT(Spawner)
    POMELU_SERVICE(FindOrCreateSceneLocal, DestroyNewcomer)
    void Awake() override { JoinServices(this); }
    void OnDestroy() override { LeaveServices(this); }
};

// A manager that never registers itself.
struct Quiet : Component {
    // With no Awake of its own, it gets registered only when a lookup finds it.
    POMELU_COMPONENT(Quiet)
    POMELU_SERVICE(FindOnly, OwnRule)
};

struct Accessors : ::testing::Test {
    TestWorld w;
    // The scene is registered up front with an empty builder, so whatever is found after LoadNext
    // was carried over or made by the test.
    Accessors() { w.engine().scenes().RegisterScene("Next", [](Scene&) {}); }
    // Pointers to objects of the old scene are dangling after this, unless the objects live in the
    // persistent scene.
    void LoadNext() {
        w.engine().scenes().LoadScene("Next");
        w.Step();
    }
    Scene& persistent() { return w.engine().scenes().PersistentScene(); }
};

TEST_F(Accessors, FindOrCreatePersistentMakesOneThatSurvivesSceneLoads) {
    Manager* m = ServiceOf<Manager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Manager");
    EXPECT_EQ(m->gameObject()->scene(), &persistent());
    EXPECT_EQ(ServiceOf<Manager>(), m);
    LoadNext();
    EXPECT_EQ(ServiceOf<Manager>(), m);
    // Looking the service up again after the load must reuse the survivor and not leave a second
    // one behind.
    EXPECT_EQ(w.engine().scenes().FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(Accessors, FindOrCreateSceneLocalGoesWithItsScene) {
    Spawner* s = ServiceOf<Spawner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "Spawner");
    EXPECT_EQ(s->gameObject()->scene(), &w.scene());
    EXPECT_EQ(ServiceOf<Spawner>(), s);

    LoadNext();
    EXPECT_EQ(Services<Spawner>::RegisteredOnly(), nullptr);  // cleared by its OnDestroy
    // The old pointer died with its scene, so the lookup creates a new spawner in the scene now
    // loaded.
    Spawner* next = ServiceOf<Spawner>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->scene(), &w.scene());
    EXPECT_EQ(w.scene().name(), "Next");
}

TEST_F(Accessors, FindRegistersWhatItFindsAndNeverCreates) {
    EXPECT_EQ(ServiceOf<Quiet>(), nullptr);
    // The empty scene proves that the failed lookup made nothing.
    EXPECT_EQ(w.scene().ObjectCount(), 0u);

    auto* hidden = w.Create("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Quiet>();
    EXPECT_EQ(ServiceOf<Quiet>(), nullptr);  // inactive objects do not count

    auto* q = w.Create("Q")->AddComponent<Quiet>();
    EXPECT_EQ(Services<Quiet>::RegisteredOnly(), nullptr);  // exists, but nobody registered it
    // The lookup stores what it finds, which is why RegisteredOnly returns it from here on.
    EXPECT_EQ(ServiceOf<Quiet>(), q);
    EXPECT_EQ(Services<Quiet>::RegisteredOnly(), q);

    // No step is needed: the marked object still exists in memory, but both lookups already pass
    // over it.
    Destroy(q->gameObject());  // a dying instance reads as none at once
    EXPECT_EQ(Services<Quiet>::RegisteredOnly(), nullptr);
    EXPECT_EQ(ServiceOf<Quiet>(), nullptr);
}

TEST_F(Accessors, PersistentDuplicateFromALaterSceneIsDestroyed) {
    auto* first = w.Create("SaveManager")->AddComponent<Manager>();
    EXPECT_TRUE(first->registered);
    // The object was created in the normal scene; joining under this rule moved it to the
    // persistent one, and so it survives the load below.
    EXPECT_EQ(first->gameObject()->scene(), &persistent());
    LoadNext();

    GameObject* dupObject = w.Create("SaveManager");
    auto* dup = dupObject->AddComponent<Manager>();
    EXPECT_FALSE(dup->registered);
    // A Ref reads as empty once its object is gone, where the raw pointer would dangle after the
    // step.
    Ref<GameObject> dupRef(dupObject);
    w.Step();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(Services<Manager>::RegisteredOnly(), first);
}

// Newcomer arriving in the same scene as the registered instance, per rule.
struct DuplicateOutcome {
    bool newcomerRegistered;
    bool newcomerObjectLives;
    bool newcomerComponentLives;
};

template <NewcomerRule R>
void CheckSameSceneDuplicate(DuplicateOutcome expected) {
    using M = Ruled<R>;
    SCOPED_TRACE(static_cast<int>(R));
    // A world per call gives each rule an empty registry and scene, so no outcome leaks into the
    // next.
    TestWorld world;
    auto* old = world.Create("Old")->AddComponent<M>();
    GameObject* obj = world.Create("New");
    auto* newcomer = obj->AddComponent<M>();
    Ref<GameObject> objRef(obj);
    Ref<M> newRef(newcomer);
    Ref<M> oldRef(old);
    // Copied before the step, since the step may free the newcomer.
    const bool registered = newcomer->registered;
    world.Step();
    EXPECT_EQ(registered, expected.newcomerRegistered);
    EXPECT_EQ(static_cast<bool>(objRef), expected.newcomerObjectLives);
    EXPECT_EQ(static_cast<bool>(newRef), expected.newcomerComponentLives);
    EXPECT_TRUE(oldRef);  // the older one is never touched inside one scene
    // Whichever instance holds the registration must be alive as well: a dead one would make this
    // side of the comparison null.
    EXPECT_EQ(Services<M>::RegisteredOnly(), expected.newcomerRegistered ? newRef.get() : oldRef.get());
}

// DestroyNewcomer removes just the component, so its object stays, as {false, true, false} says;
// DestroyNewcomerObject removes both. Under NewestWins both instances live on and only the
// registration changes hands. SceneTakeOver refuses the newcomer here because both come from one
// scene.
TEST(ServiceRules, DuplicateInTheSameScenePerRule) {
    CheckSameSceneDuplicate<NewcomerRule::KeepFirstPersistent>({false, false, false});
    CheckSameSceneDuplicate<NewcomerRule::SceneTakeOver>({false, false, false});
    CheckSameSceneDuplicate<NewcomerRule::DestroyNewcomer>({false, true, false});
    CheckSameSceneDuplicate<NewcomerRule::DestroyNewcomerObject>({false, false, false});
    CheckSameSceneDuplicate<NewcomerRule::NewestWins>({true, true, true});
}

// KeepFirstPersistent normally destroys the newcomer's whole object. Here that object also carries
// the registered manager, so only the second component may go.
TEST_F(Accessors, DuplicateOnTheSameObjectOnlyLosesItsComponent) {
    GameObject* obj = w.Create("Managers");
    auto* first = obj->AddComponent<Manager>();
    auto* second = obj->AddComponent<Manager>();
    Ref<Manager> secondRef(second);
    w.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Services<Manager>::RegisteredOnly(), first);
    EXPECT_EQ(obj->GetComponents<Manager>().size(), 1u);
}

TEST_F(Accessors, SceneTakeOverReplacesAManagerLeftFromAnotherScene) {
    using TakeOver = Ruled<NewcomerRule::SceneTakeOver>;
    auto* left = w.Create("UIManager")->AddComponent<TakeOver>();
    left->gameObject()->DontDestroyOnLoad();  // left over, e.g. kept by its template
    LoadNext();
    auto* fresh = w.Create("UIManager")->AddComponent<TakeOver>();
    // The takeover happens on waking, before the older instance is gone; its OnDestroy therefore
    // runs when the registration is already the newcomer's.
    EXPECT_TRUE(fresh->registered);
    Ref<TakeOver> leftRef(left);
    w.Step();
    EXPECT_FALSE(leftRef);
    // The older one's OnDestroy does not clear the newcomer's registration.
    EXPECT_EQ(Services<TakeOver>::RegisteredOnly(), fresh);
}

TEST_F(Accessors, RegistrationsBelongToTheEngine) {
    auto* m = ServiceOf<Manager>();
    ASSERT_NE(m, nullptr);
    TestWorld other;
    EXPECT_EQ(Services<Manager>::RegisteredOnly(), nullptr);
    // ServiceOf would create a manager in the new engine, so the check uses the lookup that does
    // not create.
    EXPECT_EQ(ExistingService<Manager>(), nullptr);
}

}  // namespace
