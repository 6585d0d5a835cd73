// The file worker of a one-thread program (the browser build): the same queue, order and hand-over as
// the threaded worker, but each job runs on the main thread at the start of the next drain, between
// frames, so it never stops a frame half way. The browser's own storage (IndexedDB) is asynchronous
// already; the jobs only touch the in-memory file system in front of it.
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/async/Dispatcher.h"
#include "platform/async/Worker.h"
#include "platform/core/Engine.h"

namespace pomelu {

Worker::Worker(Engine& engine)
    : engine_(engine), dispatcher_(engine.Service<Dispatcher>()), deterministic_(engine.headless()) {
    drainStep_ = dispatcher_.AddBeforeDrain([this] { BeforeDrain(); });
}

Worker::~Worker() {
    dispatcher_.RemoveBeforeDrain(drainStep_);
    stop_ = true;
    Loop();  // every queued job still runs (a last save), its result is dropped
}

void Worker::Enqueue(Job job) { Push(std::move(job), -1); }

void Worker::EnqueueHeld(Job job, double holdSeconds) {
    Push(std::move(job), engine_.time().unscaledTime() + std::max(0.0, holdSeconds));
}

void Worker::Push(Job job, double due) {
    if (stop_) return;  // the program is going; nothing hands results over any more
    jobs_.push_back(std::move(job));
    ++queued_;
    dues_.emplace_back(queued_, due);
}

// Runs every queued job, in order; a job queued by a job runs too.
void Worker::Loop() {
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        std::function<void()> result = RunJob(job);
        job = nullptr;
        ++done_;
        if (result) results_.push_back(Result{done_, std::move(result)});
    }
}

void Worker::BeforeDrain() {
    Loop();
    if (!deterministic_) {
        HandOver(0);
        return;
    }
    uint64_t target = 0;
    const double now = engine_.time().unscaledTime();
    for (const auto& [seq, due] : dues_)
        if (due <= now) target = seq;
    if (target != 0) HandOver(target);
}

void Worker::WaitIdle() {
    Loop();
    HandOver(queued_);
}

void Worker::HandOver(uint64_t last) {
    if (last == 0) last = done_;
    auto split = std::partition_point(results_.begin(), results_.end(), [&](const Result& r) { return r.seq <= last; });
    std::vector<Result> ready(std::make_move_iterator(results_.begin()), std::make_move_iterator(split));
    results_.erase(results_.begin(), split);
    while (!dues_.empty() && dues_.front().first <= last) dues_.pop_front();
    for (auto& r : ready) dispatcher_.Post(std::move(r.fn));
}

size_t Worker::Pending() const { return static_cast<size_t>(queued_ - done_); }

}  // namespace pomelu
