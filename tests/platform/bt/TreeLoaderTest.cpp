/*
 * Checks what the tree loader accepts and how the owner component drives a tree from the frame
 * loop. The loader tests build trees from JSON text or a resource name and look at both the result
 * and the log. The owner tests put a tree on a game object, step the world and read the journal,
 * so they cover the link between frames, enabling, destruction and the tree's hooks.
 */
#include <gtest/gtest.h>

#include "platform/bt/BehaviourTreeOwner.h"
#include "tests/platform/bt/BtTestTasks.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

TEST(TreeLoader, UnusableTreesAreRefusedWithAnError) {
    struct Case { const char* name; const char* text; const char* logged; };
    // Each case expects a part of the logged message. In "fixed result" a variable n exists, but
    // "saveTo": "n" is plain text; only {"var": "n"} would bind it. A task that writes a result
    // needs such a binding, or the result would have nowhere to go.
    const Case cases[] = {
        {"no root", R"({"variables": {}})", "needs a \"root\""},
        {"unknown task", R"({"root": {"task": "Nope"}})", "unknown task"},
        {"unknown type", R"({"root": {"type": "Parallel", "children": [{"task": "Probe"}]}})", "unknown node type"},
        {"empty composite", R"({"root": {"type": "Sequence", "children": []}})", "non-empty \"children\""},
        {"decorator without child", R"({"root": {"type": "Repeat"}})", "needs a \"child\""},
        {"unbound result", R"({"root": {"task": "WriteName"}})", "must be bound to a variable"},
        {"fixed result", R"({"variables": {"n": ""}, "root": {"task": "WriteName", "params": {"saveTo": "n"}}})",
         "must be bound to a variable"},
        {"unknown variable", R"({"root": {"task": "Flag", "params": {"value": {"var": "nope"}}}})", "unknown variable \"nope\""},
        {"wrong kind", R"({"root": {"task": "Probe", "params": {"frames": "two"}}})", "wrong kind"},
        {"inverted action", R"({"root": {"task": "Probe", "invert": true}})", "only conditions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case gives it an empty log. Two cases expect the same message, so
        // a shared log could let one pass on the other's error.
        TestWorld w;
        EXPECT_EQ(TreeFromText(w.engine(), c.text), nullptr);
        EXPECT_TRUE(w.log().Contains(LogLevel::Error, c.logged));
    }
}

TEST(TreeLoader, UnknownParametersOnlyWarn) {
    TestWorld w;
    // Probe doesn't declare "colour" among its parameters. That alone doesn't refuse the tree,
    // unlike a known parameter with a value of the wrong kind.
    auto tree = TreeFromText(w.engine(), R"({"root": {"task": "Probe", "params": {"id": "a", "colour": 3}}})");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "unknown parameter \"colour\""));
}

TEST(TreeLoader, MissingResourceIsLogged) {
    TestWorld w;
    EXPECT_EQ(bt::LoadTree(w.engine(), "BT/DoesNotExist"), nullptr);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "BT/DoesNotExist"));
}

TEST(BehaviourTreeOwner, TicksOncePerFrameWithItsObjectAsAgent) {
    TestWorld w;
    auto* pet = w.Create("Kitty");
    auto* owner = pet->AddComponent<BehaviourTreeOwner>();
    // WriteName stores the name of its agent, so the variable shows which object the owner handed
    // to the tree.
    owner->SetTree(TreeFromText(w.engine(), R"({"variables": {"who": ""}, "root": {"type": "Sequence", "children": [
        {"task": "WriteName", "params": {"saveTo": {"var": "who"}}},
        {"task": "Probe", "params": {"id": "a", "frames": 2}}]}})"));
    // The first frame runs WriteName and starts the probe. The next two frames give it its two
    // updates, and the second one ends it. A tree ticked twice in a frame would journal more.
    w.Step();
    EXPECT_EQ(owner->blackboard()->Get<std::string>("who"), "Kitty");
    w.Step();
    w.Step();
    EXPECT_EQ(w.engine().Service<BtJournal>().Joined(), "start:a update:a update:a stop:a");
}

TEST(BehaviourTreeOwner, DisablingPausesAndDestroyingStops) {
    TestWorld w;
    auto* pet = w.Create("Kitty");
    auto* owner = pet->AddComponent<BehaviourTreeOwner>();
    owner->SetTree(TreeFromText(w.engine(), R"({"root": {"task": "Probe", "params": {"id": "a", "frames": 100}}})"));
    auto& j = w.engine().Service<BtJournal>();
    w.Step();
    // The step below adds nothing after the pause, since a disabled owner doesn't tick its tree.
    // Enabling it again continues the probe with an update and not with a second start.
    owner->SetEnabled(false);
    w.Step();
    EXPECT_EQ(j.Joined(), "start:a pause:a");
    owner->SetEnabled(true);
    w.Step();
    EXPECT_EQ(j.Joined(), "start:a pause:a update:a");
    // The probe is far from its 100 frames, so the stop hook can only come from the destruction.
    Destroy(pet);
    w.Step();
    EXPECT_EQ(j.Joined(), "start:a pause:a update:a stop:a");
}

TEST(BehaviourTreeOwner, CurrentPathIsLoggedAtDebugLevelWhenItChanges) {
    TestWorld w;
    // The path is logged at debug level, so the minimum level has to be lowered before the tree
    // runs.
    w.engine().log().SetMinLevel(LogLevel::Debug);
    auto* pet = w.Create("Kitty");
    auto* owner = pet->AddComponent<BehaviourTreeOwner>();
    // The node's "name" takes the place of its type in the path, which gives "Idle > Probe".
    owner->SetTree(TreeFromText(w.engine(), R"({"root": {"type": "Sequence", "name": "Idle", "children": [
        {"task": "Probe", "params": {"id": "a", "frames": 3}}]}})"));
    // One start and two updates leave the probe running, so the path is the same in all three
    // frames and is logged once.
    w.Step(0.1f, 3);
    EXPECT_EQ(w.log().Count("[BT] Kitty Test: Idle > Probe"), 1);
    EXPECT_TRUE(w.log().Contains(LogLevel::Debug, "[BT] Kitty Test: Idle > Probe"));
}

}  // namespace
}  // namespace pomelu::test
