/*
 * Covers the compile-time form of the event bus, where the kind is a template argument and fixes
 * the listener's types, next to the run-time form, where the caller names them. Both forms work on
 * the same listener lists, so a typed call can still fail at run time if other types got there
 * first. Wrong types in the typed form are settled by static assertions; order, removal, the
 * mismatch case and the scoped handle are tested on a live bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScopedListener.h"
#include "furniture/SelectionEvents.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// What the compiler accepts: each kind takes exactly its own argument list.
template <CustomEventType E, class... A>
concept Triggerable = requires(EventManager& bus, A... a) { bus.template TriggerEvent<E>(a...); };
// Asks whether the call compiles and does not run it, so a listener type can be rejected without a
// failing build.
template <CustomEventType E, class F>
concept Listenable = requires(EventManager& bus, F f) { bus.template AddListener<E>(f); };
// The scoped handle needs its own check, since its Listen must turn away wrong listeners itself
// and not just pass the error on from the bus.
template <CustomEventType E, class F>
concept ScopedListenable = requires(F f) { ScopedListener::Listen<E>(f); };

struct TakesPet {
    void operator()(PetController2D*) const {}
};
// Suits the kinds that carry no argument. A kind with an argument refuses it, so a listener cannot
// silently ignore what is sent.
struct TakesNothing {
    void operator()() const {}
};
struct TakesInt {
    void operator()(int) const {}
};

static_assert(Triggerable<CustomEventType::PetSelected, PetController2D*>);
// Passes because nullptr converts to the pet pointer, whereas the int further down does not.
static_assert(Triggerable<CustomEventType::PetSelected, std::nullptr_t>);
static_assert(!Triggerable<CustomEventType::PetSelected>);
static_assert(!Triggerable<CustomEventType::PetSelected, int>);
static_assert(!Triggerable<CustomEventType::PetSelected, FoodController*>);
static_assert(!Triggerable<CustomEventType::PetSelected, PetController2D*, int>);
static_assert(Triggerable<CustomEventType::PetUnselected>);
static_assert(!Triggerable<CustomEventType::PetUnselected, PetController2D*>);
static_assert(Triggerable<CustomEventType::SpeakerUnselected, SpeakerController*>);
// A pointer to const would have to lose its const to fit, which no implicit conversion does.
static_assert(!Triggerable<CustomEventType::FoodStatusChanged, const FoodController*>);

static_assert(Listenable<CustomEventType::PetSelected, TakesPet>);
static_assert(!Listenable<CustomEventType::PetSelected, TakesNothing>);
static_assert(!Listenable<CustomEventType::PetSelected, TakesInt>);
static_assert(Listenable<CustomEventType::FoodUnselected, TakesNothing>);
static_assert(ScopedListenable<CustomEventType::PetSelected, TakesPet>);
static_assert(!ScopedListenable<CustomEventType::PetSelected, TakesInt>);
// The right shape with the wrong controller is refused too: the TV kind sends a TVController
// pointer.
static_assert(!ScopedListenable<CustomEventType::TVSelected, TakesPet>);
// Requires the very same type, not just a convertible one, because the run-time form matches its
// lists by argument types.
static_assert(std::is_same_v<EventAction<CustomEventType::TVUnselected>, Action<TVController*>>);

// The world comes before the bus because the instance belongs to the engine that the world starts.
struct TypedBus : ::testing::Test {
    TestWorld w;
    EventManager& bus = EventManager::Instance();
    std::vector<std::string> calls;
};

TEST_F(TypedBus, TypedListenersAddRemoveAndReceive) {
    // Kept in a named variable because removal is given the action itself: the same one that was
    // added has to be passed again.
    EventAction<CustomEventType::PetSelected> info([this](PetController2D* p) { calls.push_back(p ? "pet" : "none"); });
    EXPECT_TRUE(bus.AddListener<CustomEventType::PetSelected>(info));
    EXPECT_TRUE(bus.AddListener<CustomEventType::PetUnselected>([this] { calls.push_back("unselected"); }));
    bus.TriggerEvent<CustomEventType::PetSelected>(nullptr);
    bus.TriggerEvent<CustomEventType::PetUnselected>();
    EXPECT_EQ(bus.ListenerCount<CustomEventType::PetSelected>(), 1u);

    bus.RemoveListener<CustomEventType::PetSelected>(info);
    // With the listener gone this trigger adds nothing; otherwise the journal would end in a
    // second "none".
    bus.TriggerEvent<CustomEventType::PetSelected>(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "unselected"}));
    EXPECT_EQ(bus.ListenerCount<CustomEventType::PetSelected>(), 0u);
}

TEST_F(TypedBus, TypedAndRunTimeFormsShareOneEntry) {
    // A run-time registration with the kind's own types is the same list.
    bus.AddListener(CustomEventType::FoodStatusChanged, Action<FoodController*>([this](FoodController*) { calls.push_back("run-time"); }));
    // Joins the list the run-time call has just opened, so the two run in the order of
    // registration.
    bus.AddListener<CustomEventType::FoodStatusChanged>([this](FoodController*) { calls.push_back("typed"); });
    bus.TriggerEvent<CustomEventType::FoodStatusChanged>(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"run-time", "typed"}));

    // A run-time registration of other types first makes the typed add fail with the mismatch line.
    bus.AddListener(CustomEventType::PlantUnselected, Action<int>([](int) {}));
    // The kind carries no argument, but its list was opened with int. The types agree at compile
    // time, so the clash can only be reported through the result and the log.
    EXPECT_FALSE(bus.AddListener<CustomEventType::PlantUnselected>([] {}));
    EXPECT_TRUE(w.log().Contains("[EventManager] 监听参数类型与事件不符: PlantUnselected"));
}

// A component that listens with the typed scoped form for as long as it lives.
struct Panel : Component {
    POMELU_COMPONENT(Panel)
    int hits = 0;
    // Ends the registration when the component is destroyed, so Panel needs no OnDestroy.
    ScopedListener listener;
    void Awake() override {
        // The captured this stays valid for each call because the handle is a member of the same
        // component.
        listener = ScopedListener::Listen<CustomEventType::TVSelected>(this, [this](TVController*) { ++hits; });
    }
};

TEST_F(TypedBus, ScopedTypedListenerEndsWithItsOwner) {
    GameObject* go = w.Create("Panel");
    auto* panel = go->AddComponent<Panel>();
    bus.TriggerEvent<CustomEventType::TVSelected>(nullptr);
    EXPECT_EQ(panel->hits, 1);
    Destroy(go);
    // Frees the component, so from here on the test asks the bus for its listener count and no
    // longer reads the panel's hits.
    w.Step();
    bus.TriggerEvent<CustomEventType::TVSelected>(nullptr);
    EXPECT_EQ(bus.ListenerCount<CustomEventType::TVSelected>(), 0u);
}

}  // namespace
