/*
 * Checks the queue that carries work to the main thread. Tests post closures, then call Step or
 * Drain and read back what the closures recorded in local variables, so the order of entries in a
 * log is the order of execution. A frame drains the queue before it updates components. The queue
 * object is shared and can outlive the engine, but it then refuses work.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/async/Dispatcher.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Borrows the vector through a raw pointer, so the vector must stay alive for as long as frames
// are stepped.
struct Recorder : Component {
    POMELU_COMPONENT(Recorder)
    explicit Recorder(std::vector<std::string>* out) : out_(out) {}
    void Update(float) override { out_->push_back("Update"); }
    std::vector<std::string>* out_;
};

TEST(Dispatcher, RunsPostedWorkInOrderAtTheStartOfTheNextFrame) {
    TestWorld w;
    auto& d = w.engine().Service<Dispatcher>();
    EXPECT_EQ(&d, &w.engine().Service<Dispatcher>());
    std::vector<std::string> log;
    w.Create("R")->AddComponent<Recorder>(&log);
    w.Step();
    // Drops whatever the first frame wrote, so the log compared below holds the second frame
    // alone.
    log.clear();

    d.Post([&] { log.push_back("1"); });
    d.Post([&] { log.push_back("2"); });
    EXPECT_EQ(d.Pending(), 2u);
    EXPECT_TRUE(log.empty());
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "Update"}));
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(Dispatcher, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    TestWorld w;
    auto& d = w.engine().Service<Dispatcher>();
    int frameOfInner = -1;
    // The outer item runs in frame 1 and queues the inner one, which is left for frame 2. The -1
    // start value tells "not run yet" apart from a real frame number.
    d.Post([&] { d.Post([&] { frameOfInner = static_cast<int>(w.engine().frameCount()); }); });
    w.Step();
    EXPECT_EQ(frameOfInner, -1);
    w.Step();
    EXPECT_EQ(frameOfInner, 2);
}

// A drain from inside a drain (work that waits for other work) runs what was queued since, and the
// outer drain still finishes its own list; over many frames nothing is lost or run twice.
TEST(Dispatcher, ADrainInsideADrainRunsTheNewWorkAndTheOuterOneFinishes) {
    TestWorld w;
    auto& d = w.engine().Service<Dispatcher>();
    std::vector<std::string> log;
    d.Post([&] {
        log.push_back("outer 1");
        d.Post([&] { log.push_back("inner"); });
        // Returns 1 because the outer drain has already taken "outer 2" into its own list; the
        // nested call sees just "inner".
        EXPECT_EQ(d.Drain(), 1u);
    });
    d.Post([&] { log.push_back("outer 2"); });
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner", "outer 2"}));
    int ran = 0, posted = 0;
    for (int frame = 0; frame < 50; ++frame) {
        // Posts 1, 2, 3, 1, 2, 3... items per frame, 99 over the 50 frames. Comparing the totals
        // after each frame catches a lost item (ran too low) as well as a repeated one (ran too
        // high).
        for (int k = 0; k <= frame % 3; ++k, ++posted) d.Post([&] { ++ran; });
        w.Step();
        EXPECT_EQ(ran, posted);
    }
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(Dispatcher, AFailingItemIsLoggedAndTheRestStillRun) {
    TestWorld w;
    auto& d = w.engine().Service<Dispatcher>();
    int ran = 0;
    d.Post([] { throw std::runtime_error("save broke"); });
    // An int carries no message text, so the log gets "unknown error" instead.
    d.Post([] { throw 1; });
    d.Post([&] { ++ran; });
    EXPECT_FALSE(d.Post(nullptr));
    // The count covers the two items that threw as well as the good one; the null function was
    // refused and never entered the queue.
    EXPECT_EQ(d.Drain(), 3u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "save broke"));
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "unknown error"));
}

TEST(Dispatcher, PostsFromManyThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
    TestWorld w;
    auto& d = w.engine().Service<Dispatcher>();
    EXPECT_TRUE(d.IsMainThread());
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> got(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            EXPECT_FALSE(d.IsMainThread());
            for (int i = 0; i < kEach; ++i)
                d.Post([&, t, i] {
                    allOnMain = allOnMain && d.IsMainThread();
                    got[t].push_back(i);
                });
        });
    // Joining first guarantees that all 2000 items are queued, so one frame is enough to run them.
    for (auto& th : threads) th.join();
    w.Step();
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        // The size must match before the loop indexes got[t]. Order is checked within each thread;
        // how the threads interleave is left open.
        ASSERT_EQ(got[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(got[t][i], i);
    }
}

TEST(Dispatcher, BeforeDrainStepsRunFirstAndCanBeRemoved) {
    TestWorld w;
    auto& d = w.engine().Service<Dispatcher>();
    std::vector<std::string> log;
    d.Post([&] { log.push_back("item"); });
    int id = d.AddBeforeDrain([&] {
        log.push_back("before");
        // Lands behind "item" and still runs in the same drain, unlike work posted by a queued
        // item, which waits for the next one.
        d.Post([&] { log.push_back("late"); });  // a step may still feed this drain
    });
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "item", "late"}));
    d.RemoveBeforeDrain(id);
    log.clear();
    w.Step();
    EXPECT_TRUE(log.empty());
}

TEST(Dispatcher, RefusesWorkOnceTheEngineIsGone) {
    std::shared_ptr<DispatchQueue> queue;
    bool ran = false;
    {
        TestWorld w;
        // Holding the shared pointer keeps the queue object alive after the world is destroyed, so
        // its closed state can be examined.
        queue = w.engine().Service<Dispatcher>().queue();
        queue->Post([&] { ran = true; });  // never drained: dropped with the engine
    }
    EXPECT_TRUE(queue->closed());
    EXPECT_FALSE(queue->Post([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

}  // namespace
