#pragma once
// One typed multicast signal, and the connections that end with their owner.
//
//     Signal<int> onChanged;
//     ScopedConnection conn_ = onChanged.Connect([this](int v) { Show(v); });  // a member of the listener
//     onChanged.Emit(3);
//
// Rules of a dispatch (Emit):
// - listeners run in the order they connected; one connected twice runs twice;
// - a listener connected during a dispatch is first called by the next Emit that starts after it
//   (a nested Emit from inside a listener counts);
// - a listener disconnected during a dispatch is not called by it any more (its owner may be gone);
//   a listener that disconnects itself finishes its own call;
// - an exception from a listener ends the dispatch and reaches the caller of Emit; the signal stays whole.
// Nothing is copied per Emit: a disconnection during a dispatch leaves a tombstone that the outermost
// dispatch sweeps away when it ends. The signal and its connections may go in either order: a
// connection to a signal that has gone does nothing, and a signal destroyed by one of its own listeners
// stops calling the rest.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace pomelu {

namespace detail {
// What a connection sees of its signal, whatever the argument types.
class SignalSlots {
public:
    virtual ~SignalSlots() = default;
    virtual void Disconnect(uint64_t id) = 0;
    virtual bool Connected(uint64_t id) const = 0;
};
}  // namespace detail

// A handle on one listener of a signal. Copyable; ending it does not disconnect (ScopedConnection does).
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalSlots> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}

    // Removes the listener; safe twice, during a dispatch, or after the signal has gone.
    void Disconnect() {
        // Nothing of this handle is touched after the call: dropping the listener may destroy it.
        if (auto s = std::exchange(slots_, {}).lock()) s->Disconnect(id_);
    }
    // The listener is still connected to a living signal.
    bool Connected() const {
        auto s = slots_.lock();
        return s && s->Connected(id_);
    }
    explicit operator bool() const { return Connected(); }

private:
    std::weak_ptr<detail::SignalSlots> slots_;
    uint64_t id_ = 0;
};

// A connection that disconnects when it goes (or is assigned another one). Movable, not copyable.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : conn_(std::move(c)) {}  // implicit: `member_ = signal.Connect(fn);`
    ~ScopedConnection() { conn_.Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept : conn_(std::exchange(other.conn_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            conn_.Disconnect();
            conn_ = std::exchange(other.conn_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() { conn_.Disconnect(); }
    bool Connected() const { return conn_.Connected(); }
    explicit operator bool() const { return Connected(); }
    // Gives the connection up without ending it.
    Connection Release() { return std::exchange(conn_, {}); }

private:
    Connection conn_;
};

template <class... Args>
class Signal {
    static_assert((!std::is_rvalue_reference_v<Args> && ...), "listeners receive lvalues");

public:
    using Function = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() { DisconnectAll(); }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            DisconnectAll();
            slots_ = std::move(other.slots_);
        }
        return *this;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Appends a listener. An empty function gives a disconnected connection.
    template <class F>
        requires std::is_invocable_v<F&, Args...>
    Connection Connect(F&& fn) {
        Function f(std::forward<F>(fn));
        if (!f) return {};
        if (!slots_) slots_ = std::make_shared<Slots>();
        uint64_t id = slots_->nextId++;
        slots_->list.push_back({id, true, std::move(f)});
        ++slots_->live;
        return Connection(slots_, id);
    }

    // Calls every connected listener with the arguments (see the rules above).
    void Emit(Args... args) const {
        if (!slots_ || slots_->live == 0) return;
        std::shared_ptr<Slots> hold = slots_;  // a listener may destroy this signal
        Slots& s = *hold;
        const size_t end = s.list.size();
        ++s.depth;
        struct EndOfDispatch {
            Slots& s;
            ~EndOfDispatch() {
                if (--s.depth == 0 && s.tombstones) s.Sweep();
            }
        } guard{s};
        for (size_t i = 0; i < end; ++i) {
            Slot& slot = s.list[i];  // a deque keeps it in place while listeners connect
            if (slot.alive) slot.fn(args...);
        }
    }

    // Disconnects every listener (ones already running finish their call).
    void DisconnectAll() {
        if (!slots_) return;
        for (auto& slot : slots_->list) slots_->Kill(slot);
        if (slots_->depth == 0) slots_->Sweep();
    }

    size_t ConnectionCount() const { return slots_ ? slots_->live : 0; }
    bool Empty() const { return ConnectionCount() == 0; }

private:
    struct Slot {
        uint64_t id;
        bool alive;
        Function fn;
    };
    struct Slots final : detail::SignalSlots {
        std::deque<Slot> list;  // ordered by id
        size_t live = 0;
        uint64_t nextId = 1;
        int depth = 0;  // dispatches in progress
        bool tombstones = false;

        Slot* Find(uint64_t id) { return const_cast<Slot*>(std::as_const(*this).Find(id)); }
        const Slot* Find(uint64_t id) const {
            size_t lo = 0, hi = list.size();
            while (lo < hi) {
                size_t mid = (lo + hi) / 2;
                if (list[mid].id < id) lo = mid + 1;
                else hi = mid;
            }
            return lo < list.size() && list[lo].id == id ? &list[lo] : nullptr;
        }
        void Kill(Slot& slot) {
            if (!slot.alive) return;
            slot.alive = false;
            --live;
            tombstones = true;
        }
        void Sweep() {
            tombstones = false;
            // The dead functions die last: a listener's captures may reach back into this signal.
            std::deque<Function> dead;
            for (auto& slot : list)
                if (!slot.alive) dead.push_back(std::move(slot.fn));
            std::erase_if(list, [](const Slot& slot) { return !slot.alive; });
        }
        void Disconnect(uint64_t id) override {
            Slot* slot = Find(id);
            if (!slot || !slot->alive) return;
            Kill(*slot);
            if (depth == 0) Sweep();
        }
        bool Connected(uint64_t id) const override {
            const Slot* slot = Find(id);
            return slot && slot->alive;
        }
    };

    std::shared_ptr<Slots> slots_;
};

}  // namespace pomelu
