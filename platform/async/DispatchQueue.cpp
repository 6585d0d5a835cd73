/*
 * One mutex guards both the items and the closed flag, so a Post racing with Close is either
 * queued and then dropped, or refused.
 */
#include "platform/async/DispatchQueue.h"

#include <utility>

namespace pomelu {

bool DispatchQueue::Post(std::function<void()> fn) {
    if (!fn) return false;
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    items_.push_back(std::move(fn));
    return true;
}

std::deque<std::function<void()>> DispatchQueue::TakeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
}

void DispatchQueue::TakeAll(std::deque<std::function<void()>>& into) {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and hands the caller's storage to the queue. Anything left in
    // `into` would become queued work.
    if (!items_.empty()) items_.swap(into);
}

size_t DispatchQueue::Size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void DispatchQueue::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(items_);
    }
    // `dropped` dies outside the lock: captured objects may post again from their destructors.
}

bool DispatchQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace pomelu
