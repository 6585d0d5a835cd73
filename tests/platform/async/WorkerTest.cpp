/*
 * Checks the background thread that runs jobs one at a time and hands each outcome back to the
 * main thread as a Task. RunOnWorker queues a job; its result, or the text of what it threw,
 * reaches the task when a frame drains the dispatcher. In deterministic mode, the default here, a
 * frame first waits for the jobs that are due, so results arrive in the same frame on each run.
 * Tests use sleeps and promise gates to make jobs slow or to hold them open, which would expose a
 * frame that waits too little or too long.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/Dispatcher.h"
#include "platform/async/Worker.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Slow enough that a frame would overtake it without the deterministic wait.
void SlowDown() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

TEST(Worker, DeterministicByDefaultWhenHeadless) {
    TestWorld w;
    EXPECT_TRUE(w.engine().Service<Worker>().deterministic());
}

TEST(Worker, RunsJobsOneAtATimeInQueueOrderAndDeliversResultsInThatOrder) {
    TestWorld w;
    auto main = std::this_thread::get_id();
    std::atomic<int> running{0}, overlaps{0};
    std::vector<int> ranOrder;  // written by the worker only
    std::vector<int> delivered;
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 20; ++i) {
        tasks.push_back(RunOnWorker<int>(w.engine(), [&, i] {
            // fetch_add returns the value before the addition, so anything but 0 means another job
            // is still between this line and the fetch_sub.
            if (running.fetch_add(1) != 0) ++overlaps;
            // Jobs 0, 5, 10 and 15 are slow. With more than one worker thread, the quick jobs
            // behind them would overtake and disturb ranOrder.
            if (i % 5 == 0) SlowDown();
            ranOrder.push_back(i);
            running.fetch_sub(1);
            EXPECT_NE(std::this_thread::get_id(), main);
            return i;
        }));
        // The task cannot be finished yet, even if its job has run, because completion is
        // delivered in Step. Every continuation is thus attached in time.
        tasks.back().ContinueWith([&](const Task<int>& t) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            delivered.push_back(t.Result());
        });
    }
    // One frame waits for all 20 jobs and delivers them, so ranOrder can be read afterwards
    // without a lock.
    w.Step();
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(ranOrder, expected);
    EXPECT_EQ(delivered, expected);
    for (auto& t : tasks) EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST(Worker, DeterministicModeFinishesAWriteBeforeTheNextFrame) {
    TestWorld w;
    auto path = w.dataDir() / "save.json";
    Task<void> write = RunOnWorker(w.engine(), [path] {
        SlowDown();
        std::ofstream(path) << "{\"coins\": 3}";
    });
    // A job queued during a frame is waited for at the start of the next one.
    struct Writer : Component {
        explicit Writer(std::filesystem::path p) : path(std::move(p)) {}
        void Update(float) override {
            // Queues one job, in the first frame. The path is copied into the job so that the
            // worker thread does not read the component.
            if (frames++ == 0) task = RunOnWorker(engine(), [p = path] {
                SlowDown();
                std::ofstream(p.string() + ".bak") << "x";
                return true;
            });
        }
        std::filesystem::path path;
        Task<bool> task;
        int frames = 0;
    };
    auto* writer = w.Create("W")->AddComponent<Writer>(path);
    // This frame waits for the write queued earlier, and only then does Update queue the backup
    // job, which is too late for this frame's wait.
    w.Step();
    EXPECT_TRUE(write.IsCompletedSuccessfully());
    EXPECT_TRUE(std::filesystem::exists(path));
    // Holds even if the job has already finished, since its result needs the next frame's drain to
    // get here.
    EXPECT_FALSE(writer->task.IsDone());
    w.Step();
    EXPECT_TRUE(writer->task.IsCompletedSuccessfully());
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".bak"));
}

TEST(Worker, AHeldResultComesAtItsDueTimeAndTheFramesBeforeDoNotWait) {
    TestWorld w;
    auto& worker = w.engine().Service<Worker>();
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    // The last argument is the delay in seconds until the result is due: 0.5 s is 30 frames of
    // 1/60 s. The job itself blocks until the gate opens.
    Task<int> held = RunOnWorker<int>(w.engine(), [opened] { opened.wait(); return 1; }, 0.5);
    // Ten frames reach about 0.17 s, well short of the due time.
    w.Step(1.0f / 60, 10);  // would hang here if frames waited for it
    EXPECT_FALSE(held.IsDone());
    gate.set_value();
    while (worker.Pending() > 0) std::this_thread::yield();
    // Fifteen frames in total make 0.25 s, still before 0.5 s.
    w.Step(1.0f / 60, 5);
    EXPECT_FALSE(held.IsDone());  // finished, but not due: it comes at the same frame in every run
    // Thirty-five frames in total make about 0.58 s, past the due time.
    w.Step(1.0f / 60, 20);
    EXPECT_TRUE(held.IsCompletedSuccessfully());

    // Due and not finished: that frame waits for it. A plain job queued behind a held one brings it
    // along, so results keep their order.
    Task<int> slow = RunOnWorker<int>(w.engine(), [] { SlowDown(); return 2; }, 1.0 / 60);
    w.Step(1.0f / 60, 2);
    EXPECT_EQ(slow.Result(), 2);
    // Due only after 10 s, yet the plain job behind it is wanted in the next frame. Delivering
    // that one first would break queue order, so both arrive in the single Step below.
    Task<int> later = RunOnWorker<int>(w.engine(), [] { return 3; }, 10);
    Task<int> plain = RunOnWorker<int>(w.engine(), [] { return 4; });
    w.Step();
    EXPECT_TRUE(later.IsDone() && plain.IsDone());
}

TEST(Worker, WithoutDeterministicModeFramesDoNotWaitForJobs) {
    TestWorld w;
    auto& worker = w.engine().Service<Worker>();
    worker.SetDeterministic(false);
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    auto t = RunOnWorker<int>(w.engine(), [opened] { opened.wait(); return 5; });
    w.Step(1.0f / 60, 3);  // would hang here if frames waited for the job
    EXPECT_FALSE(t.IsDone());
    // A job counts as pending until it has finished, so the blocked one is still included.
    EXPECT_EQ(worker.Pending(), 1u);
    gate.set_value();
    // Waits for the job but not for its delivery: Pending() drops to 0 while the task stays open
    // until the next drain.
    worker.WaitIdle();
    EXPECT_EQ(worker.Pending(), 0u);
    EXPECT_FALSE(t.IsDone());  // the result still comes through the dispatcher
    w.Step();
    EXPECT_EQ(t.Result(), 5);
}

TEST(Worker, JobFailuresBecomeFaultedTasks) {
    TestWorld w;
    // error is matched as a part of the task's text, because the wording of what() for
    // std::bad_function_call is up to the standard library.
    struct Case { const char* name; std::function<int()> job; std::string error; };
    std::vector<Case> cases = {
        {"std exception", [] () -> int { throw std::runtime_error("无法写入文件"); }, "无法写入文件"},
        {"other throw", [] () -> int { throw 3; }, "unknown error"},
        {"empty job", nullptr, "bad_function_call"},
    };
    std::vector<Task<int>> tasks;
    for (auto& c : cases) tasks.push_back(RunOnWorker<int>(w.engine(), c.job));
    // Queued behind the three failing jobs, so it succeeds only if the thread outlives their
    // exceptions.
    auto after = RunOnWorker<int>(w.engine(), [] { return 1; });  // the worker survives
    w.Step();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(tasks[i].IsFaulted());
        EXPECT_NE(tasks[i].Error().find(cases[i].error), std::string::npos) << tasks[i].Error();
    }
    EXPECT_EQ(after.Result(), 1);

    // A raw job that throws is logged on the main thread.
    w.engine().Service<Worker>().Enqueue([]() -> std::function<void()> { throw std::runtime_error("raw"); });
    // The raw job has no task to carry its error, so the text goes to the log, and a frame is
    // needed to bring it to the main thread.
    w.Step();
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "raw"));
}

TEST(Worker, ShutdownFinishesQueuedJobs) {
    // Both results are declared outside the block because the jobs still run while the world is
    // being destroyed. No Step is made, so destruction itself has to finish all five.
    std::atomic<int> ran{0};
    bool delivered = false;
    {
        TestWorld w;
        for (int i = 0; i < 5; ++i)
            RunOnWorker<void>(w.engine(), [&] { SlowDown(); ++ran; }).ContinueWith([&] { delivered = true; });
    }
    EXPECT_EQ(ran.load(), 5);
    EXPECT_FALSE(delivered);  // the game is gone: nothing runs on its main thread any more
}

Coroutine LoadThenUse(Engine& engine, std::vector<std::string>& out) {
    auto main = std::this_thread::get_id();
    // Suspends the coroutine until the job's task completes. The lines after it run in the frame
    // that delivers the result, and the saved thread id shows whether that is the same thread as
    // before. Both reference parameters must outlive the suspension.
    std::string text = co_await RunOnWorker(engine, [] { SlowDown(); return std::string("loaded"); });
    out.push_back(text + "@" + std::to_string(engine.frameCount()) + (std::this_thread::get_id() == main ? " main" : ""));
}

TEST(Worker, ACoroutineAwaitsAJobAndResumesOnTheMainThreadNextFrame) {
    std::vector<std::string> out;
    TestWorld w;
    auto* host = w.Create("Host")->AddComponent<Component>();
    // Uses up frame 1, so the result is expected in frame 2, hence "loaded@2 main".
    w.Step();
    host->StartCoroutine(LoadThenUse(w.engine(), out));
    EXPECT_TRUE(out.empty());
    w.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"loaded@2 main"}));
}

// A seeded headless run that mixes worker jobs of uneven length with main-thread posts.
std::vector<std::string> RunScenario() {
    TestWorld w(7);
    std::vector<std::string> events;
    auto& d = w.engine().Service<Dispatcher>();
    for (int frame = 1; frame <= 6; ++frame) {
        int durations[] = {0, 7, 1, 12, 3};
        for (int j = 0; j < 3; ++j) {
            // Shifts the pattern by one each frame: frame 1 sleeps 7, 1 and 12 ms, frame 2 sleeps
            // 1, 12 and 3 ms. Short jobs follow long ones, so delivery that depended on timing
            // would change the list.
            int ms = durations[(frame + j) % 5];
            std::string name = "job" + std::to_string(frame) + "." + std::to_string(j);
            // ms and name are copied, since the job may run after this loop pass has ended.
            RunOnWorker<std::string>(w.engine(), [ms, name] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                return name;
            }).ContinueWith([&events, &w](const Task<std::string>& t) {
                events.push_back(t.Result() + "@" + std::to_string(w.engine().frameCount()));
            });
            d.Post([&events, frame, j] { events.push_back("post" + std::to_string(frame) + "." + std::to_string(j)); });
        }
        w.Step();
    }
    // One more frame gives any result still waiting a chance to be recorded.
    w.Step();
    return events;
}

TEST(Worker, DeterministicRunsRepeat) {
    auto first = RunScenario();
    // 6 frames times 3 passes, each adding one job entry and one post entry, make 36.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first, RunScenario());
    EXPECT_EQ(first.front(), "post1.0");
    // The posts 1.0, 1.1 and 1.2 take indexes 0 to 2, so index 3 is the first job result,
    // delivered within frame 1 itself.
    EXPECT_EQ(first[3], "job1.0@1");  // results follow the posts made before the jobs finished
}

}  // namespace
