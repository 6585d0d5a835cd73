#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

struct Pet {
    std::string name;
};

// A bus on a fresh engine plus a journal of calls.
struct BusTest : ::testing::Test {
    TestWorld w;
    EventManager& bus = EventManager::Instance();
    std::vector<std::string> calls;

    Action<Pet*> Recorder(std::string tag) {
        return Action<Pet*>([this, tag](Pet* p) { calls.push_back(tag + ":" + (p ? p->name : "-")); });
    }
};

TEST_F(BusTest, TriggerBeforeAnyListenerDoesNothing) {
    Pet pet{"a"};
    bus.TriggerEvent(CustomEventType::FoodSelected, &pet);
    bus.TriggerEvent(CustomEventType::FoodUnselected);
    EXPECT_FALSE(bus.HasEvent(CustomEventType::FoodSelected));
    EXPECT_TRUE(w.log().entries.empty());
}

TEST_F(BusTest, ListenersRunInRegistrationOrderWithTheArgument) {
    Pet pet{"tom"};
    EXPECT_TRUE(bus.AddListener(CustomEventType::PetSelected, Recorder("info")));
    EXPECT_TRUE(bus.AddListener(CustomEventType::PetSelected, Recorder("furniture")));
    bus.TriggerEvent(CustomEventType::PetSelected, &pet);
    EXPECT_EQ(calls, (std::vector<std::string>{"info:tom", "furniture:tom"}));
}

TEST_F(BusTest, TwiceAddedRunsTwiceAndRemoveTakesTheMostRecentRegistration) {
    auto a = Recorder("a");
    auto b = Recorder("b");
    bus.AddListener(CustomEventType::PetSelected, a);
    bus.AddListener(CustomEventType::PetSelected, b);
    bus.AddListener(CustomEventType::PetSelected, a);
    bus.TriggerEvent<Pet*>(CustomEventType::PetSelected, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:-", "b:-", "a:-"}));

    calls.clear();
    Action<Pet*> copyOfA = a;  // copies share the identity
    bus.RemoveListener(CustomEventType::PetSelected, copyOfA);
    bus.TriggerEvent<Pet*>(CustomEventType::PetSelected, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:-", "b:-"}));

    // Same callable wrapped again is another listener: removing it changes nothing.
    calls.clear();
    bus.RemoveListener(CustomEventType::PetSelected, Recorder("a"));
    bus.TriggerEvent<Pet*>(CustomEventType::PetSelected, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:-", "b:-"}));
}

TEST_F(BusTest, ChangesDuringDispatchApplyFromTheNextTrigger) {
    Action<Pet*> self;
    self = Action<Pet*>([&](Pet*) {
        calls.push_back("self");
        bus.RemoveListener(CustomEventType::PetSelected, self);
    });
    Action<Pet*> adder([&](Pet*) {
        calls.push_back("adder");
        bus.AddListener(CustomEventType::PetSelected, Recorder("late"));
    });
    bus.AddListener(CustomEventType::PetSelected, self);
    bus.AddListener(CustomEventType::PetSelected, Recorder("other"));
    bus.AddListener(CustomEventType::PetSelected, adder);

    bus.TriggerEvent<Pet*>(CustomEventType::PetSelected, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other:-", "adder"}));

    calls.clear();
    bus.TriggerEvent<Pet*>(CustomEventType::PetSelected, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"other:-", "adder", "late:-"}));
}

TEST_F(BusTest, RemoveEventDuringDispatchFinishesTheSnapshot) {
    bus.AddListener(CustomEventType::PetUnselected, Action<>([&] {
                        calls.push_back("first");
                        bus.RemoveEvent(CustomEventType::PetUnselected);
                    }));
    bus.AddListener(CustomEventType::PetUnselected, Action<>([&] { calls.push_back("second"); }));
    bus.TriggerEvent(CustomEventType::PetUnselected);
    bus.TriggerEvent(CustomEventType::PetUnselected);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(bus.HasEvent(CustomEventType::PetUnselected));
}

TEST_F(BusTest, OtherArgumentTypesOnAddAreRefusedAndLogged) {
    bus.AddListener(CustomEventType::FoodStatusChanged, Recorder("bowl"));

    EXPECT_FALSE(bus.AddListener(CustomEventType::FoodStatusChanged, Action<>([&] { calls.push_back("none"); })));
    EXPECT_FALSE(bus.AddListener(CustomEventType::FoodStatusChanged, Action<int>([&](int) { calls.push_back("int"); })));
    EXPECT_FALSE(bus.AddListener(CustomEventType::FoodStatusChanged, Action<Pet*>()));  // empty
    EXPECT_EQ(w.log().Count("[EventManager]"), 3);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "FoodStatusChanged"));

    // The entry is unchanged: one listener, still of the first argument list.
    EXPECT_EQ(bus.ListenerCount<Pet*>(CustomEventType::FoodStatusChanged), 1u);
    Pet pet{"bowl1"};
    bus.TriggerEvent(CustomEventType::FoodStatusChanged, &pet);
    EXPECT_EQ(calls, (std::vector<std::string>{"bowl:bowl1"}));
}

