/*
 * Runs jobs on one thread and passes their results to the main thread. Push numbers a job under
 * the lock, Loop runs it and stores its result under the same number, and BeforeDrain or WaitIdle
 * calls HandOver to post results to the dispatcher. The mutex guards the queues and counters but
 * is not held while a job runs.
 */
#include "platform/async/Worker.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/async/Dispatcher.h"
#include "platform/core/Engine.h"

namespace pomelu {

Worker::Worker(Engine& engine)
    : engine_(engine), dispatcher_(engine.Service<Dispatcher>()), deterministic_(engine.headless()) {
    drainStep_ = dispatcher_.AddBeforeDrain([this] { BeforeDrain(); });
    // Started last, since Loop uses the other members at once.
    thread_ = std::thread([this] { Loop(); });
}

Worker::~Worker() {
    dispatcher_.RemoveBeforeDrain(drainStep_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Worker::Enqueue(Job job) { Push(std::move(job), -1); }

void Worker::EnqueueHeld(Job job, double holdSeconds) {
    Push(std::move(job), engine_.time().unscaledTime() + std::max(0.0, holdSeconds));
}

void Worker::Push(Job job, double due) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Numbered under the same lock as the push, so numbers follow queue order. With a single
        // thread, done_ is therefore also the number of the last finished job.
        ++queued_;
        dues_.emplace_back(queued_, due);
    }
    wake_.notify_one();
}

void Worker::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and every queued job has run
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::function<void()> result = RunJob(job);
        job = nullptr;  // release what it captured here, not on the main thread later
        {
            std::lock_guard lock(mutex_);
            ++done_;
            if (result) results_.push_back(Result{done_, std::move(result)});
        }
        finished_.notify_all();
    }
}

void Worker::BeforeDrain() {
    if (!deterministic_) {
        HandOver(0);
        return;
    }
    uint64_t target = 0;  // the last job due now; every job before it is delivered with it
    {
        std::unique_lock lock(mutex_);
        const double now = engine_.time().unscaledTime();
        // Due times need not rise with job numbers, so the whole list is scanned. With job 1 due
        // at -1, job 2 at 5.0 and now at 3.0, target is 1.
        for (const auto& [seq, due] : dues_)
            if (due <= now) target = seq;
        // HandOver(0) would deliver whatever has finished, which depends on thread timing.
        if (target == 0) return;
        finished_.wait(lock, [&] { return done_ >= target; });
    }
    HandOver(target);
}

void Worker::WaitIdle() {
    uint64_t target;
    {
        std::unique_lock lock(mutex_);
        // Jobs queued during the wait are not covered. A job must not call this: it would wait for
        // itself.
        target = queued_;
        finished_.wait(lock, [&] { return done_ >= target; });
    }
    HandOver(target);
}

void Worker::HandOver(uint64_t last) {
    std::vector<Result> ready;
    {
        std::lock_guard lock(mutex_);
        if (last == 0) last = done_;
        // Results are sorted by number but may have gaps, as a job with an empty result stores
        // none; hence a search by number, not by count.
        auto split = std::partition_point(results_.begin(), results_.end(),
                                          [&](const Result& r) { return r.seq <= last; });
        ready.assign(std::make_move_iterator(results_.begin()), std::make_move_iterator(split));
        results_.erase(results_.begin(), split);
        while (!dues_.empty() && dues_.front().first <= last) dues_.pop_front();
    }
    // Posted after the lock is released. During BeforeDrain the dispatcher has not read its queue
    // yet, so these run in the same drain.
    for (auto& r : ready) dispatcher_.Post(std::move(r.fn));
}

size_t Worker::Pending() const {
    std::lock_guard lock(mutex_);
    // Includes the job now running.
    return static_cast<size_t>(queued_ - done_);
}

}  // namespace pomelu
