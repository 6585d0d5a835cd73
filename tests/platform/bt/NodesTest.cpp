/*
 * Runs small behaviour trees written as JSON and compares the exact order of task hooks with what
 * each node type promises. A test loads a tree, ticks it in steps of 0.1 s by default, and takes
 * the journal the probe tasks have written since the last look. Blackboard variables are changed
 * between ticks to open or close branches. A probe with no frames ends in its start hook, while
 * one with frames keeps its branch running across ticks.
 */
#include <gtest/gtest.h>

#include "tests/platform/bt/BtTestTasks.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// The world is declared before the tree, so the tree is destroyed first, while the engine its
// tasks use still exists.
struct BtFixture : ::testing::Test {
    TestWorld w;
    std::unique_ptr<bt::BehaviourTree> tree;
    BtJournal& journal() { return w.engine().Service<BtJournal>(); }
    // Replaces the current tree, so one test can go through several. The ASSERT leaves only this
    // function, not the calling test.
    void Load(const char* text) {
        tree = TreeFromText(w.engine(), text);
        ASSERT_TRUE(tree);
    }
    bt::Status Tick(float dt = 0.1f) { return tree->Tick(dt); }
    // Returns the journal and empties it, so each expectation covers only the hooks run since the
    // previous call.
    std::string Take() {
        std::string s = journal().Joined();
        journal().events.clear();
        return s;
    }
};

TEST_F(BtFixture, SequenceRunsInstantChildrenInOneUpdateAndResumesTheRunningOne) {
    Load(R"({"root": {"type": "Sequence", "children": [
        {"task": "Probe", "params": {"id": "a"}},
        {"task": "Probe", "params": {"id": "b", "frames": 2}},
        {"task": "Probe", "params": {"id": "c"}}]}})");
    // Probe a ends in its start hook, so b starts within the same tick. b needs two updates and
    // leaves the sequence running.
    EXPECT_EQ(Tick(), bt::Status::Running);
    EXPECT_EQ(Take(), "start:a stop:a start:b");
    EXPECT_EQ(Tick(), bt::Status::Running);
    EXPECT_EQ(Take(), "update:b");
    // The second update ends b, and c starts and ends in the same tick, which completes the
    // sequence.
    EXPECT_EQ(Tick(), bt::Status::Success);
    EXPECT_EQ(Take(), "update:b stop:b start:c stop:c");
    EXPECT_EQ(Tick(), bt::Status::Running);  // the tree starts over
    EXPECT_EQ(Take(), "start:a stop:a start:b");
}

// Probe a fails, so its sequence skips "never" and fails too. The selector then tries b, which
// succeeds, and leaves "never2" alone. One tick covers the whole path.
TEST_F(BtFixture, SequenceStopsAtAFailureAndSelectorAtASuccess) {
    Load(R"({"root": {"type": "Selector", "children": [
        {"type": "Sequence", "children": [
            {"task": "Probe", "params": {"id": "a", "succeed": false}},
            {"task": "Probe", "params": {"id": "never"}}]},
        {"task": "Probe", "params": {"id": "b"}},
        {"task": "Probe", "params": {"id": "never2"}}]}})");
    EXPECT_EQ(Tick(), bt::Status::Success);
    EXPECT_EQ(Take(), "start:a stop:a start:b stop:b");
}

// Branches are listed from highest to lowest priority: patted, hungry, then wandering, which has
// no guard. The long frame counts keep a started probe running until something interrupts it. The
// guards are bound to variables, so a change shows at the next tick.
constexpr const char* kPriority = R"({"variables": {"hungry": false, "patted": false},
    "root": {"type": "PrioritySelector", "children": [
        {"type": "Sequence", "children": [{"task": "Flag", "params": {"value": {"var": "patted"}}},
                                          {"task": "Probe", "params": {"id": "pat", "frames": 100}}]},
        {"type": "Sequence", "children": [{"task": "Flag", "params": {"value": {"var": "hungry"}}},
                                          {"task": "Probe", "params": {"id": "eat", "frames": 100}}]},
        {"task": "Probe", "params": {"id": "wander", "frames": 100}}]}})";

