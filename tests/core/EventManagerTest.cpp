/*
 * Drives the typed event bus through registering, triggering, removing and destroying, and checks
 * which listeners run and in what order. The static assertions settle at compile time which
 * argument and listener types each event kind takes; the tests cover what can only be seen at run
 * time. Most tests append a word per call to a shared journal and compare the whole journal, so a
 * missing, extra or misplaced call fails alike. The bus belongs to the current engine, so a
 * TestWorld has to exist before the bus is asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "furniture/SelectionEvents.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// What the compiler accepts: each kind takes exactly its own argument list.
template <CustomEventType E, class... A>
concept Triggerable = requires(EventManager& bus, A... a) { bus.template TriggerEvent<E>(a...); };
// Callable types are tested by whether AddListener compiles for them, so a rejected signature must
// drop out as an unmet constraint; a hard error inside the body would break this build instead of
// giving false.
template <CustomEventType E, class F>
concept Listenable = requires(EventManager& bus, F f) { bus.template AddListener<E>(f); };

// Named function objects with one fixed signature each, so that they can serve as template
// arguments of the concepts above.
struct TakesPet {
    void operator()(PetController2D*) const {}
};
struct TakesNothing {
    void operator()() const {}
};
struct TakesInt {
    void operator()(int) const {}
};

static_assert(Triggerable<CustomEventType::PetSelected, PetController2D*>);
// A bare nullptr converts to the pointer parameter, which is what lets the tests below trigger
// with no pet at all.
static_assert(Triggerable<CustomEventType::PetSelected, std::nullptr_t>);
static_assert(!Triggerable<CustomEventType::PetSelected>);
static_assert(!Triggerable<CustomEventType::PetSelected, int>);
// Pointers to unrelated classes do not convert into each other, so one controller cannot be sent
// as another.
static_assert(!Triggerable<CustomEventType::PetSelected, FoodController*>);
static_assert(!Triggerable<CustomEventType::PetSelected, PetController2D*, int>);
static_assert(Triggerable<CustomEventType::PetUnselected>);
static_assert(!Triggerable<CustomEventType::PetUnselected, PetController2D*>);
// The unselect kinds differ: PetUnselected carries nothing, while SpeakerUnselected and
// TVUnselected carry the controller.
static_assert(Triggerable<CustomEventType::SpeakerUnselected, SpeakerController*>);
// Dropping const is no implicit conversion, so listeners can rely on a pointer they may modify
// through.
static_assert(!Triggerable<CustomEventType::FoodStatusChanged, const FoodController*>);
static_assert(Listenable<CustomEventType::PetSelected, TakesPet>);
static_assert(!Listenable<CustomEventType::PetSelected, TakesNothing>);
static_assert(!Listenable<CustomEventType::PetSelected, TakesInt>);
static_assert(Listenable<CustomEventType::FoodUnselected, TakesNothing>);
static_assert(!Listenable<CustomEventType::TVSelected, TakesPet>);
static_assert(std::is_same_v<EventSignal<CustomEventType::TVUnselected>, Signal<TVController*>>);

// A bus on a fresh engine plus a journal of calls.
struct BusTest : ::testing::Test {
    // Declared first because the bus reference below needs a running engine. Members are destroyed
    // in reverse order, so the held connections end while the journal and the engine still exist.
    TestWorld w;
    EventManager& bus = EventManager::Instance();
    std::vector<std::string> calls;
    // Keeps registrations alive until the test ends. A discarded ScopedConnection would remove its
    // listener at once.
    std::vector<ScopedConnection> held;

    // Returns the plain connection, so the caller decides between holding it in held and ending it
    // by hand. The tag is copied into the lambda because the parameter is gone by the time of the
    // call. A null pet under the tag "info" is journalled as "info:-", a real one as "info:pet".
    Connection Record(std::string tag) {
        return bus.AddListener<CustomEventType::PetSelected>(
            [this, tag](PetController2D* p) { calls.push_back(tag + (p ? ":pet" : ":-")); });
    }
};

TEST_F(BusTest, TriggerBeforeAnyListenerDoesNothing) {
    bus.TriggerEvent<CustomEventType::FoodSelected>(nullptr);
    bus.TriggerEvent<CustomEventType::FoodUnselected>();
    // Triggering must not create an entry for the kind as a side effect.
    EXPECT_FALSE(bus.HasEvent(CustomEventType::FoodSelected));
    EXPECT_EQ(bus.ListenerCount<CustomEventType::FoodSelected>(), 0u);
    EXPECT_TRUE(w.log().entries.empty());
}

// Registrations are counted one by one, not merged by callable: the same lambda added twice gives
// two connections and two calls.
TEST_F(BusTest, ListenersRunInRegistrationOrderTwiceAddedRunsTwice) {
    held.emplace_back(Record("info"));
    held.emplace_back(Record("furniture"));
    auto again = [this](PetController2D*) { calls.push_back("twice"); };
    held.emplace_back(bus.AddListener<CustomEventType::PetSelected>(again));
    held.emplace_back(bus.AddListener<CustomEventType::PetSelected>(again));
    bus.TriggerEvent<CustomEventType::PetSelected>(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"info:-", "furniture:-", "twice", "twice"}));

    // Removing one registration leaves the other of the same callable.
    calls.clear();
    // Release takes the plain connection out of its scoped holder, so the removal below is the
    // explicit one and not the holder's.
    Connection last = held.back().Release();
    bus.RemoveListener<CustomEventType::PetSelected>(last);
    bus.RemoveListener<CustomEventType::PetSelected>(last);  // ended already: nothing
    bus.TriggerEvent<CustomEventType::PetSelected>(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"info:-", "furniture:-", "twice"}));
    // Four registrations less one leaves three; the repeated removal must not take a second one
    // away.
    EXPECT_EQ(bus.ListenerCount<CustomEventType::PetSelected>(), 3u);
}

// The listeners stand in the order self, adder, victim. The first dispatch journals self and
// adder, since victim is cut off before its turn and late has joined too late. The second starts
// without self and victim and reaches the late listener added in the first.
TEST_F(BusTest, ChangesDuringDispatch) {
    // A listener that removes itself is still called in that dispatch and not in the next; one added
    // during the dispatch is called from the next; one removed by another is not called any more.
    Connection self, victim;
    // The lambda captures self by reference because the connection is assigned only after
    // AddListener returns; by the time of the trigger it holds the right value.
    self = bus.AddListener<CustomEventType::PetSelected>([&](PetController2D*) {
        calls.push_back("self");
        bus.RemoveListener<CustomEventType::PetSelected>(self);
    });
    held.emplace_back(bus.AddListener<CustomEventType::PetSelected>([&](PetController2D*) {
        calls.push_back("adder");
        // The guard reads the size after this call's own entry. In the first dispatch that is 2,
        // so one late listener is added; in the second it is 1, so another is added, which that
        // dispatch does not call.
        if (calls.size() < 3) held.emplace_back(Record("late"));
        victim.Disconnect();
    }));
    victim = Record("victim");
    bus.TriggerEvent<CustomEventType::PetSelected>(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder"}));

    calls.clear();
    bus.TriggerEvent<CustomEventType::PetSelected>(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late:-"}));
}

// Dropping a kind in mid-dispatch has to keep the running callback alive while it finishes, yet
// stop the listeners after it. The second trigger then finds no entry, so "first" appears once in
// the journal.
TEST_F(BusTest, RemoveEventDropsTheKindEvenDuringItsDispatch) {
    held.emplace_back(bus.AddListener<CustomEventType::PetUnselected>([&] {
        calls.push_back("first");
        bus.RemoveEvent(CustomEventType::PetUnselected);
    }));
    held.emplace_back(bus.AddListener<CustomEventType::PetUnselected>([&] { calls.push_back("second"); }));
    bus.TriggerEvent<CustomEventType::PetUnselected>();
    bus.TriggerEvent<CustomEventType::PetUnselected>();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(bus.HasEvent(CustomEventType::PetUnselected));
    // Removing the kind ends the connections as well, so a holder can tell that its listener is
    // gone.
    EXPECT_FALSE(held[1].Connected());

    // A removed listener stays in the table as an empty entry; a new registration works after RemoveEvent.
    Connection c = bus.AddListener<CustomEventType::FoodStatusChanged>([](FoodController*) {});
    c.Disconnect();
    EXPECT_TRUE(bus.HasEvent(CustomEventType::FoodStatusChanged));
    bus.RemoveEvent(CustomEventType::FoodStatusChanged);
    held.emplace_back(bus.AddListener<CustomEventType::FoodStatusChanged>([&](FoodController*) { calls.push_back("bowl"); }));
    bus.TriggerEvent<CustomEventType::FoodStatusChanged>(nullptr);
    EXPECT_EQ(calls.back(), "bowl");
    bus.RemoveEvent(CustomEventType::PlantUnselected);  // unknown: nothing
}

TEST_F(BusTest, ListenerExceptionEndsTheDispatchAndReachesTheCaller) {
    held.emplace_back(Record("before"));
    // The throwing listener sits between two recording ones, to show that those before it have run
    // and those after it are skipped.
    held.emplace_back(bus.AddListener<CustomEventType::PetSelected>([](PetController2D*) { throw std::runtime_error("boom"); }));
    held.emplace_back(Record("after"));
    EXPECT_THROW(bus.TriggerEvent<CustomEventType::PetSelected>(nullptr), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before:-"}));
    // All three registrations remain, the throwing one included; an exception does not unregister
    // its listener.
    EXPECT_EQ(bus.ListenerCount<CustomEventType::PetSelected>(), 3u);  // the bus is intact afterwards
}

// A panel that listens for as long as it lives.
struct Panel : Component {
    POMELU_COMPONENT(Panel)
    int hits = 0;
    // A member, so destroying the component ends the registration.
    ScopedConnection listener;
    void Awake() override {
        // Passing this as the owner lets the bus skip the listener once the component is marked
        // for destruction, while its memory still exists.
        listener = EventManager::Instance().Listen<CustomEventType::TVSelected>(this, [this](TVController*) { ++hits; });
    }
};

TEST_F(BusTest, ScopedListenerEndsWithItsOwnerAndSkipsItOnceMarked) {
    GameObject* go = w.Create("Panel");
    auto* panel = go->AddComponent<Panel>();
    bus.TriggerEvent<CustomEventType::TVSelected>(nullptr);
    EXPECT_EQ(panel->hits, 1);
    Destroy(go);  // marked now, freed at the end of the frame
    bus.TriggerEvent<CustomEventType::TVSelected>(nullptr);
    EXPECT_EQ(panel->hits, 1);
    // The frame's end frees the component and with it the connection, so the panel must not be
    // read after this step.
    w.Step();
    bus.TriggerEvent<CustomEventType::TVSelected>(nullptr);
    EXPECT_EQ(bus.ListenerCount<CustomEventType::TVSelected>(), 0u);
}

// The handle is declared outside the block so that it outlives the first engine and its bus.
// Disconnecting it afterwards must do nothing, not reach into the freed bus.
TEST(Bus, EachEngineHasItsOwnBusAndConnectionsMayOutliveIt) {
    int calls = 0;
    ScopedConnection survivor;
    {
        TestWorld first;
        survivor = EventManager::Instance().Listen<CustomEventType::PetUnselected>([&] { ++calls; });
        EventManager::Instance().TriggerEvent<CustomEventType::PetUnselected>();
    }
    EXPECT_FALSE(survivor.Connected());
    survivor.Disconnect();
    TestWorld second;
    EXPECT_FALSE(Singleton<EventManager>::Instance().HasEvent(CustomEventType::PetUnselected));
    EventManager::Instance().TriggerEvent<CustomEventType::PetUnselected>();
    // The one call came from the first bus; the trigger on the second finds no listener carried
    // over.
    EXPECT_EQ(calls, 1);
}

}  // namespace
