#pragma once
// Runs work on the main thread: anything posted (from any thread) runs at the next drain, which the
// engine does once per frame at BeginFrame. An engine service: engine.Service<Dispatcher>().
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/DispatchQueue.h"

namespace pomelu {

class Engine;

class Dispatcher {
public:
    // Registers the per-frame drain; the constructing thread is the main thread.
    explicit Dispatcher(Engine& engine);
    // Removes the drain; work still queued is dropped and later posts are refused.
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Queues fn to run on the main thread at the next drain; safe from any thread.
    bool Post(std::function<void()> fn) { return queue_->Post(std::move(fn)); }
    // Runs the before-drain steps, then the work queued before this call, in posting order.
    // Work posted while draining runs at the next drain. A failing item is logged; the rest still run.
    size_t Drain();
    // Items waiting for the next drain.
    size_t Pending() const { return queue_->Size(); }

    bool IsMainThread() const { return queue_->IsMainThread(); }
    // The shared queue, for objects that may outlive the engine (tasks).
    const std::shared_ptr<DispatchQueue>& queue() const { return queue_; }

    // Steps run at the start of every drain, before the queue is read (the worker's frame barrier).
    int AddBeforeDrain(std::function<void()> fn);
    void RemoveBeforeDrain(int id);

private:
    struct Step { int id; std::function<void()> fn; };
    Engine& engine_;
    std::shared_ptr<DispatchQueue> queue_;
    std::vector<Step> beforeDrain_;
    std::deque<std::function<void()>> spare_;  // storage for the next drain
    int nextStepId_ = 1;
    int hookId_ = 0;
};

}  // namespace pomelu