TEST_F(BtFixture, PrioritySelectorInterruptsALowerBranchBeforeTheHigherOneStarts) {
    Load(kPriority);
    Tick();
    EXPECT_EQ(Take(), "start:wander");
    Tick();
    EXPECT_EQ(Take(), "update:wander");
    // The hungry branch ranks above the running one, so its guard is tried first. The old action's
    // stop hook must come before the new start, or two actions would overlap.
    tree->blackboard().Set("hungry", true);
    Tick();
    EXPECT_EQ(Take(), "stop:wander start:eat");
    // The running branch goes on; its own guard is not re-checked.
    tree->blackboard().Set("hungry", false);
    Tick();
    EXPECT_EQ(Take(), "update:eat");
    tree->blackboard().Set("patted", true);
    Tick();
    EXPECT_EQ(Take(), "stop:eat start:pat");
    // The path follows the active branch from the root and ends with the task's type.
    EXPECT_EQ(tree->CurrentPath(), "PrioritySelector > Sequence > Probe");
}

TEST_F(BtFixture, PrioritySelectorFallsThroughWhenTheRunningBranchFails) {
    Load(R"({"variables": {"go": true}, "root": {"type": "PrioritySelector", "children": [
        {"type": "Sequence", "children": [{"task": "Flag", "params": {"value": {"var": "go"}}},
                                          {"task": "Probe", "params": {"id": "a", "frames": 1, "succeed": false}}]},
        {"task": "Probe", "params": {"id": "b", "frames": 5}}]}})");
    Tick();
    EXPECT_EQ(Take(), "start:a");
    // The closed guard doesn't stop a, which still gets its update. It fails there, and the
    // selector moves on to b in the same tick.
    tree->blackboard().Set("go", false);
    EXPECT_EQ(Tick(), bt::Status::Running);
    EXPECT_EQ(Take(), "update:a stop:a start:b");
}

TEST_F(BtFixture, FinallyCleansUpOnSuccessFailureAndInterruption) {
    struct Case { const char* name; bool succeed; bool interrupt; const char* expected; };
    // Success and failure leave the same journal, since the cleanup doesn't depend on the result.
    // When interrupted, the body gets no update, and the cleanup finishes before the pat branch
    // starts.
    for (const Case& c : {Case{"success", true, false, "update:body stop:body start:release stop:release"},
                          Case{"failure", false, false, "update:body stop:body start:release stop:release"},
                          Case{"interrupted", true, true, "stop:body start:release stop:release start:pat"}}) {
        SCOPED_TRACE(c.name);
        journal().events.clear();
        std::string text = std::string(R"({"variables": {"patted": false}, "root": {"type": "PrioritySelector", "children": [
            {"type": "Sequence", "children": [{"task": "Flag", "params": {"value": {"var": "patted"}}},
                                              {"task": "Probe", "params": {"id": "pat", "frames": 9}}]},
            {"type": "Finally", "child": {"task": "Probe", "params": {"id": "body", "frames": 1, "succeed": )") +
                           (c.succeed ? "true" : "false") + R"(}},
             "cleanup": [{"task": "Probe", "params": {"id": "release"}}]}]}})";
        Load(text.c_str());
        Tick();
        EXPECT_EQ(Take(), "start:body");
        // Opens the higher branch while the body is running, which makes the next tick an
        // interruption.
        if (c.interrupt) tree->blackboard().Set("patted", true);
        Tick();
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(BtFixture, StoppingTheTreeRunsStopHooksAndCleanupsOnce) {
    // The cleanup's id is bound to a variable, so the "r" in the journal shows that the blackboard
    // is still readable while the tree stops.
    Load(R"({"variables": {"who": "r"}, "root": {"type": "Finally", "child": {"task": "Probe", "params": {"id": "a", "frames": 9}},
                      "cleanup": [{"task": "Probe", "params": {"id": {"var": "who"}}}]}})");
    Tick();
    Take();
    tree->Stop();
    EXPECT_EQ(Take(), "stop:a start:r stop:r");
    // Nothing is running any more, so a second stop calls no hooks. The next tick starts the tree
    // from the beginning.
    tree->Stop();
    EXPECT_EQ(Take(), "");
    Tick();
    EXPECT_EQ(Take(), "start:a");
}

