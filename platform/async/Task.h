#pragma once
// Task<T>: a shared handle to a result that arrives later; it always completes on the main thread.
// TaskCompletionSource<T> is the producing side. Inside a Coroutine, `co_await task` waits for it and
// gives the result (T&), or rethrows a failure as TaskError. Tasks are main-thread objects: only the
// completion source may be used from another thread.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/DispatchQueue.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Engine.h"

namespace pomelu {

// Thrown by Result() of a faulted task; what() is the task's error text.
class TaskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> class Task;
template <class T> class TaskCompletionSource;

namespace detail {

template <class T>
struct TaskState : std::enable_shared_from_this<TaskState<T>> {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Continuation = std::function<void(const std::shared_ptr<TaskState>&)>;

    TaskState(std::weak_ptr<DispatchQueue> q, std::thread::id main) : queue(std::move(q)), mainThread(main) {}

    const std::weak_ptr<DispatchQueue> queue;
    const std::thread::id mainThread;
    bool done = false;
    bool faulted = false;
    std::optional<Value> value;
    std::string error;
    std::vector<Continuation> continuations;

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    // Main thread: stores the outcome (no value = faulted) and runs the waiting continuations in order.
    bool Complete(std::optional<Value> v, std::string err) {
        if (done) return false;
        done = true;
        faulted = !v.has_value();
        value = std::move(v);
        error = faulted ? std::move(err) : std::string();
        auto list = std::exchange(continuations, {});
        auto self = this->shared_from_this();
        for (auto& fn : list) fn(self);
        return true;
    }

    // Any thread: completes at once on the main thread, otherwise posts the completion there.
    bool Finish(std::optional<Value> v, std::string err) {
        if (OnMainThread()) return Complete(std::move(v), std::move(err));
        auto q = queue.lock();
        if (!q) return false;
        auto box = std::make_shared<std::optional<Value>>(std::move(v));
        return q->Post([self = this->shared_from_this(), box, err = std::move(err)]() mutable {
            self->Complete(std::move(*box), std::move(err));
        });
    }

    // Main thread: runs fn when done; if already done, through the dispatcher (never inside the caller).
    void Then(Continuation fn) {
        if (!done) {
            continuations.push_back(std::move(fn));
            return;
        }
        if (auto q = queue.lock()) q->Post([fn = std::move(fn), self = this->shared_from_this()] { fn(self); });
    }
};

// What a continuation returns: it is called with the finished task if it takes one, else with nothing.
template <class F, class Tk>
using ContinuationResult = std::remove_cvref_t<typename std::conditional_t<
    std::is_invocable_v<F&, const Tk&>, std::invoke_result<F&, const Tk&>, std::invoke_result<F&>>::type>;

template <class F, class Tk>
decltype(auto) InvokeContinuation(F& fn, const Tk& task) {
    if constexpr (std::is_invocable_v<F&, const Tk&>) return fn(task);
    else return fn();
}

}  // namespace detail

template <class T>
class Task {
public:
    using State = detail::TaskState<T>;
    using Value = typename State::Value;

    Task() = default;  // no operation: never done
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // An already finished task on `engine`'s main thread.
    static Task FromResult(Value value, Engine& engine = Engine::Get()) requires(!std::is_void_v<T>);
    static Task Completed(Engine& engine = Engine::Get()) requires std::is_void_v<T>;
    static Task FromError(std::string message, Engine& engine = Engine::Get());

    // Has a shared state (made by a completion source).
    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->faulted; }
    bool IsCompletedSuccessfully() const { return IsDone() && !IsFaulted(); }
    // The failure text; empty unless faulted.
    std::string Error() const { return IsFaulted() ? state_->error : std::string(); }

    // The result (T&; nothing for Task<void>). Throws TaskError when faulted, std::logic_error before done.
    decltype(auto) Result() const {
        if (!IsDone()) throw std::logic_error("Task result read before the task finished");
        if (state_->faulted) throw TaskError(state_->error);
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

    // Runs fn(task) or fn() on the main thread once this task is done, faulted or not; at once through
    // the dispatcher if it is already done. Returns a task for fn's result; an exception in fn faults it.
    template <class F>
    auto ContinueWith(F fn) const -> Task<detail::ContinuationResult<F, Task>> {
        using R = detail::ContinuationResult<F, Task>;
        if (!state_) return {};
        auto next = std::make_shared<detail::TaskState<R>>(state_->queue, state_->mainThread);
        state_->Then([fn = std::move(fn), next](const std::shared_ptr<State>& s) mutable {
            Task done(s);
            try {
                if constexpr (std::is_void_v<R>) {
                    detail::InvokeContinuation(fn, done);
                    next->Complete(std::monostate{}, {});
                } else {
                    next->Complete(std::optional<R>(detail::InvokeContinuation(fn, done)), {});
                }
            } catch (const std::exception& e) {
                next->Complete(std::nullopt, e.what());
            } catch (...) {
                next->Complete(std::nullopt, "unknown error");
            }
        });
        return Task<R>(next);
    }

private:
    std::shared_ptr<State> state_;
};

template <class T>
class TaskCompletionSource {
public:
    using Value = typename detail::TaskState<T>::Value;

    // A pending task that completes on `engine`'s main thread. Make it on the main thread.
    explicit TaskCompletionSource(Engine& engine = Engine::Get())
        : TaskCompletionSource(engine.Service<Dispatcher>().queue()) {}
    explicit TaskCompletionSource(const std::shared_ptr<DispatchQueue>& queue)
        : state_(std::make_shared<detail::TaskState<T>>(queue, queue->mainThread())) {}

    Task<T> task() const { return Task<T>(state_); }

    // Completes with a value; from another thread the completion is posted to the main thread.
    // False when it was already completed (known at once on the main thread) or the engine is gone.
    bool SetResult(Value value) requires(!std::is_void_v<T>) { return state_->Finish(std::move(value), {}); }
    bool SetResult() requires std::is_void_v<T> { return state_->Finish(std::monostate{}, {}); }
    // Completes as faulted with a message.
    bool SetError(std::string message) { return state_->Finish(std::nullopt, std::move(message)); }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> Task<T>::FromResult(Value value, Engine& engine) requires(!std::is_void_v<T>) {
    TaskCompletionSource<T> source(engine);
    source.SetResult(std::move(value));
    return source.task();
}

template <class T>
Task<T> Task<T>::Completed(Engine& engine) requires std::is_void_v<T> {
    TaskCompletionSource<T> source(engine);
    source.SetResult();
    return source.task();
}

template <class T>
Task<T> Task<T>::FromError(std::string message, Engine& engine) {
    TaskCompletionSource<T> source(engine);
    source.SetError(std::move(message));
    return source.task();
}

}  // namespace pomelu
