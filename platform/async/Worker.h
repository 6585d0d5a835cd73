#pragma once
// One background thread for file work, as an engine service (engine.Service<Worker>()). Jobs run one
// at a time in the order queued, so operations on one file never overlap or reorder; their results
// reach the main thread through the dispatcher. Jobs must not touch the engine or game objects.
//
// Deterministic mode (on by default when headless): a job's result is delivered at a point fixed in
// engine time, so a seeded headless run delivers results at the same frames every time. A plain job is
// due at the next drain; a held job (EnqueueHeld) is due the first drain `holdSeconds` of unscaled time
// later, and the main thread waits only when a job is due and not finished yet, so a frame does not
// wait for the disk while a write has time left. Results are always handed to the dispatcher at the
// start of a drain, in job order, so their place in the queue never depends on timing.
// Outside deterministic mode results come at the first drain after they finished; no frame waits.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/Task.h"

namespace pomelu {

class Engine;
class Dispatcher;

class Worker {
public:
    // A job runs on the worker thread and returns what to run on the main thread afterwards (may be empty).
    using Job = std::function<std::function<void()>()>;

    explicit Worker(Engine& engine);
    // Finishes every queued job, then joins. Results not yet delivered are dropped.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues a job (any thread). An exception escaping it is logged on the main thread.
    void Enqueue(Job job);
    // Main thread: the same, with its result due `holdSeconds` of unscaled time from now in
    // deterministic mode (a later plain job's result waits for it, to keep job order).
    void EnqueueHeld(Job job, double holdSeconds);

    bool deterministic() const { return deterministic_; }
    void SetDeterministic(bool on) { deterministic_ = on; }

    // Main thread: waits until every job queued so far has run, then hands their results to the dispatcher.
    void WaitIdle();
    // Jobs queued and not finished yet.
    size_t Pending() const;
    std::thread::id threadId() const { return thread_.get_id(); }

private:
    void Loop();
    // Runs one job and returns what the main thread does with its result; a job that throws gives a
    // logged failure instead (the threaded and the main-loop worker share it).
    std::function<void()> RunJob(Job& job);
    void BeforeDrain();
    // Hands over the results of jobs up to `last` (every finished one when 0).
    void HandOver(uint64_t last);
    void Push(Job job, double due);

    Engine& engine_;
    Dispatcher& dispatcher_;
    bool deterministic_;
    int drainStep_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job arrived, or stop
    std::condition_variable finished_;  // a job finished
    std::deque<Job> jobs_;
    struct Result { uint64_t seq; std::function<void()> fn; };
    std::vector<Result> results_;  // finished, waiting for their drain
    std::deque<std::pair<uint64_t, double>> dues_;  // undelivered jobs: number and due time (deterministic)
    uint64_t queued_ = 0, done_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

// Runs job on the engine's worker thread; the task completes on the main thread with its value, or
// faulted with the exception's message.
// holdSeconds > 0 holds the result back as Worker::EnqueueHeld does.
template <class T>
Task<T> RunOnWorker(Engine& engine, std::function<T()> job, double holdSeconds = 0) {
    TaskCompletionSource<T> source(engine);
    Task<T> task = source.task();
    Worker::Job wrapped = [source, job = std::move(job)]() mutable -> std::function<void()> {
        try {
            if constexpr (std::is_void_v<T>) {
                job();
                return [source]() mutable { source.SetResult(); };
            } else {
                auto box = std::make_shared<T>(job());
                return [source, box]() mutable { source.SetResult(std::move(*box)); };
            }
        } catch (const std::exception& e) {
            return [source, message = std::string(e.what())]() mutable { source.SetError(message); };
        } catch (...) {
            return [source]() mutable { source.SetError("unknown error"); };
        }
    };
    if (holdSeconds > 0) engine.Service<Worker>().EnqueueHeld(std::move(wrapped), holdSeconds);
    else engine.Service<Worker>().Enqueue(std::move(wrapped));
    return task;
}

// The same, with the result type taken from the callable: RunOnWorker(engine, [] { return Load(); }).
template <class F>
    requires std::is_invocable_v<F&>
auto RunOnWorker(Engine& engine, F job, double holdSeconds = 0) -> Task<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    return RunOnWorker<T>(engine, std::function<T()>(std::move(job)), holdSeconds);
}

}  // namespace pomelu