TEST_F(BusTest, TriggerWithOtherArgumentTypesDoesNothing) {
    bus.AddListener(CustomEventType::PetSelected, Recorder("info"));
    const Pet constPet{"c"};
    bus.TriggerEvent(CustomEventType::PetSelected);               // no argument
    bus.TriggerEvent(CustomEventType::PetSelected, 7);            // other type
    bus.TriggerEvent(CustomEventType::PetSelected, &constPet);    // const Pet* is not Pet*
    bus.TriggerEvent<Pet*, int>(CustomEventType::PetSelected, nullptr, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(w.log().entries.empty());
}

TEST_F(BusTest, RemoveListenerKeepsTheEntryRemoveEventFreesTheType) {
    auto a = Recorder("a");
    bus.AddListener(CustomEventType::FoodStatusChanged, a);
    bus.RemoveListener(CustomEventType::FoodStatusChanged, a);
    bus.RemoveListener(CustomEventType::FoodStatusChanged, a);           // not registered: nothing
    bus.RemoveListener(CustomEventType::FoodStatusChanged, Action<>());  // other types: nothing
    EXPECT_TRUE(bus.HasEvent(CustomEventType::FoodStatusChanged));
    // The empty entry still carries its argument list.
    EXPECT_FALSE(bus.AddListener(CustomEventType::FoodStatusChanged, Action<>([] {})));

    bus.RemoveEvent(CustomEventType::FoodStatusChanged);
    EXPECT_FALSE(bus.HasEvent(CustomEventType::FoodStatusChanged));
    EXPECT_TRUE(bus.AddListener(CustomEventType::FoodStatusChanged, Action<>([&] { calls.push_back("none"); })));
    bus.TriggerEvent(CustomEventType::FoodStatusChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"none"}));
    bus.RemoveEvent(CustomEventType::PlantUnselected);  // unknown: nothing
}

TEST_F(BusTest, ListenerExceptionEndsTheDispatchAndReachesTheCaller) {
    bus.AddListener(CustomEventType::PetSelected, Recorder("before"));
    bus.AddListener(CustomEventType::PetSelected, Action<Pet*>([](Pet*) { throw std::runtime_error("boom"); }));
    bus.AddListener(CustomEventType::PetSelected, Recorder("after"));
    EXPECT_THROW(bus.TriggerEvent<Pet*>(CustomEventType::PetSelected, nullptr), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before:-"}));
    // The bus is intact afterwards.
    EXPECT_EQ(bus.ListenerCount<Pet*>(CustomEventType::PetSelected), 3u);
}

TEST_F(BusTest, TwoAndThreeArgumentEvents) {
    std::string got;
    bus.AddListener(CustomEventType::TVSelected,
                    Action<int, std::string>([&](int n, std::string s) { got += std::to_string(n) + s; }));
    bus.AddListener(CustomEventType::TVUnselected, Action<int, float, const std::string&>(
                                                       [&](int n, float f, const std::string& s) {
                                                           got += "|" + std::to_string(n + static_cast<int>(f)) + s;
                                                       }));
    bus.TriggerEvent(CustomEventType::TVSelected, 1, std::string("x"));
    bus.TriggerEvent<int, float, const std::string&>(CustomEventType::TVUnselected, 2, 3.0f, "y");
    EXPECT_EQ(got, "1x|5y");
}

TEST(Bus, EachEngineHasItsOwnBus) {
    int calls = 0;
    {
        TestWorld first;
        EventManager::Instance().AddListener(CustomEventType::PetUnselected, Action<>([&] { ++calls; }));
        EventManager::Instance().TriggerEvent(CustomEventType::PetUnselected);
    }
    TestWorld second;
    EXPECT_FALSE(Singleton<EventManager>::Instance().HasEvent(CustomEventType::PetUnselected));
    EventManager::Instance().TriggerEvent(CustomEventType::PetUnselected);
    EXPECT_EQ(calls, 1);
}

}  // namespace
