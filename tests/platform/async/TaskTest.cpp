/*
 * Checks how a result travels from a TaskCompletionSource to the Task handles taken from it and on
 * to their continuations. The source and its tasks share one state that is completed at most once,
 * with a value or an error text. Completing it on the main thread runs waiting continuations at
 * once, while a completion from another thread, or a continuation added to a finished task, waits
 * for the dispatcher. A TestWorld is therefore created before any source, and Step is called
 * wherever something has to be delivered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/Task.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

TEST(Task, CompletesOnceWithValueOrError) {
    TestWorld w;
    TaskCompletionSource<int> ok;
    Task<int> t = ok.task();
    EXPECT_TRUE(t.Valid());
    EXPECT_FALSE(t.IsDone());
    // Asking a pending task for its result throws at once instead of blocking.
    EXPECT_THROW(t.Result(), std::logic_error);

    EXPECT_TRUE(ok.SetResult(7));
    EXPECT_TRUE(t.IsDone());
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 7);
    EXPECT_EQ(t.Error(), "");
    // The first outcome wins.
    EXPECT_FALSE(ok.SetResult(8));
    EXPECT_FALSE(ok.SetError("late"));
    EXPECT_EQ(t.Result(), 7);
    // Result() gives a reference into the shared state, so the 9 written through t is read back
    // through a fresh handle from ok.
    t.Result() = 9;  // copies share one state
    EXPECT_EQ(ok.task().Result(), 9);

    TaskCompletionSource<std::string> bad;
    // Non-ASCII text must come back unchanged, both from Error() and from the what() of the thrown
    // TaskError.
    EXPECT_TRUE(bad.SetError("文件不存在"));
    EXPECT_FALSE(bad.SetResult("x"));
    Task<std::string> f = bad.task();
    EXPECT_TRUE(f.IsDone());
    EXPECT_TRUE(f.IsFaulted());
    EXPECT_EQ(f.Error(), "文件不存在");
    try {
        f.Result();
        FAIL() << "a faulted task must not give a result";
    } catch (const TaskError& e) {
        EXPECT_STREQ(e.what(), "文件不存在");
    }
}

TEST(Task, VoidMoveOnlyAndReadyMadeTasks) {
    TestWorld w;
    TaskCompletionSource<void> v;
    EXPECT_TRUE(v.SetResult());
    EXPECT_TRUE(v.task().IsCompletedSuccessfully());
    EXPECT_NO_THROW(v.task().Result());

    TaskCompletionSource<std::unique_ptr<int>> m;
    // A unique_ptr cannot be copied, so the value has to be moved into the state and read there by
    // reference.
    m.SetResult(std::make_unique<int>(5));
    EXPECT_EQ(*m.task().Result(), 5);

    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<void>::Completed().IsCompletedSuccessfully());
    auto e = Task<void>::FromError("boom");
    EXPECT_TRUE(e.IsFaulted());
    EXPECT_THROW(e.Result(), TaskError);

    Task<int> none;  // no operation behind it
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(none.IsDone());
    // Continuing an empty task yields another empty task and does not throw.
    EXPECT_FALSE(none.ContinueWith([] {}).Valid());
}

TEST(Task, ContinuationsRunAtCompletionInOrderAndChain) {
    TestWorld w;
    TaskCompletionSource<int> src;
    std::vector<std::string> seen;
    // The value a continuation returns becomes the result of the task ContinueWith gave back. Here
    // 21 logs "a21" and yields 42, which the next link turns into "42!".
    auto doubled = src.task().ContinueWith([&](const Task<int>& t) {
        seen.push_back("a" + std::to_string(t.Result()));
        return t.Result() * 2;
    });
    src.task().ContinueWith([&] { seen.push_back("b"); });
    auto text = doubled.ContinueWith([&](const Task<int>& t) { return std::to_string(t.Result()) + "!"; });
    // Passing frames do not complete a task; without a result from the source the whole chain
    // stays pending.
    w.Step();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(text.IsDone());

    // No Step follows: both continuations and the one chained on doubled have run by the time
    // SetResult returns, in the order they were added.
    src.SetResult(21);
    EXPECT_EQ(seen, (std::vector<std::string>{"a21", "b"}));
    EXPECT_EQ(doubled.Result(), 42);
    ASSERT_TRUE(text.IsDone());
    EXPECT_EQ(text.Result(), "42!");
}

TEST(Task, ContinuationOnFinishedTaskRunsThroughTheDispatcher) {
    TestWorld w;
    auto t = Task<int>::FromResult(1);
    int runs = 0;
    auto next = t.ContinueWith([&](const Task<int>& done) { runs += done.Result(); });
    EXPECT_EQ(runs, 0);  // never inside the caller
    EXPECT_FALSE(next.IsDone());
    w.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
}

TEST(Task, FailuresFlowToContinuations) {
    TestWorld w;
    TaskCompletionSource<int> src;
    std::string error;
    // A continuation sees a faulted task; reading its result throws into the continuation,
    // which faults the continuation's task with the same text.
    auto reread = src.task().ContinueWith([](const Task<int>& t) { return t.Result() + 1; });
    // Reading Error() does not throw, so this continuation returns normally and its own task
    // succeeds with -1 although the source failed.
    auto handled = src.task().ContinueWith([&](const Task<int>& t) { error = t.Error(); return -1; });
    auto thrower = Task<int>::FromResult(1).ContinueWith([]() -> int { throw std::runtime_error("bad parse"); });
    // A thrown value that is not a std::exception has no text to pass on, so the task's error
    // becomes "unknown error".
    auto odd = Task<int>::FromResult(1).ContinueWith([] { throw 42; });
    src.SetError("disk full");
    // Needed for thrower and odd: they continue tasks that were already finished, so their bodies
    // wait for the dispatcher.
    w.Step();
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(handled.Result(), -1);
    EXPECT_TRUE(reread.IsFaulted());
    EXPECT_EQ(reread.Error(), "disk full");
    EXPECT_EQ(thrower.Error(), "bad parse");
    EXPECT_EQ(odd.Error(), "unknown error");
}

TEST(Task, CompletionFromAnotherThreadArrivesOnTheMainThread) {
    TestWorld w;
    TaskCompletionSource<int> src;
    auto main = std::this_thread::get_id();
    std::thread::id ranOn;
    src.task().ContinueWith([&] { ranOn = std::this_thread::get_id(); });
    bool posted = false;
    std::thread([&] { posted = src.SetResult(4); }).join();
    // True means the completion was accepted for delivery, not that the task is done. The join
    // above makes posted readable here.
    EXPECT_TRUE(posted);
    EXPECT_FALSE(src.task().IsDone());  // not until the main thread drains
    w.Step();
    ASSERT_TRUE(src.task().IsDone());
    EXPECT_EQ(src.task().Result(), 4);
    EXPECT_EQ(ranOn, main);
}

TEST(Task, OutlivesItsEngine) {
    // The optional lets the source be constructed inside the block, while the world exists, and
    // still be used after the world is gone.
    std::optional<TaskCompletionSource<int>> src;
    Task<int> pending, later;
    {
        TestWorld w;
        src.emplace();
        pending = src->task();
        later = pending.ContinueWith([](const Task<int>& t) { return t.Result(); });
    }
    bool posted = true;
    // Completing from another thread has to go through the engine's queue. With the engine gone
    // this returns false, and both tasks stay pending instead of running a continuation.
    std::thread([&] { posted = src->SetResult(1); }).join();
    EXPECT_FALSE(posted);  // nobody left to deliver it
    EXPECT_FALSE(pending.IsDone());
    EXPECT_FALSE(later.IsDone());
}

}  // namespace
