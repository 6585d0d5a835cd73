/*
 * Steps sequences through a test world and checks when each child writes its value, in which order
 * callbacks arrive, and how kills, loops and easing act on the timeline as a whole. Children are
 * handed over as fresh tweens, after which the sequence drives them and the manager counts only
 * the sequence. Each test creates its TestWorld first, because tweens register with the manager of
 * the current engine and time moves only through Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

using test::TestWorld;
// Exact in binary, so summed steps land right on boundaries such as 0.25 and 1.5, which the write
// counts below depend on.
constexpr float kDt = 0.25f;

struct Box {
    float value = 0;
    int writes = 0;
    TweenHandle To(float end, float duration) {
        // The qualified name is needed, since a plain To would find this member instead of the
        // factory. Both lambdas hold this, so a Box must stay in place while its tween runs.
        return pomelu::To([this] { return value; }, [this](float v) { value = v; ++writes; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST(Sequence, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
    TestWorld w;
    Box a, b, c, d;
    std::vector<std::string> events;
    auto seq = NewSequence();
    // Append and AppendInterval extend the end of the timeline, and Join starts beside the tween
    // appended last. Insert takes an absolute time and leaves the later items where they are.
    seq.Append(a.To(1, 1.0f))             // 0..1
        .Join(b.To(1, 0.5f))              // 0..0.5
        .AppendInterval(0.5f)             // 1..1.5
        .Append(c.To(1, 1.0f))            // 1.5..2.5
        .Insert(0.25f, d.To(1, 0.5f))     // 0.25..0.75
        .AppendCallback([&] { events.push_back("end callback"); })
        .InsertCallback(1.0f, [&] { events.push_back("at 1"); })
        .OnComplete([&] { events.push_back("complete"); });
    // 1 + 0.5 + 1: the joined and inserted tweens end earlier, and callbacks take no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens().ActiveCount(), 1);  // the children do not run on their own
    w.Step(kDt);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_EQ(d.writes, 1);  // starts exactly now
    EXPECT_FLOAT_EQ(d.value, 0);
    EXPECT_EQ(c.writes, 0);
    w.Step(kDt, 3);  // t = 1
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_FLOAT_EQ(d.value, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"at 1"}));
    w.Step(kDt, 2);  // t = 1.5: the interval kept c still
    // Reaching its start time makes c write once, with its start value, just as d did at 0.25.
    EXPECT_EQ(c.writes, 1);
    EXPECT_FLOAT_EQ(c.value, 0);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(c.value, 1);
    // The appended callback sits at 2.5, the very end of the timeline, and must still fire there,
    // ahead of OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"at 1", "end callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST(Sequence, PrependIntervalShiftsEverything) {
    TestWorld w;
    Box a;
    bool called = false;
    auto seq = NewSequence();
    // PrependInterval comes last in the chain yet moves what is already placed: the callback from
    // 0 to 0.5 and the tween from 0..1 to 0.5..1.5. At t = 1 the tween is therefore halfway.
    seq.AppendCallback([&] { called = true; }).Append(a.To(1, 1.0f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    w.Step(kDt);
    EXPECT_FALSE(called);
    EXPECT_EQ(a.writes, 0);
    w.Step(kDt, 3);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
}

TEST(Sequence, ALargeStepFiresEverythingInTimeOrder) {
    TestWorld w;
    std::vector<std::string> events;
    Box a, b;
    auto seq = NewSequence();
    seq.Append(a.To(1, 0.5f).OnComplete([&] { events.push_back("a done"); }))
        .AppendCallback([&] { events.push_back("between"); })
        .Append(b.To(1, 0.5f).OnStart([&] { events.push_back("b start"); })
                    .OnComplete([&] { events.push_back("b done"); }))
        .OnComplete([&] { events.push_back("sequence done"); });
    // One step jumps far past the 1 s timeline. The items at 0.5 and 1 must still run one by one,
    // and those sharing a time keep the order in which they were added.
    w.Step(10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a done", "between", "b start", "b done", "sequence done"}));
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(b.value, 1);
}

TEST(Sequence, ChildStartValuesAreReadWhenEachChildStarts) {
    TestWorld w;
    auto* obj = w.Create("Panel");
    auto& t = obj->transform();
    // Slide up, then further up: the second move starts where the first ended.
    auto seq = NewSequence();
    seq.Append(TweenLocalMoveY(t, 2, 1.0f).SetEase(Ease::Linear))
        .Append(TweenLocalMoveY(t, 4, 1.0f).SetEase(Ease::Linear));
    // t = 1.5, halfway through the second move from 2 to 4. Had that move read its start when it
    // was created, it would run from 0 and give 2 here.
    w.Step(kDt, 6);
    EXPECT_FLOAT_EQ(t.localPosition().y, 3);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(t.localPosition().y, 4);
}

TEST(Sequence, KillStopsChildrenAndRunsTheirKillCallbacks) {
    TestWorld w;
    Box a;
    int childKills = 0;
    bool completed = false;
    auto seq = NewSequence();
    seq.Append(a.To(1, 1.0f).OnKill([&] { ++childKills; })).SetId("PetMessageSequence")
        .OnComplete([&] { completed = true; });
    w.Step(kDt);
    EXPECT_TRUE(Tweens().IsTweening("PetMessageSequence"));
    // The count is 1 because only the sequence is matched; its child is not counted separately.
    EXPECT_EQ(Tweens().Kill("PetMessageSequence"), 1);
    int writes = a.writes;
    // Two more seconds would be enough to finish the child, so an unchanged write count proves it
    // has stopped.
    w.Step(kDt, 8);
    EXPECT_EQ(a.writes, writes);
    EXPECT_EQ(childKills, 1);
    EXPECT_FALSE(completed);
}

TEST(Sequence, KillWithCompleteRunsTheRestInOrder) {
    TestWorld w;
    Box a, b;
    std::vector<std::string> events;
    auto seq = NewSequence();
    seq.Append(a.To(1, 1.0f)).AppendCallback([&] { events.push_back("callback"); }).Append(b.To(1, 1.0f))
        .OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    w.Step(kDt);
    // Only 0.25 s in, b has not started yet. Completing must still carry it to its end value and
    // run the callback between the two tweens.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(a.value, 1);
    EXPECT_FLOAT_EQ(b.value, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete", "kill"}));
}

TEST(Sequence, CannotBeChangedOnceStartedAndTakesOnlyFreshTweens) {
    TestWorld w;
    Box a, b, running;
    auto alone = running.To(1, 1.0f);
    auto seq = NewSequence();
    seq.Append(a.To(1, 1.0f));
    w.Step(kDt);
    seq.Append(b.To(1, 1.0f));  // too late: b keeps running on its own
    // Checked before seq2 is touched, so the warning can only come from the late Append.
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[Tween]"));
    auto seq2 = NewSequence();
    seq2.Append(alone);  // already playing
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_FLOAT_EQ(seq2.Duration(), 0);
    w.Step(kDt);
    // b was created after the first step and has run for one; running has had both. Neither was
    // slowed or stopped by the refused Append.
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_FLOAT_EQ(running.value, 0.5f);
}

TEST(Sequence, RestartLoopsRewindAndRepeatCallbacks) {
    TestWorld w;
    Box a;
    int calls = 0, completes = 0;
    auto seq = NewSequence();
    seq.Append(a.To(1, 1.0f)).AppendCallback([&] { ++calls; }).SetLoops(3).OnComplete([&] { ++completes; });
    // The callback at the end of the first pass has fired once, and a has been rewound to 0 before
    // moving on to 0.25.
    w.Step(kDt, 5);  // 1.25: second pass
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    w.Step(kDt, 20);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(a.value, 1);
}

TEST(Sequence, YoyoLoopPlaysBackwards) {
    TestWorld w;
    Box a;
    auto seq = NewSequence();
    seq.Append(a.To(4, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // t = 1.25 is 0.25 into the backward pass, so the value is 4 * 0.75 = 3.
    w.Step(kDt, 5);
    EXPECT_FLOAT_EQ(a.value, 3);
    w.Step(kDt, 3);
    EXPECT_FLOAT_EQ(a.value, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, LinkedSequenceDiesWithItsObject) {
    TestWorld w;
    auto* panel = w.Create("Panel");
    bool completed = false;
    auto seq = NewSequence();
    seq.Append(TweenLocalMoveY(panel->transform(), 1, 1.0f)).AppendInterval(1).SetLink(panel)
        .OnComplete([&] { completed = true; });
    w.Step(kDt);
    Destroy(panel);
    // Three seconds exceed the 2 s timeline, so a sequence that survived its panel would have set
    // completed.
    w.Step(kDt, 12);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(completed);
}

TEST(Sequence, ChildOfADestroyedObjectIsSkippedButTheSequenceFinishes) {
    TestWorld w;
    auto* pet = w.Create("Pet");
    Box a;
    bool completed = false;
    auto seq = NewSequence();
    // The sequence has no link of its own, so losing the pet drops only the punch, while a carries
    // the timeline to its end.
    seq.Append(PunchScale(pet->transform(), {0.2f, 0.2f, 0}, 1.0f)).Join(a.To(1, 1.0f))
        .OnComplete([&] { completed = true; });
    w.Step(kDt);
    Destroy(pet);  // freed at the end of this frame; the punch must not touch it afterwards
    w.Step(kDt, 8);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(a.value, 1);
}

TEST(Sequence, CallbackKillingItsSequenceStopsTheRest) {
    TestWorld w;
    Box a;
    bool completed = false;
    Sequence seq = NewSequence();
    // The callback and the tween both sit at time 0. The kill has to take effect between them, or
    // a would write its start value.
    seq.AppendCallback([&] { seq.Kill(); }).Append(a.To(1, 1.0f)).OnComplete([&] { completed = true; });
    w.Step(kDt, 8);
    EXPECT_EQ(a.writes, 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST(Sequence, EmptySequenceCompletesOnItsFirstFrame) {
    TestWorld w;
    int completes = 0;
    // The returned handle is dropped at once; the sequence runs on without it.
    NewSequence().OnComplete([&] { ++completes; });
    w.Step(kDt, 3);
    EXPECT_EQ(completes, 1);
}

TEST(Sequence, EaseAppliesToTheWholeTimeline) {
    TestWorld w;
    Box a;
    auto seq = NewSequence();
    seq.Append(a.To(1, 1.0f)).SetEase(Ease::InQuad);
    w.Step(0.5f);
    // The sequence's ease bends its time: at 0.5 the children see 0.5^2 = 0.25, and the linear
    // child turns that into 0.25.
    EXPECT_FLOAT_EQ(a.value, 0.25f);
}

}  // namespace
}  // namespace pomelu
