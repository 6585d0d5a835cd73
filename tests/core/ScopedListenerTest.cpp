/*
 * Exercises the scoped listener handle used with event kinds chosen at run time, where the
 * argument types come from the template list of Listen. A handle owns one registration on the
 * current engine's bus: moving it passes the registration on, and ending it removes the listener.
 * The tests end handles by scope, in mid-dispatch, with a component and after the engine itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ScopedListener.h"
#include "furniture/SelectionEvents.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// A panel that listens for as long as it lives.
struct Panel : Component {
    POMELU_COMPONENT(Panel)
    explicit Panel(int* hits = nullptr) : hits_(hits) {}
    // Registers on waking with the component as owner, which ties the call to the component's
    // state as well as to the handle.
    void Awake() override {
        listener = ScopedListener::Listen<int>(this, CustomEventType::PetSelected, [this](int) { ++*hits_; });
    }
    // Points at a counter in the test, so the count can still be read after the component is
    // freed.
    int* hits_;
    ScopedListener listener;
};

TEST(ScopedListener, RemovesItsRegistrationWhenItEnds) {
    TestWorld w;
    auto& bus = EventManager::Instance();
    int hits = 0;
    {
        auto l = ScopedListener::Listen<int>(CustomEventType::PetSelected, [&](int v) { hits += v; });
        EXPECT_TRUE(l.connected());
        // The moved-to handle is now the one whose end removes the listener. Trigger 2 reaches it
        // inside the block and trigger 5 comes after its end, so hits stays at 2; a leftover
        // registration would make it 7.
        ScopedListener moved = std::move(l);  // the registration moves along
        EXPECT_FALSE(l.connected());
        bus.TriggerEvent(CustomEventType::PetSelected, 2);
    }
    bus.TriggerEvent(CustomEventType::PetSelected, 5);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(bus.ListenerCount<int>(CustomEventType::PetSelected), 0u);
}

TEST(ScopedListener, DisconnectedDuringADispatchIsNotCalledByIt) {
    TestWorld w;
    auto& bus = EventManager::Instance();
    std::vector<int> order;
    // Allocated empty first, because the first listener captures it by reference before the second
    // listener exists.
    auto second = std::make_unique<ScopedListener>();
    auto first = ScopedListener::Listen<>(CustomEventType::PetUnselected, [&] {
        order.push_back(1);
        // Destroys the handle while the bus is still walking the list in which its listener comes
        // next.
        second.reset();  // the listener's holder goes mid-dispatch
    });
    *second = ScopedListener::Listen<>(CustomEventType::PetUnselected, [&] { order.push_back(2); });
    bus.TriggerEvent(CustomEventType::PetUnselected);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(ScopedListener, DestroyedComponentIsNeverCalled) {
    TestWorld w;
    auto& bus = EventManager::Instance();
    int hits = 0;
    auto* obj = w.Create("PetInfoPanel");
    obj->AddComponent<Panel>(&hits);
    bus.TriggerEvent(CustomEventType::PetSelected, 1);
    EXPECT_EQ(hits, 1);

    // Between this call and the step the registration still exists, so it is the owner check that
    // keeps the hits at 1.
    Destroy(obj);  // marked now, freed at the end of the frame
    bus.TriggerEvent(CustomEventType::PetSelected, 1);
    EXPECT_EQ(hits, 1);
    w.Step();
    EXPECT_EQ(bus.ListenerCount<int>(CustomEventType::PetSelected), 0u);
}

TEST(ScopedListener, MismatchGivesADisconnectedListener) {
    TestWorld w;
    // Fixes the argument type of the kind as int. It has to stay alive so that the next
    // registration, which takes no argument, meets a list of another type.
    auto keep = ScopedListener::Listen<int>(CustomEventType::PetSelected, [](int) {});
    auto bad = ScopedListener::Listen<>(CustomEventType::PetSelected, [] {});
    EXPECT_FALSE(bad.connected());
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[EventManager]"));
}

TEST(ScopedListener, OutlivingTheEngineIsSafe) {
    ScopedListener survivor;
    {
        TestWorld w;
        survivor = ScopedListener::Listen<>(CustomEventType::PetUnselected, [] {});
    }
    // The bus went with its engine, so this call must cope with a registration that no longer has
    // a list.
    survivor.Disconnect();
    EXPECT_FALSE(survivor.connected());
}

}  // namespace