TEST_F(BtFixture, PauseCallsPauseHooksAndTheNextUpdateResumes) {
    Load(R"({"root": {"type": "Sequence", "children": [{"task": "Probe", "params": {"id": "a", "frames": 3}}]}})");
    Tick();
    // Of the two pauses only the first reaches the task. No separate resume call exists in this
    // test: the next tick clears the pause, and the probe goes on with an update, not a new start.
    tree->Pause();
    tree->Pause();
    EXPECT_TRUE(tree->paused());
    EXPECT_EQ(Take(), "start:a pause:a");
    Tick();
    EXPECT_FALSE(tree->paused());
    EXPECT_EQ(Take(), "update:a");
}

TEST_F(BtFixture, WaitsRepeatsAndCooldowns) {
    // Wait counts tree time.
    Load(R"({"root": {"type": "Sequence", "children": [{"type": "Wait", "seconds": 0.3},
                                                       {"task": "Probe", "params": {"id": "after"}}]}})");
    // The tick that starts the wait counts too: 0.1, 0.2, and the third tick reaches 0.3 and goes
    // straight on to the probe.
    Tick(); Tick();
    EXPECT_EQ(Take(), "");
    Tick();
    EXPECT_EQ(Take(), "start:after stop:after");

    // WaitUntil runs until its condition holds, or fails at its timeout.
    Load(R"({"variables": {"ready": false}, "root": {"type": "WaitUntil", "timeout": 0.5,
             "child": {"task": "Flag", "params": {"value": {"var": "ready"}}}}})");
    EXPECT_EQ(Tick(), bt::Status::Running);
    tree->blackboard().Set("ready", true);
    EXPECT_EQ(Tick(), bt::Status::Success);
    // The tree has just succeeded, so the next tick starts the wait over with a fresh timeout.
    tree->blackboard().Set("ready", false);
    bt::Status last = bt::Status::Running;
    int ticks = 0;
    // The limit of 20 ticks keeps a timeout that doesn't fire from hanging the test.
    while (last == bt::Status::Running && ticks < 20) { last = Tick(); ++ticks; }
    EXPECT_EQ(last, bt::Status::Failure);
    EXPECT_EQ(ticks, 6);  // 0, 0.1 ... 0.5

    // Repeat: a fixed count, one run per update.
    Load(R"({"root": {"type": "Repeat", "times": 2, "child": {"task": "Probe", "params": {"id": "r"}}}})");
    // The probe ends at once, yet the second run waits for the next tick, so the first tick
    // reports Running.
    EXPECT_EQ(Tick(), bt::Status::Running);
    EXPECT_EQ(Tick(), bt::Status::Success);
    EXPECT_EQ(Take(), "start:r stop:r start:r stop:r");
    Load(R"({"root": {"type": "Repeat", "untilFailure": true, "child": {"task": "Probe", "params": {"id": "f", "succeed": false}}}})");
    // The child's failure is what this repeat waits for, so the node itself reports Success.
    EXPECT_EQ(Tick(), bt::Status::Success);

    // Cooldown: after a failure the child is skipped for the given time.
    Load(R"({"root": {"type": "Cooldown", "seconds": 1, "child": {"task": "Probe", "params": {"id": "c", "succeed": false}}}})");
    EXPECT_EQ(Tick(), bt::Status::Failure);
    Take();
    // Nine ticks make 0.9 s, short of the one-second cooldown. The node reports Failure without
    // starting the child, so the journal stays empty. The tenth tick reaches 1.0 and runs it
    // again.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Tick(), bt::Status::Failure);
    EXPECT_EQ(Take(), "");
    Tick();
    EXPECT_EQ(Take(), "start:c stop:c");
}

TEST_F(BtFixture, InvertedConditionsAndInvertDecorator) {
    // Two ways to invert: the flag on a condition, and a decorator node around an action. Each
    // turns a false result into success, and the sequence succeeds only if both do.
    Load(R"({"root": {"type": "Sequence", "children": [
        {"task": "Flag", "params": {"value": false}, "invert": true},
        {"type": "Invert", "child": {"task": "Probe", "params": {"id": "x", "succeed": false}}}]}})");
    EXPECT_EQ(Tick(), bt::Status::Success);
}

}  // namespace
}  // namespace pomelu::test
