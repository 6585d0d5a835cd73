// Refused calls at the engine's boundaries, and the one weak handle for objects and interfaces.
#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

int Halved(int v) {
    POMELU_FAIL_COND_V(v % 2 != 0, "only even numbers are halved", -1);
    return v / 2;
}

void Count(int* n) {
    POMELU_FAIL_COND(n == nullptr, "a counter is given");
    ++*n;
}

// A refused call says which rule it broke and leaves the function, in every build (it never aborts).
TEST(Checks, ARefusedCallLogsTheRuleAndReturns) {
    TestWorld w;
    EXPECT_EQ(Halved(8), 4);
    EXPECT_TRUE(w.log().entries.empty());
    EXPECT_EQ(Halved(7), -1);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Check] only even numbers are halved (v % 2 != 0) at"));
    Count(nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Check] a counter is given (n == nullptr)"));
}

// The interface tree never loops: an object put under itself or under its own child stays where it
// was, and the log says why.
TEST(Checks, TheTreeRefusesALoop) {
    TestWorld w;
    GameObject* root = w.Create("Root");
    GameObject* child = w.Create("Child");
    GameObject* grandchild = w.Create("Grandchild");
    child->transform().SetParent(&root->transform());
    grandchild->transform().SetParent(&child->transform());

    root->transform().SetParent(&root->transform());
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Check] an object cannot be its own parent"));
    root->transform().SetParent(&grandchild->transform());
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Check] an object cannot be put under one of its own children"));
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &root->transform());
    EXPECT_EQ(grandchild->transform().parent(), &child->transform());
    ASSERT_EQ(root->transform().children().size(), 1u);
}

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
struct Greeter : Component, IGreeter {
    int Greet() override { return 7; }
};

// Ref<T> holds a component through an interface as it holds a component: it reads as none as soon as
// the component (or its object) is asked to go.
TEST(Checks, ARefToAnInterfaceReadsNoneOnceItsComponentGoes) {
    TestWorld w;
    GameObject* a = w.Create("A");
    auto* greeter = a->AddComponent<Greeter>();
    Ref<IGreeter> byInterface = a->GetComponent<IGreeter>();
    Ref<IGreeter> converted = Ref<Greeter>(greeter);
    InterfaceRef<IGreeter> named(greeter);
    ASSERT_NE(byInterface.get(), nullptr);
    EXPECT_EQ(byInterface->Greet(), 7);
    EXPECT_TRUE(converted == byInterface.get());
    EXPECT_TRUE(named == byInterface);
    Destroy(greeter);
    EXPECT_EQ(byInterface.get(), nullptr);
    EXPECT_EQ(converted.get(), nullptr);
    EXPECT_TRUE(byInterface.expired());
    w.Step();
    EXPECT_EQ(named.get(), nullptr);

    GameObject* b = w.Create("B");
    Ref<IGreeter> onB = b->AddComponent<Greeter>();
    Destroy(b);
    EXPECT_EQ(onB.get(), nullptr);
    EXPECT_FALSE(Ref<IGreeter>().expired());
}

}  // namespace
