#include "platform/async/Worker.h"

#include <exception>
#include <string>

#include "platform/async/Dispatcher.h"
#include "platform/core/Engine.h"

namespace pomelu {

Worker::Worker(Engine& engine)
    : engine_(engine), dispatcher_(engine.Service<Dispatcher>()), deterministic_(engine.headless()) {
    drainStep_ = dispatcher_.AddBeforeDrain([this] { BeforeDrain(); });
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

void Worker::Enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++queued_;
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
        std::function<void()> result;
        try {
            if (job) result = job();
        } catch (const std::exception& e) {
            result = [this, message = std::string(e.what())] { engine_.log().Error("[Worker] job failed: " + message); };
        } catch (...) {
            result = [this] { engine_.log().Error("[Worker] job failed: unknown error"); };
        }
        job = nullptr;  // release what it captured here, not on the main thread later
        {
            std::lock_guard lock(mutex_);
            if (result) results_.push_back(std::move(result));
            ++done_;
        }
        finished_.notify_all();
    }
}

void Worker::BeforeDrain() {
    if (deterministic_) {
        std::unique_lock lock(mutex_);
        uint64_t target = queued_;
        finished_.wait(lock, [&] { return done_ >= target; });
    }
    HandOver();
}

void Worker::WaitIdle() {
    {
        std::unique_lock lock(mutex_);
        uint64_t target = queued_;
        finished_.wait(lock, [&] { return done_ >= target; });
    }
    HandOver();
}

void Worker::HandOver() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(results_);
    }
    for (auto& fn : ready) dispatcher_.Post(std::move(fn));
}

size_t Worker::Pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(queued_ - done_);
}

}  // namespace pomelu
