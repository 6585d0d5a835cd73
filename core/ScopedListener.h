#pragma once
// A bus registration that ends with its holder: keep one as a member of the listening component.
//
//     ScopedListener petSelected_;
//     void Awake() override {
//         petSelected_ = ScopedListener::Listen<CustomEventType::PetSelected>(
//             this, [this](PetController2D* p) { Show(p); });
//     }
//
// Once the holder is destroyed (or Disconnect runs) the callback is never called again, not even by a
// dispatch already in progress. With an owner, it is also skipped as soon as the owner is marked for
// destruction. Each connection has its own identity, so it never removes anyone else's registration.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/EventManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

class ScopedListener {
public:
    ScopedListener() = default;
    ~ScopedListener() { Disconnect(); }
    ScopedListener(ScopedListener&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

    // Adds `fn` for event kind E on the current engine's bus; `fn` must take E's arguments. Calls are
    // skipped once `owner` is destroyed or marked for destruction (no owner: no check).
    template <CustomEventType E, ListenerFor<E> F>
    static ScopedListener Listen(Component* owner, F&& fn) {
        return ListenList(owner, E, typename EventTraits<E>::Args{}, std::forward<F>(fn));
    }
    template <CustomEventType E, ListenerFor<E> F>
    static ScopedListener Listen(F&& fn) {
        return ListenList(nullptr, E, typename EventTraits<E>::Args{}, std::forward<F>(fn));
    }

    // Run-time forms, for a kind known only at run time.
    // Adds `fn` for `type` on the current engine's bus. A failed add (other argument types) logs as
    // AddListener does and gives a disconnected listener.
    template <class... Args, class F>
    static ScopedListener Listen(CustomEventType type, F&& fn) {
        return Connect<Args...>(EventManager::Instance(), type, Action<Args...>(std::forward<F>(fn)));
    }
    // As above, skipping calls once `owner` is destroyed or marked for destruction (no owner: no check).
    template <class... Args, class F>
    static ScopedListener Listen(Component* owner, CustomEventType type, F&& fn) {
        if (!owner) return Listen<Args...>(type, std::forward<F>(fn));
        Ref<Component> ref(owner);
        std::function<void(Args...)> inner(std::forward<F>(fn));
        Action<Args...> guarded([ref, inner](Args... args) {
            if (ref.get()) inner(args...);
        });
        return Connect<Args...>(EventManager::Instance(), type, std::move(guarded));
    }

    // Removes the registration now; safe to call twice or after the bus has gone.
    void Disconnect() {
        if (auto d = std::exchange(disconnect_, {})) d();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    template <class... Args, class F>
    static ScopedListener ListenList(Component* owner, CustomEventType type, EventArgs<Args...>, F&& fn) {
        return Listen<Args...>(owner, type, std::forward<F>(fn));
    }
    template <class... Args>
    static ScopedListener Connect(EventManager& bus, CustomEventType type, Action<Args...> action) {
        ScopedListener out;
        if (!bus.AddListener(type, action)) return out;
        std::weak_ptr<void> alive = bus.AliveToken();
        EventManager* raw = &bus;
        out.disconnect_ = [alive, raw, type, action] {
            action.Revoke();
            if (!alive.expired()) raw->RemoveListener(type, action);
        };
        return out;
    }

    std::function<void()> disconnect_;
};

}  // namespace pomelu
