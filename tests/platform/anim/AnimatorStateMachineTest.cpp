/*
 * Exercises the animator's frame-by-frame evaluation: which transition is taken, which hooks run
 * in what order and which clip frame is shown. The tests build a controller in code, put it on an
 * animator in a fresh TestWorld, set parameters and step the world. The first step enters the
 * default state and can already take one transition from it; later steps advance time, then either
 * switch state or run the update hooks. Recorders turn hook calls into a log that is compared
 * whole, so a change in their order fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace pomelu {
namespace {

using test::MakeAnimator;
using test::Record;
using test::Recorder;
using test::TestWorld;
using Log = std::vector<std::string>;

TEST(AnimatorTransitions, ConditionModesTable) {
    struct Case {
        const char* what;
        AnimatorParameterType type;
        ConditionMode mode;
        float threshold;
        float value;  // bool: 0/1
        bool taken;
    };
    using T = AnimatorParameterType;
    using M = ConditionMode;
    // The comparisons are strict: a value equal to the threshold satisfies neither Greater nor
    // Less, as the rows with 0.5 against 0.5 and 0.1 against 0.1 show.
    const Case cases[] = {
        {"bool If true", T::Bool, M::If, 0, 1, true},
        {"bool If false", T::Bool, M::If, 0, 0, false},
        {"bool IfNot false", T::Bool, M::IfNot, 0, 0, true},
        {"bool IfNot true", T::Bool, M::IfNot, 0, 1, false},
        {"float Greater above", T::Float, M::Greater, 0.5f, 0.51f, true},
        {"float Greater equal", T::Float, M::Greater, 0.5f, 0.5f, false},
        {"float Less below", T::Float, M::Less, 0.1f, 0.05f, true},
        {"float Less equal", T::Float, M::Less, 0.1f, 0.1f, false},
        {"float Greater negative", T::Float, M::Greater, -0.5f, -0.4f, true},
        {"int Equals", T::Int, M::Equals, 2, 2, true},
        {"int Equals other", T::Int, M::Equals, 2, 3, false},
        {"int NotEqual", T::Int, M::NotEqual, 2, 3, true},
        {"int NotEqual same", T::Int, M::NotEqual, 2, 2, false},
        {"int Greater", T::Int, M::Greater, 1, 2, true},
        {"int Less", T::Int, M::Less, 1, 1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto ctl = std::make_shared<AnimatorController>();
        AnimatorParameter p;
        p.name = "p";
        p.type = c.type;
        ctl->AddParameter(p);
        auto& base = ctl->Layer();
        base.AddState("A");
        base.AddState("B");
        base.AddTransition("A", "B").When("p", c.mode, c.threshold);
        auto* a = MakeAnimator(w, ctl);
        // Each type needs its own setter, since a mismatched one is ignored and would leave p at
        // its default. No row uses Trigger; its case completes the switch.
        switch (c.type) {
        case T::Bool: a->SetBool("p", c.value != 0); break;
        case T::Float: a->SetFloat("p", c.value); break;
        case T::Int: a->SetInteger("p", static_cast<int>(c.value)); break;
        case T::Trigger: break;
        }
        // One step is enough: it enters A and checks A's transitions in the same frame.
        w.Step();
        EXPECT_EQ(a->CurrentStateName(), c.taken ? "B" : "A");
    }
}

TEST(AnimatorTransitions, AllConditionsMustHold) {
    TestWorld w;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("isMoving").AddFloat("speed");
    auto& base = ctl->Layer();
    base.AddState("Idle");
    base.AddState("Run");
    base.AddTransition("Idle", "Run").When("isMoving", ConditionMode::If).When("speed", ConditionMode::Greater, 2);
    auto* a = MakeAnimator(w, ctl);
    a->SetBool("isMoving", true);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetFloat("speed", 3);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Run");
}

// Idle is states[0] and Sleep is states[1], which a later test relies on. No transition refers to
// the trigger named unused, so nothing here can consume it. Without a log the states carry no
// behaviours.
std::shared_ptr<AnimatorController> SleepController(Log* log = nullptr) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("sleepTrigger").AddTrigger("getUpTrigger").AddTrigger("unused");
    auto& base = ctl->Layer();
    auto& idle = base.AddState("Idle");
    auto& sleep = base.AddState("Sleep");
    if (log) {
        Record(idle, *log, "idle");
        Record(sleep, *log, "sleep");
    }
    base.AddTransition("Idle", "Sleep").When("sleepTrigger", ConditionMode::If);
    base.AddTransition("Sleep", "Idle").When("getUpTrigger", ConditionMode::If);
    return ctl;
}

// Frames in which no parameter changed do not hide a later change: the same value written again keeps
// the state; a new value, or a trigger, switches at the next frame.
TEST(AnimatorTransitions, AChangeAfterQuietFramesIsSeen) {
    TestWorld w;
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("go").AddTrigger("jump");
    auto& base = c->Layer();
    base.AddState("Idle");
    base.AddState("Walk");
    base.AddState("Jump");
    base.AddTransition("Idle", "Walk").When("go", ConditionMode::If);
    base.AddTransition(kAnyState, "Jump").When("jump", ConditionMode::If).NoSelf();
    auto* a = MakeAnimator(w, c);
    w.Step(0.1f, 5);
    a->SetBool("go", false);
    w.Step(0.1f, 5);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetBool("go", true);
    w.Step(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    w.Step(0.1f, 5);
    a->SetTrigger("jump");
    w.Step(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
}

// A parameter that changes every frame does not hide a change to another one, in any layer, nor among
// parameters past the 63rd (which share one change bit).
TEST(AnimatorTransitions, AChangeIsSeenAmongParametersThatChangeEveryFrame) {
    TestWorld w;
    auto c = std::make_shared<AnimatorController>();
    // go takes index 0 and noise index 1. The loop then fills 2 to 63, which pushes the three
    // parameters after it into the group that shares a change bit.
    c->AddBool("go").AddFloat("noise");
    for (int i = 2; i < 64; ++i) c->AddFloat("f" + std::to_string(i));
    c->AddBool("far").AddBool("farther").AddInt("farthest");  // indices 64, 65, 66
    auto& base = c->Layer(0);
    base.AddState("Idle");
    base.AddState("Walk");
    base.AddState("Run");
    base.AddState("Stop");
    base.AddTransition("Idle", "Walk").When("go", ConditionMode::If);
    // noise counts up from 1 and is above -1 on every frame, so in practice this transition waits
    // for far alone.
    base.AddTransition("Walk", "Run").When("far", ConditionMode::If).When("noise", ConditionMode::Greater, -1);
    base.AddTransition(kAnyState, "Stop").When("farthest", ConditionMode::Equals, 3).NoSelf();
    auto& face = c->Layer(1);
    face.AddState("Open");
    face.AddState("Closed");
    face.AddTransition("Open", "Closed").When("farther", ConditionMode::If);
    auto* a = MakeAnimator(w, c);
    int frame = 0;
    // Writes a new noise value before each step, so no frame in this test is free of parameter
    // changes.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            a->SetFloat("noise", static_cast<float>(++frame));
            w.Step(0.1f);
        }
    };
    frames(5);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetBool("go", true);
    frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    frames(5);
    a->SetBool("far", true);
    frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    EXPECT_EQ(a->CurrentStateName(1), "Open");
    a->SetBool("farther", true);  // shares its bit with "far", which no longer changes
    frames(1);
    EXPECT_EQ(a->CurrentStateName(1), "Closed");
    // This is a change that does not satisfy the condition: 2 is not 3, so Run has to stay.
    a->SetInteger("farthest", 2);
    frames(3);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    a->SetInteger("farthest", 3);
    frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Stop");
}

TEST(AnimatorTriggers, ATakenTransitionConsumesItsTrigger) {
    TestWorld w;
    auto* a = MakeAnimator(w, SleepController());
    a->SetTrigger("sleepTrigger");
    EXPECT_TRUE(a->GetTrigger("sleepTrigger"));
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
    EXPECT_FALSE(a->GetTrigger("sleepTrigger"));
    w.Step(1.0f / 60, 3);
    EXPECT_EQ(a->CurrentStateName(), "Sleep");  // fired once only
}

TEST(AnimatorTriggers, AnUnusedTriggerStaysSetUntilUsedOrReset) {
    TestWorld w;
    auto* a = MakeAnimator(w, SleepController());
    a->SetTrigger("getUpTrigger");  // no transition out of Idle uses it
    a->SetTrigger("unused");
    w.Step(1.0f / 60, 5);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(a->GetTrigger("getUpTrigger"));
    a->SetTrigger("sleepTrigger");
    w.Step();  // Idle -> Sleep, consuming only sleepTrigger
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
    EXPECT_TRUE(a->GetTrigger("getUpTrigger"));
    w.Step();  // the old trigger now sends it back
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_FALSE(a->GetTrigger("getUpTrigger"));
    EXPECT_TRUE(a->GetTrigger("unused"));
    a->ResetTrigger("unused");
    EXPECT_FALSE(a->GetTrigger("unused"));
}

TEST(AnimatorTriggers, ResetBeforeEvaluationCancelsTheTransition) {
    TestWorld w;
    auto* a = MakeAnimator(w, SleepController());
    a->SetTrigger("sleepTrigger");
    a->ResetTrigger("sleepTrigger");
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST(AnimatorHooks, ExitOldThenEnterNewAndUpdateEachFrameAfter) {
    TestWorld w;
    Log log;
    auto* a = MakeAnimator(w, SleepController(&log));
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(log.empty());  // enter hooks wait for the first evaluation
    w.Step();
    w.Step();
    a->SetTrigger("sleepTrigger");
    w.Step();
    w.Step();
    // Step 1 enters Idle, step 2 updates it, step 3 switches and step 4 updates Sleep. The
    // switching frame runs no update, neither for the state being left nor for the one being
    // entered.
    EXPECT_EQ(log, (Log{"idle:enter Idle", "idle:update Idle", "idle:exit Idle", "sleep:enter Sleep",
                        "sleep:update Sleep"}));
}

TEST(AnimatorHooks, OneTransitionPerFrame) {
    TestWorld w;
    auto ctl = std::make_shared<AnimatorController>();
    // go is true from the start, so both conditions hold at once. The second step moves on
    // although no parameter has changed since the first: entering B must be enough to have B's
    // transitions checked.
    ctl->AddBool("go", true);
    auto& base = ctl->Layer();
    base.AddState("A");
    base.AddState("B");
    base.AddState("C");
    base.AddTransition("A", "B").When("go", ConditionMode::If);
    base.AddTransition("B", "C").When("go", ConditionMode::If);
    auto* a = MakeAnimator(w, ctl);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "B");
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "C");
}

TEST(AnimatorHooks, EvaluatedAfterGameCodeInTheSameFrame) {
    struct Setter : Component {
        Animator* anim = nullptr;
        bool fire = false;
        // Update runs ahead of the animator's evaluation within a step, so a trigger set here
        // takes effect in the same frame and not one later.
        void Update(float) override {
            if (fire) anim->SetTrigger("sleepTrigger");
        }
    };
    TestWorld w;
    auto* a = MakeAnimator(w, SleepController());
    auto* setter = w.Create("Game")->AddComponent<Setter>();
    setter->anim = a;
    w.Step();
    setter->fire = true;
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
}

// Updates are not recorded, so a frame that stays in the same state adds nothing to the log.
// toSelf decides whether the transition from any state may restart Pat while Pat is current.
std::shared_ptr<AnimatorController> AnyStateController(bool toSelf, Log& log) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("patTrigger").AddBool("isMoving");
    auto& base = ctl->Layer();
    Record(base.AddState("Idle"), log, "idle", false);
    Record(base.AddState("Walk"), log, "walk", false);
    Record(base.AddState("Pat"), log, "pat", false);
    base.AddTransition("Idle", "Walk").When("isMoving", ConditionMode::If);
    base.AddTransition(kAnyState, "Pat").When("patTrigger", ConditionMode::If).canTransitionToSelf = toSelf;
    return ctl;
}

TEST(AnimatorAnyState, TakesPriorityOverTheStatesOwnTransitions) {
    TestWorld w;
    Log log;
    auto* a = MakeAnimator(w, AnyStateController(false, log));
    w.Step();
    // Both ways out of Idle are ready in the same frame: its own to Walk, and the one from any
    // state to Pat, which was added later. Priority therefore comes from the kind of transition,
    // not from the order of adding.
    a->SetBool("isMoving", true);
    a->SetTrigger("patTrigger");
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Pat");
    EXPECT_FALSE(a->GetTrigger("patTrigger"));
}

TEST(AnimatorAnyState, TransitionToSelfOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf);
        TestWorld w;
        Log log;
        auto* a = MakeAnimator(w, AnyStateController(toSelf, log));
        a->SetTrigger("patTrigger");
        w.Step();
        ASSERT_EQ(a->CurrentStateName(), "Pat");
        w.Step(0.25f);
        // Pat has no clip, yet its normalized time still moves on, which gives a value to compare
        // a restart with.
        float before = a->NormalizedTime();
        EXPECT_GT(before, 0);
        log.clear();
        a->SetTrigger("patTrigger");
        w.Step(0.25f);
        EXPECT_EQ(a->CurrentStateName(), "Pat");
        if (toSelf) {
            EXPECT_EQ(log, (Log{"pat:exit Pat", "pat:enter Pat"}));
            // The restart puts the time back to 0, and the 0.25 s of this step is not added to the
            // new pass.
            EXPECT_EQ(a->NormalizedTime(), 0);
            EXPECT_FALSE(a->GetTrigger("patTrigger"));
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_GT(a->NormalizedTime(), before);
            EXPECT_TRUE(a->GetTrigger("patTrigger"));  // not used, so still set
        }
    }
}

// ready starts true when no condition is wanted, so the exit time alone decides; otherwise it
// starts false and the test must set it. The clip does not loop, but its normalized time runs on
// past 1, so an exit time of 2 can be reached.
std::shared_ptr<AnimatorController> ExitTimeController(float exitTime, bool withCondition) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("ready", !withCondition);
    // 4 frames at 4 fps: one pass is 1 s.
    ctl->AddClip({"startEat", {"eat_0", "eat_1", "eat_2", "eat_3"}, 4, false});
    auto& base = ctl->Layer();
    base.AddState("StartEat", "startEat");
    base.AddState("Eating");
    base.AddTransition("StartEat", "Eating").ExitTime(exitTime).When("ready", ConditionMode::If);
    return ctl;
}

TEST(AnimatorExitTime, WaitsForTheNormalizedTime) {
    struct Case { float exitTime; int framesBefore; };  // frames of 0.25 s after the entering one
    // Each step adds 0.25 to the normalized time of the 1 s clip. For exit time 0.5 the entering
    // step leaves it at 0, the next gives 0.25 and still StartEat, and the one after reaches 0.5
    // and switches. Quarters add up exactly in floating point, so landing right on the exit time
    // is reliable.
    for (Case c : {Case{1, 4}, Case{0.5f, 2}, Case{2, 8}}) {
        SCOPED_TRACE(c.exitTime);
        TestWorld w;
        auto* a = MakeAnimator(w, ExitTimeController(c.exitTime, false));
        w.Step(0.25f);  // enters StartEat
        w.Step(0.25f, c.framesBefore - 1);
        EXPECT_EQ(a->CurrentStateName(), "StartEat");
        w.Step(0.25f);
        EXPECT_EQ(a->CurrentStateName(), "Eating");
    }
}

TEST(AnimatorExitTime, BelowOneFiresOncePerPassWhenConditionsHold) {
    TestWorld w;
    auto* a = MakeAnimator(w, ExitTimeController(0.5f, true));
    w.Step(0.25f, 3);  // t = 0.5: crossed, but not ready
    // Becoming ready after 0.5 has been passed does not make up for the missed crossing. The next
    // three steps stand at 0.75, 1 and 1.25, so the transition has to wait for 1.5.
    a->SetBool("ready", true);
    w.Step(0.25f, 3);  // t = 1.25: no crossing since
    EXPECT_EQ(a->CurrentStateName(), "StartEat");
    w.Step(0.25f);     // t = 1.5: the next pass's crossing
    EXPECT_EQ(a->CurrentStateName(), "Eating");
}

TEST(AnimatorSubMachines, EnterAndExitHooksOnlyWhenCrossingTheBoundary) {
    TestWorld w;
    Log log;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("sleepTrigger").AddTrigger("getUpTrigger").AddTrigger("next");
    auto& base = ctl->Layer();
    base.AddState("Idle");
    // The returned index serves both to find the machine in subMachines and as the parent argument
    // of AddState.
    int sleep = base.AddSubMachine("Sleep");
    Record(base.subMachines[sleep], log, "machine", false);
    base.AddState("LieDown", "", sleep);
    base.AddState("Sleeping", "", sleep);
    base.AddTransition("Idle", "LieDown").When("sleepTrigger", ConditionMode::If);
    // Both ends lie inside Sleep, so this switch runs state hooks on the machine's behaviour but
    // no machine hooks.
    base.AddTransition("LieDown", "Sleeping").When("next", ConditionMode::If);
    base.AddTransition("Sleeping", "Idle").When("getUpTrigger", ConditionMode::If);
    auto* a = MakeAnimator(w, ctl);
    w.Step();
    EXPECT_TRUE(log.empty());
    a->SetTrigger("sleepTrigger");
    w.Step();
    a->SetTrigger("next");
    w.Step();
    a->SetTrigger("getUpTrigger");
    w.Step();
    // A behaviour on a machine also hears the hooks of the states inside it. The machine's enter
    // comes before the first state's enter, and its exit after the last state's exit.
    EXPECT_EQ(log, (Log{"machine:machine enter Sleep", "machine:enter LieDown", "machine:exit LieDown",
                        "machine:enter Sleeping", "machine:exit Sleeping", "machine:machine exit Sleep"}));
    // Idle sits directly on the layer, which is reported as an empty machine name.
    EXPECT_EQ(a->CurrentStateInfo().machine, "");
}

TEST(AnimatorSubMachines, NestedMachinesEnterOutsideInAndExitInsideOut) {
    TestWorld w;
    Log log;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("in").AddTrigger("out");
    auto& base = ctl->Layer();
    base.AddState("Idle");
    int outer = base.AddSubMachine("Play");
    int inner = base.AddSubMachine("Mouse", outer);
    Record(base.subMachines[outer], log, "outer", false);
    Record(base.subMachines[inner], log, "inner", false);
    Record(base.AddState("Chase", "", inner), log, "state", false);
    base.AddTransition("Idle", "Chase").When("in", ConditionMode::If);
    base.AddTransition("Chase", "Idle").When("out", ConditionMode::If);
    auto* a = MakeAnimator(w, ctl);
    a->SetTrigger("in");
    w.Step();
    // The innermost machine is reported, not its parent Play.
    EXPECT_EQ(a->CurrentStateInfo().machine, "Mouse");
    a->SetTrigger("out");
    w.Step();
    // State hooks start with the state's own behaviour in both directions; the enclosing machines
    // follow, outer to inner on entering and inner to outer on leaving. Machine hooks wrap around
    // these: the machine enters come before the state's enter and the machine exits after its
    // exit.
    EXPECT_EQ(log, (Log{"outer:machine enter Play", "inner:machine enter Mouse", "state:enter Chase",
                        "outer:enter Chase", "inner:enter Chase", "state:exit Chase", "inner:exit Chase",
                        "outer:exit Chase", "inner:machine exit Mouse", "outer:machine exit Play"}));
}

TEST(AnimatorSubMachines, DefaultStateInsideAMachineEntersIt) {
    TestWorld w;
    Log log;
    auto ctl = std::make_shared<AnimatorController>();
    auto& base = ctl->Layer();
    // Breathe is the only state, so it is the default. The machine's enter hook has to run even
    // though no transition led into it.
    int m = base.AddSubMachine("Idle");
    Record(base.subMachines[m], log, "m", false);
    base.AddState("Breathe", "", m);
    auto* a = MakeAnimator(w, ctl);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Breathe");
    EXPECT_EQ(log, (Log{"m:machine enter Idle", "m:enter Breathe"}));
}

TEST(AnimatorPlay, SwitchesAtOnceWithHooksAndWarnsOnUnknownState) {
    TestWorld w;
    Log log;
    auto* a = MakeAnimator(w, SleepController(&log));
    w.Step();
    // Play does not wait for a step: the new state, its time and the exit and enter hooks are all
    // done when it returns. The third argument is the normalized starting time, here halfway
    // through.
    a->Play("Sleep", 0, 0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
    EXPECT_EQ(a->NormalizedTime(), 0.5f);
    EXPECT_EQ(log, (Log{"idle:enter Idle", "idle:exit Idle", "sleep:enter Sleep"}));
    a->Play("Nowhere");
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Nowhere"));
}

TEST(AnimatorPlay, BeforeTheFirstFrameSkipsTheDefaultState) {
    TestWorld w;
    Log log;
    auto* a = MakeAnimator(w, SleepController(&log));
    // At this point Idle is current but its enter hook has not run, so replacing it logs neither
    // an enter nor an exit for Idle. The step below then updates Sleep, which counts as already
    // entered.
    a->Play("Sleep");
    EXPECT_EQ(log, (Log{"sleep:enter Sleep"}));
    w.Step();
    EXPECT_EQ(log, (Log{"sleep:enter Sleep", "sleep:update Sleep"}));
}

// Calls Play from inside an enter hook, then logs which state the animator reports. Unlike
// Recorder it does not check log for null, so both fields must be set when the behaviour is added.
struct PlayOnEnter : StateMachineBehaviour {
    POMELU_BEHAVIOUR(PlayOnEnter)
    std::string target;
    std::vector<std::string>* log = nullptr;
    void OnStateEnter(Animator& a, const StateInfo& i) override {
        a.Play(target);
        log->push_back("entered " + i.name + ", now " + a.CurrentStateName());
    }
};

TEST(AnimatorPlay, FromAHookSwitchesRightAfterIt) {
    TestWorld w;
    Log log;
    auto ctl = SleepController(&log);
    // states[1] is Sleep. Its Recorder was added first and so logs before this behaviour does.
    ctl->Layer().states[1].AddBehaviour<PlayOnEnter>([&](PlayOnEnter& b) {
        b.target = "Idle";
        b.log = &log;
    });
    auto* a = MakeAnimator(w, ctl);
    w.Step();
    a->SetTrigger("sleepTrigger");
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    // Inside the hook the state still reads Sleep, because the switch is held back until the hook
    // has returned. Leaving Sleep and entering Idle then follow within the same step. sleepTrigger
    // was used up on the way in, so it does not send Idle back to Sleep.
    EXPECT_EQ(log, (Log{"idle:enter Idle", "idle:exit Idle", "sleep:enter Sleep", "entered Sleep, now Sleep",
                        "sleep:exit Sleep", "idle:enter Idle"}));
}

TEST(AnimatorFrames, ClipFramesFollowTimeAndSpeed) {
    TestWorld w;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddFloat("speed", 1).AddTrigger("eat");
    ctl->AddClip({"walk", {"w0", "w1", "w2", "w3"}, 4, true});
    ctl->AddClip({"eatStart", {"e0", "e1"}, 2, false});
    auto& base = ctl->Layer();
    auto& walk = base.AddState("Walk", "walk");
    // The state's playing speed is read from this float parameter, so changing the parameter
    // changes the pace while the state runs.
    walk.speedParameter = "speed";
    base.AddState("EatStart", "eatStart");
    base.AddTransition(kAnyState, "EatStart").When("eat", ConditionMode::If);
    auto* a = MakeAnimator(w, ctl);
    w.Step(0.25f);  // enters at frame 0
    EXPECT_EQ(a->CurrentFrame(), "w0");
    w.Step(0.25f, 2);
    EXPECT_EQ(a->CurrentFrame(), "w2");
    w.Step(0.25f, 3);  // 1.25 s: wrapped round
    EXPECT_EQ(a->CurrentFrame(), "w1");
    a->SetFloat("speed", 2);
    // From 1.25 s this step adds 0.25 * 2 = 0.5 s, giving 1.75 s. At 4 frames per second that is
    // frame 7, and 7 mod 4 is 3.
    w.Step(0.25f);  // two frames at double speed
    EXPECT_EQ(a->CurrentFrame(), "w3");
    EXPECT_FLOAT_EQ(a->CurrentStateInfo().speed, 2);
    a->SetTrigger("eat");
    w.Step(0.25f);
    EXPECT_EQ(a->CurrentFrame(), "e0");
    w.Step(0.25f, 10);  // a clip that does not loop holds its last frame
    EXPECT_EQ(a->CurrentFrame(), "e1");
    EXPECT_GT(a->NormalizedTime(), 1);
}

TEST(AnimatorFrames, DisabledAnimatorHoldsItsStateAndParameters) {
    TestWorld w;
    auto* a = MakeAnimator(w, SleepController());
    w.Step();
    a->SetEnabled(false);
    // Parameters can still be written while the animator is disabled. Nothing evaluates them, so
    // the trigger waits and is used by the first step after enabling.
    a->SetTrigger("sleepTrigger");
    w.Step(1.0f / 60, 3);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(a->GetTrigger("sleepTrigger"));
    a->SetEnabled(true);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
}

TEST(AnimatorLayers, EachLayerHasItsOwnCurrentState) {
    TestWorld w;
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("blink");
    ctl->Layer(0).AddState("Idle");
    auto& face = ctl->Layer(1);
    face.AddState("Open");
    face.AddState("Closed");
    face.AddTransition("Open", "Closed").When("blink", ConditionMode::If);
    auto* a = MakeAnimator(w, ctl);
    a->SetBool("blink", true);
    w.Step();
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->CurrentStateName(0), "Idle");
    EXPECT_EQ(a->CurrentStateName(1), "Closed");
    // A layer index past the end gives an empty name.
    EXPECT_EQ(a->CurrentStateName(5), "");
}

TEST(AnimatorBehaviours, EachAnimatorGetsItsOwnInstances) {
    TestWorld w;
    Log log;
    auto ctl = SleepController(&log);
    auto* a = MakeAnimator(w, ctl, "Cat");
    auto* b = MakeAnimator(w, ctl, "Dog");
    // Idle and Sleep each carry a Recorder and GetBehaviour returns one of them. Both animators
    // use the same controller, so differing pointers show that instances are made per animator.
    auto* ra = a->GetBehaviour<Recorder>();
    auto* rb = b->GetBehaviour<Recorder>();
    ASSERT_NE(ra, nullptr);
    EXPECT_NE(ra, rb);
    EXPECT_EQ(a->Behaviours("Sleep").size(), 1u);
    EXPECT_TRUE(a->Behaviours("Missing").empty());
}

}  // namespace
}  // namespace pomelu
