#pragma once
// A thread-safe queue of work for the main thread. Shared by the dispatcher (which drains it) and by
// tasks and workers (which post to it and may outlive the engine: posting to a closed queue is dropped).
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pomelu {

class DispatchQueue {
public:
    // The calling thread becomes the main thread.
    DispatchQueue() : mainThread_(std::this_thread::get_id()) {}

    // Queues fn; safe from any thread. False (and fn dropped) once the queue is closed.
    bool Post(std::function<void()> fn);
    // Takes everything queued so far, in posting order.
    std::deque<std::function<void()>> TakeAll();
    // The same into `into`, which must be empty (its storage is kept for the next time).
    void TakeAll(std::deque<std::function<void()>>& into);
    // Number of queued items.
    size_t Size() const;
    // Stops accepting work and drops what is queued.
    void Close();
    bool closed() const;

    std::thread::id mainThread() const { return mainThread_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> items_;
    bool closed_ = false;
};

}  // namespace pomelu
