/*
 * Follows single tweens from creation to their end: delay, start, writes, loops, pause, completion
 * and kill, along with the callbacks each stage triggers. A tween starts on its own once created
 * and belongs to the manager of the current engine, so a TestWorld has to exist first and Step
 * supplies the time. Handles only refer to a tween: dropping one leaves it running, and using one
 * after the end has no effect. Most tests use a linear ease, which makes the expected values plain
 * fractions of the elapsed time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

using test::TestWorld;
constexpr float kDt = 0.25f;  // exact in binary, so times add up exactly

// A value with a setter that counts writes.
struct Box {
    float value = 0;
    int writes = 0;
    // Both functions capture this, so a Box must neither move nor go away while a tween on it can
    // still run.
    std::function<float()> Get() { return [this] { return value; }; }
    std::function<void(float)> Set() { return [this](float v) { value = v; ++writes; }; }
};

TEST(Tween, RunsOverItsDurationAndCompletesOnce) {
    TestWorld w;
    Box box;
    int completes = 0, kills = 0;
    std::vector<std::string> order;
    auto t = To(box.Get(), box.Set(), 8, 1.0f).SetEase(Ease::Linear)
                 .OnComplete([&] { ++completes; order.push_back("complete"); })
                 .OnKill([&] { ++kills; order.push_back("kill"); });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(box.value, 4);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(box.value, 8);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    // Another full second after the end, to show that neither callback runs again and the value
    // stays put.
    w.Step(kDt, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FLOAT_EQ(box.value, 8);
}

TEST(Tween, DefaultEaseIsOutQuad) {
    TestWorld w;
    Box box;
    To(box.Get(), box.Set(), 1, 1.0f);
    w.Step(0.5f);
    // The tween sets no ease; OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear one would give
    // 0.5.
    EXPECT_FLOAT_EQ(box.value, 0.75f);
}

TEST(Tween, StartValueIsReadWhenTheDelayEnds) {
    TestWorld w;
    Box box;
    box.value = 10;
    int starts = 0;
    auto t = To(box.Get(), box.Set(), 20, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    w.Step(kDt);
    EXPECT_EQ(box.writes, 0);  // nothing written during the delay
    EXPECT_EQ(starts, 0);
    box.value = 0;  // changed by game code before the tween starts
    w.Step(kDt);    // delay over exactly: starts at 0
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0);
    w.Step(kDt, 2);
    // Reading the start at creation would have used 10 and given 15 here.
    EXPECT_FLOAT_EQ(box.value, 10);  // halfway from 0 to 20
    // Elapsed leaves out the delay: 1 s has passed in the world, but only 0.5 s since the start.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(box.value, 20);
    EXPECT_EQ(starts, 1);
}

TEST(Tween, LoopsRestartAndYoyo) {
    // at1_5 is the value at 1.5 s, end the value after the last pass, and total the duration of
    // all passes together. Halfway through a pass both loop types stand at 5, so only end tells
    // them apart: two yoyo passes finish back at 0, three finish at 10.
    struct Case { int loops; LoopType type; float at1_5; float end; float total; };
    const Case cases[] = {
        {2, LoopType::Restart, 5, 10, 2},
        {2, LoopType::Yoyo, 5, 0, 2},
        {3, LoopType::Yoyo, 5, 10, 3},
        {3, LoopType::Restart, 5, 10, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        TestWorld w;
        Box box;
        int completes = 0;
        auto t = To(box.Get(), box.Set(), 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completes; });
        EXPECT_FLOAT_EQ(t.Duration(), c.total);
        w.Step(0.75f);
        EXPECT_FLOAT_EQ(box.value, 7.5f);
        // This step crosses the end of the first pass at 1 s. The time left over must carry into
        // the second pass, putting it at 0.5.
        w.Step(0.75f);
        EXPECT_FLOAT_EQ(box.value, c.at1_5);
        // With false, Elapsed counts within the current pass only, not from the start of the
        // tween.
        EXPECT_FLOAT_EQ(t.Elapsed(false), 0.5f);
        // Five more seconds outlast the longest case, so each row has finished by now.
        w.Step(kDt, 20);
        EXPECT_FLOAT_EQ(box.value, c.end);
        EXPECT_EQ(completes, 1);
    }
}

TEST(Tween, InfiniteLoopsRunUntilCompleted) {
    TestWorld w;
    Box box;
    int completes = 0;
    auto t = To(box.Get(), box.Set(), 1, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
                 .OnComplete([&] { ++completes; });
    // Endless loops have no total length, and -1 stands for that.
    EXPECT_EQ(t.Duration(), -1);
    w.Step(kDt, 41);  // 10.25 s: in an even (forward) pass
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    t.Complete();  // ends the pass it is in
    EXPECT_FLOAT_EQ(box.value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, KillWithAndWithoutCompleting) {
    TestWorld w;
    Box a, b;
    std::vector<std::string> log;
    auto ta = To(a.Get(), a.Set(), 10, 1.0f).SetEase(Ease::Linear)
                  .OnComplete([&] { log.push_back("a complete"); }).OnKill([&] { log.push_back("a kill"); });
    auto tb = To(b.Get(), b.Set(), 10, 1.0f).SetEase(Ease::Linear)
                  .OnComplete([&] { log.push_back("b complete"); }).OnKill([&] { log.push_back("b kill"); });
    w.Step(kDt);
    ta.Kill();
    // Kill(true) moves to the end and runs OnComplete before OnKill, while a plain Kill runs
    // OnKill alone.
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a.value, 2.5f);  // stays where it was
    EXPECT_FLOAT_EQ(b.value, 10);    // jumps to the end
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    w.Step(kDt, 4);
    EXPECT_FLOAT_EQ(a.value, 2.5f);
    // Neither tween may call back again after its kill, so the log keeps its three entries.
    EXPECT_EQ(log.size(), 3u);
    // Dead handles are harmless.
    ta.Kill(true);
    ta.Complete();
    ta.Play();
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(ta.IsPlaying());
}

TEST(Tween, CompleteBeforeStartReadsTheStartValue) {
    TestWorld w;
    Box box;
    box.value = 3;
    bool started = false;
    auto t = To(box.Get(), box.Set(), 7, 1.0f).SetDelay(5).OnStart([&] { started = true; });
    // No frame has run and the 5 s delay is untouched. Complete skips the delay but still goes
    // through the start, so OnStart fires before the value jumps.
    t.Complete();
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(box.value, 7);
    // The handle still reports completion after the tween has ended.
    EXPECT_TRUE(t.IsComplete());
}

TEST(Tween, PauseStopsTimeAndPlayResumes) {
    TestWorld w;
    Box box;
    auto t = To(box.Get(), box.Set(), 4, 1.0f).SetEase(Ease::Linear);
    w.Step(kDt);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Two seconds, twice the length of the tween, pass while it is paused. None of that time may
    // be made up later: one step after Play it stands at 0.5 s, which is 2.
    w.Step(kDt, 8);
    EXPECT_FLOAT_EQ(box.value, 1);
    t.Play();
    w.Step(kDt);
    EXPECT_FLOAT_EQ(box.value, 2);
}

TEST(Tween, UnscaledTweensIgnoreTimeScale) {
    TestWorld w;
    Box game, real;
    To(game.Get(), game.Set(), 1, 1.0f).SetEase(Ease::Linear);
    To(real.Get(), real.Set(), 1, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    w.engine().time().SetTimeScale(0);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(game.value, 0);
    EXPECT_FLOAT_EQ(real.value, 0.5f);
    // At half speed two steps give the scaled tween 2 * 0.125 = 0.25 s, while the unscaled one
    // gains the full 0.5 s and finishes.
    w.engine().time().SetTimeScale(0.5f);
    w.Step(kDt, 2);
    EXPECT_FLOAT_EQ(game.value, 0.25f);
    EXPECT_FLOAT_EQ(real.value, 1);
}

TEST(Tween, LinkedTweenDiesWithItsObjectWithoutCompleting) {
    TestWorld w;
    auto* obj = w.Create("Panel");
    int completes = 0, kills = 0;
    // There is no SetLink here: the transform helper ties the tween to the object by itself.
    auto move = TweenLocalMove(obj->transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear)
                    .OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    w.Step(kDt);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 1);
    Destroy(obj);
    // Two seconds would be enough to complete the move, so zero completions means that it was
    // killed and did not run out.
    w.Step(kDt, 8);  // the object is freed at the end of the first of these frames
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST(Tween, KillLinkedAndKillByIdCountWhatTheyKill) {
    TestWorld w;
    auto* a = w.Create("A");
    auto* b = w.Create("B");
    Box box;
    TweenScale(a->transform(), 2.0f, 1.0f);
    TweenLocalMoveY(a->transform(), 3, 1.0f).SetId("bounce");
    TweenLocalMoveY(b->transform(), 3, 1.0f).SetId("bounce");
    To(box.Get(), box.Set(), 1, 1.0f).SetId("other");
    EXPECT_TRUE(Tweens().IsTweening("bounce"));
    // Takes both tweens on a, one of which is also called "bounce". That leaves a single "bounce",
    // the one on b, for the kill by id below.
    EXPECT_EQ(Tweens().KillLinked(a), 2);
    EXPECT_EQ(Tweens().KillLinked(a), 0);
    EXPECT_EQ(Tweens().Kill("bounce"), 1);
    EXPECT_FALSE(Tweens().IsTweening("bounce"));
    EXPECT_EQ(Tweens().Kill("missing"), 0);
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    w.Step(kDt);
    // The kills came before any frame, and creating a tween writes nothing, so both transforms
    // still hold their initial values.
    EXPECT_EQ(a->transform().localScale(), Vec3::One());
    EXPECT_EQ(b->transform().localPosition(), Vec3::Zero());
}

TEST(Tween, KillWithCompleteByIdJumpsToTheEnd) {
    TestWorld w;
    Box box;
    bool done = false;
    To(box.Get(), box.Set(), 5, 1.0f).SetId("x").OnComplete([&] { done = true; });
    // The tween is completed before its first frame, so the start and the end happen inside this
    // call.
    EXPECT_EQ(Tweens().Kill("x", true), 1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(box.value, 5);
}

TEST(Tween, CallbacksMayKillTheirOwnTweenAndCreateOthers) {
    TestWorld w;
    Box a, b, c;
    int aCompletes = 0;
    // Declared apart from its assignment so that the update callback captures an object that
    // already exists. The callback first runs in a later Step, when ta holds the tween.
    TweenHandle ta;
    ta = To(a.Get(), a.Set(), 10, 1.0f).SetEase(Ease::Linear)
             .OnUpdate([&] { if (a.value >= 5) ta.Kill(); })
             .OnComplete([&] { ++aCompletes; });
    // A finishing tween starts another one (and kills a third) from its completion callback.
    TweenHandle tc = To(c.Get(), c.Set(), 1, 10.0f);
    To(b.Get(), b.Set(), 1, 0.5f).OnComplete([&] {
        tc.Kill();
        To(b.Get(), b.Set(), 0, 0.5f).SetEase(Ease::Linear);
    });
    w.Step(kDt, 2);
    EXPECT_FALSE(ta.IsActive());
    // a reaches 5 at 0.5 s, in the second step, and its kill from OnUpdate keeps it there without
    // completing.
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_FALSE(tc.IsActive());
    EXPECT_FLOAT_EQ(b.value, 1);
    w.Step(kDt);  // the new tween runs from the next frame
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    w.Step(kDt, 4);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_FLOAT_EQ(b.value, 0);
}

TEST(Tween, KillAllFromACallbackIsSafe) {
    TestWorld w;
    Box a, b;
    int kills = 0;
    // a is updated first, and its callback kills both tweens in the middle of the manager's pass.
    // b must then be skipped in that same frame, hence no writes, and each kill callback runs
    // once.
    To(a.Get(), a.Set(), 1, 1.0f).OnUpdate([&] { Tweens().KillAll(); }).OnKill([&] { ++kills; });
    To(b.Get(), b.Set(), 1, 1.0f).OnKill([&] { ++kills; });
    w.Step(kDt, 3);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST(Tween, FailingCallbackIsLoggedAndTheTweenCarriesOn) {
    TestWorld w;
    Box box;
    bool completed = false;
    // The exception must not escape from Step: it ends up in the log with its message, and the
    // tween still reaches its end at 0.5 s.
    To(box.Get(), box.Set(), 1, 0.5f).OnStart([] { throw std::runtime_error("boom"); })
        .OnComplete([&] { completed = true; });
    w.Step(kDt, 2);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(completed);
}

TEST(Tween, ValueKinds) {
    TestWorld w;
    Vec2 v2{};
    Color col = Color::White();
    To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -4}, 1.0f).SetEase(Ease::Linear);
    To([&] { return col; }, [&](Color c) { col = c; }, Color::White().WithAlpha(0), 1.0f).SetEase(Ease::Linear);
    // Halfway, each component is blended separately: {0, 0} to {2, -4} gives {1, -2}, and alpha
    // from 1 to 0 gives 0.5 while the other channels stay at 1.
    w.Step(0.5f);
    EXPECT_EQ(v2, (Vec2{1, -2}));
    EXPECT_EQ(col, (Color{1, 1, 1, 0.5f}));
}

TEST(Tween, TransformHelpers) {
    TestWorld w;
    auto* obj = w.Create("Thing");
    auto& t = obj->transform();
    t.SetLocalPosition({1, 2, 3});
    // Two moves share one position, so each must write its own axis only, or the later one would
    // undo the earlier. Halfway, y goes from 2 to 4 and x from 1 to 3, with z left at 3.
    TweenLocalMoveY(t, 6, 1.0f).SetEase(Ease::Linear);
    TweenLocalMoveX(t, 5, 1.0f).SetEase(Ease::Linear);
    TweenScale(t, Vec3{3, 3, 1}, 1.0f).SetEase(Ease::Linear);
    TweenLocalRotate(t, 90, 1.0f).SetEase(Ease::Linear);
    w.Step(0.5f);
    EXPECT_EQ(t.localPosition(), (Vec3{3, 4, 3}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(t.localRotation(), 45);
    auto* child = w.Create("Child", &t);
    // TweenMove aims at a world position, and the parent is moved, scaled and turned, so a local
    // zero would miss the origin. The parent's tweens end in the same frame as this one, and
    // nothing shifts the child afterwards.
    TweenMove(child->transform(), {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
    w.Step(0.5f, 2);
    EXPECT_EQ(child->transform().position(), Vec3::Zero());
}

TEST(Tween, PunchShakesAroundTheStartAndReturnsToIt) {
    // Full elasticity lets the scale swing below its start, while zero keeps it at or above.
    struct Case { float elasticity; bool goesBelowStart; };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        TestWorld w;
        auto* obj = w.Create("Pet");
        auto& t = obj->transform();
        float maxX = 0, minX = 0;
        auto punch = PunchScale(t, {0.5f, 0, 0}, 1.0f, 10, c.elasticity);
        // Offsets are taken from the start scale of 1, so 0 means at rest. The y check holds
        // because the punch has no y part.
        punch.OnUpdate([&] {
            maxX = std::max(maxX, t.localScale().x - 1);
            minX = std::min(minX, t.localScale().x - 1);
            EXPECT_FLOAT_EQ(t.localScale().y, 1);
        });
        // Steps this fine catch the peaks of the shake, and 64 of them add up to exactly 1 s.
        w.RunFor(1.0, 1.0f / 64);
        EXPECT_FALSE(punch.IsActive());
        // Compared exactly: no remainder of the shake may stay in the scale, or repeated punches
        // would add up.
        EXPECT_EQ(t.localScale(), Vec3::One());
        EXPECT_GT(maxX, 0.3f);
        EXPECT_LE(maxX, 0.5f);
        if (c.goesBelowStart) {
            EXPECT_LT(minX, -0.1f);
        } else {
            EXPECT_GE(minX, 0.0f);
        }
    }
}

TEST(Tween, DelayedCallRunsOnce) {
    TestWorld w;
    int calls = 0;
    DelayedCall(0.5f, [&] { ++calls; });
    w.Step(kDt);
    EXPECT_EQ(calls, 0);
    // The call is due at 0.5 s, the first of these four steps; the other three show that it does
    // not repeat.
    w.Step(kDt, 4);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, EachEngineHasItsOwnManager) {
    // Declared outside the block because the inner world ends with a 10 s tween on this box still
    // running.
    Box box;
    {
        TestWorld w;
        To(box.Get(), box.Set(), 1, 10.0f).SetId("left over");
        w.Step(kDt);
    }
    TestWorld w2;
    // Tweens() now has to reach the manager of w2, which must know nothing of the tween left
    // behind.
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_FALSE(Tweens().IsTweening("left over"));
}

}  // namespace
}  // namespace pomelu
