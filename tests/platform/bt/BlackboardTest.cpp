/*
 * Covers how behaviour tree tasks reach their data: values through blackboard parameters, and
 * components through the tree context. Parameters are switched from fixed to bound and then
 * compared with the variable from both sides. Object and component lookups are repeated around
 * Destroy and the following step, since a stale pointer would show there.
 */
#include <gtest/gtest.h>

#include "platform/bt/BBParameter.h"
#include "platform/bt/Task.h"
#include "platform/core/Engine.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// The explicit numbers matter: the tests move these values in and out of an integer variable.
enum class Mode { A = 0, B = 1, C = 2 };

TEST(Blackboard, BoundParameterIsReadAtEveryUseAndWritesTheVariable) {
    bt::Blackboard bb;
    bb.Set("threshold", 20);
    bt::BBParameter<int> p{5};
    // Attaching a blackboard does not bind the parameter; it keeps its own 5 until BindTo names a
    // variable.
    p.SetBlackboard(&bb);
    EXPECT_EQ(p.Get(), 5);  // fixed while unbound
    p.BindTo("threshold");
    EXPECT_EQ(p.Get(), 20);
    bb.Set("threshold", 35);
    EXPECT_EQ(p.Get(), 35);
    p.Set(7);
    EXPECT_EQ(bb.Get<int>("threshold"), 7);
}

TEST(Blackboard, ConversionsBetweenKinds) {
    bt::Blackboard bb;
    bb.Set("i", 3);
    bb.Set("f", 2.5f);
    bb.Set("s", std::string("x"));
    EXPECT_FLOAT_EQ(bb.Get<float>("i"), 3.0f);
    // The fraction is cut off, so 2.5 reads as 2.
    EXPECT_EQ(bb.Get<int>("f"), 2);
    // No enumerator has the value 3. The number is passed through without a range check and does
    // not fall back to A.
    EXPECT_EQ(bb.Get<Mode>("i", Mode::A), static_cast<Mode>(3));
    EXPECT_EQ(bb.Get<int>("s", -1), -1);        // wrong kind: fallback
    EXPECT_EQ(bb.Get<int>("missing", -2), -2);  // unknown: fallback

    bt::BBParameter<Mode> m{Mode::B};
    m.SetBlackboard(&bb);
    m.BindTo("i");
    bb.Set("i", 2);
    EXPECT_EQ(m.Get(), Mode::C);
    // The enumeration value is stored as its number, so an integer read of the variable gives 0.
    m.Set(Mode::A);
    EXPECT_EQ(bb.Get<int>("i"), 0);
    EXPECT_FALSE(m.SetFixed(bt::Value(std::string("B"))));  // a text is no enumeration value
}

TEST(Blackboard, ObjectParameterReadsNoneOnceTheObjectIsDestroyed) {
    TestWorld w;
    auto* bowl = w.Create("Bowl");
    bt::Blackboard bb;
    bt::BBObject bound;
    bound.SetBlackboard(&bb);
    bound.BindTo("food");
    EXPECT_EQ(bound.Get(), nullptr);  // variable not set yet
    // Writing through the binding creates the variable that was missing a line earlier.
    bound.Set(bowl);
    EXPECT_EQ(bound.Get(), bowl);
    bt::BBObject fixed{bowl};
    // Both parameters read none right after this call, before the step below has run.
    Destroy(bowl);
    EXPECT_EQ(bound.Get(), nullptr);
    EXPECT_EQ(fixed.Get(), nullptr);
    w.Step();
    EXPECT_EQ(bound.Get(), nullptr);
}


// Two empty component types, so a lookup by one type can be told apart from a lookup by the other.
struct Part : Component {
    POMELU_COMPONENT(Part)
};
struct OtherPart : Component {
    POMELU_COMPONENT(OtherPart)
};

// The tasks' component lookups are kept per type, and follow the agent's components as they come and go.
TEST(TreeContext, AgentComponentFollowsTheAgentsComponents) {
    TestWorld w;
    auto* cat = w.Create("Cat");
    auto* dog = w.Create("Dog");
    bt::TreeContext ctx;
    EXPECT_EQ(ctx.AgentComponent<Part>(), nullptr);  // no agent
    ctx.SetAgent(cat);
    EXPECT_EQ(ctx.AgentComponent<Part>(), nullptr);  // not there yet
    auto* first = cat->AddComponent<Part>();
    auto* other = cat->AddComponent<OtherPart>();
    auto* second = cat->AddComponent<Part>();
    // The earlier lookup that found nothing must not be remembered. With two Parts present, the
    // one added first is returned.
    EXPECT_EQ(ctx.AgentComponent<Part>(), first);
    EXPECT_EQ(ctx.AgentComponent<OtherPart>(), other);
    EXPECT_EQ(ctx.AgentComponent<Part>(), first);
    Destroy(first);
    EXPECT_EQ(ctx.AgentComponent<Part>(), second);  // a component asked to go is no longer found
    w.Step();
    EXPECT_EQ(ctx.AgentComponent<Part>(), second);
    // Added before the agent changes, so the next lookup must drop the cat's Part and find this
    // one. The cat's OtherPart must not carry over either.
    auto* dogs = dog->AddComponent<Part>();
    ctx.SetAgent(dog);
    EXPECT_EQ(ctx.AgentComponent<Part>(), dogs);
    EXPECT_EQ(ctx.AgentComponent<OtherPart>(), nullptr);
    Destroy(dog);
    EXPECT_EQ(ctx.AgentComponent<Part>(), nullptr);
}

}  // namespace
}  // namespace pomelu::test
