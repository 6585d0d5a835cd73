#pragma once
// Timed sequences as C++20 coroutines, owned by a component and stopped with it:
//   co_await NextFrame(); co_await Seconds(0.5f); co_await Until([&]{ return ready; });
//   co_await EndOfFrame(); co_await RealSeconds(1); co_await task; co_await OtherSequence();
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pomelu {

enum class WaitPhase { Update, EndOfFrame };

struct CoroutineState {
    bool done = false;
    bool stopped = false;
};

class Coroutine;

// A value that a coroutine can wait on: anything with IsDone() and Result() (Task<T>).
template <class A>
concept PollAwaitable = requires(A a) {
    { a.IsDone() } -> std::convertible_to<bool>;
    a.Result();
};

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The awaiters below are trivially destructible on purpose: g++ 12 destroys some temporaries of a
    // co_await expression twice, which over-releases anything they own. What a wait owns lives in the
    // promise instead.
    struct Wait {
        std::function<bool()>* ready = nullptr;  // owned by this wait until awaited, then by the promise
        WaitPhase phase = WaitPhase::Update;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::unique_ptr<std::function<bool()>> ready;
        WaitPhase phase = WaitPhase::Update;
        Coroutine* child = nullptr;           // a nested sequence this one waits for
        std::unique_ptr<Coroutine> ownedChild;
        std::shared_ptr<void> awaited;        // the value of the last co_await on a task
        std::exception_ptr error;
        std::shared_ptr<CoroutineState> state = std::make_shared<CoroutineState>();

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { state->done = true; return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Wait await_transform(Wait w) { return w; }
        auto await_transform(Coroutine&& child);
        template <PollAwaitable T>
        auto await_transform(T&& t);
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    const std::shared_ptr<CoroutineState>& State() const { return h_.promise().state; }

    // Advances once if its wait is over (or it has not started). Returns true when finished.
    // A failure inside the sequence is stored and rethrown from here.
    bool Step(WaitPhase phase);

private:
    void Reset() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

inline void Coroutine::Wait::await_suspend(Handle h) noexcept {
    h.promise().ready.reset(ready);
    h.promise().phase = phase;
}

struct ChildAwaiter {
    Coroutine* child;
    bool await_ready() { return child->Step(WaitPhase::Update); }
    void await_suspend(Coroutine::Handle h) noexcept {
        h.promise().child = child;
        h.promise().ready.reset();
        h.promise().phase = WaitPhase::Update;
    }
    void await_resume() const noexcept {}
};
inline auto Coroutine::promise_type::await_transform(Coroutine&& c) {
    ownedChild = std::make_unique<Coroutine>(std::move(c));
    return ChildAwaiter{ownedChild.get()};
}

template <class T>
struct PollAwaiter {
    T* value;
    bool await_ready() { return value->IsDone(); }
    void await_suspend(Coroutine::Handle h) {
        T* v = value;
        h.promise().ready = std::make_unique<std::function<bool()>>([v] { return v->IsDone(); });
        h.promise().phase = WaitPhase::Update;
    }
    decltype(auto) await_resume() { return value->Result(); }
};
template <PollAwaitable T>
auto Coroutine::promise_type::await_transform(T&& t) {
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(t));
    awaited = held;
    return PollAwaiter<std::decay_t<T>>{held.get()};
}

// Handle to a running sequence; stopping through it is safe after the sequence ended.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { auto s = state_.lock(); return s && !s->done && !s->stopped; }
    void Stop() { if (auto s = state_.lock()) s->stopped = true; }
private:
    std::weak_ptr<CoroutineState> state_;
};

// The waits. Game-time waits use the engine's game clock; RealSeconds uses unscaled time.
Coroutine::Wait NextFrame();
Coroutine::Wait EndOfFrame();
Coroutine::Wait Seconds(double s);
Coroutine::Wait RealSeconds(double s);
Coroutine::Wait Until(std::function<bool()> condition);
Coroutine::Wait While(std::function<bool()> condition);

}  // namespace pomelu
