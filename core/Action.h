#pragma once
// A callback with identity, for multicast lists that must remove "this" listener later.
//
//     Action<PetController2D*> onPetSelected([this](PetController2D* pet) { Show(pet); });
//     auto copy = onPetSelected;        // same identity: removing `copy` removes `onPetSelected`
//     Action<PetController2D*> other(sameLambda);  // a new identity, even for the same callable
//
// Args may be values or lvalue references (a multicast list hands the same arguments to each).
#include <functional>
#include <memory>
#include <type_traits>

namespace pomelu {

template <class... Args>
class Action {
    static_assert((!std::is_rvalue_reference_v<Args> && ...), "listeners receive lvalues");

public:
    using Function = std::function<void(Args...)>;

    Action() = default;  // empty: calling it does nothing
    // Wraps a callable under a new identity.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Action> && std::is_invocable_v<F&, Args...>)
    Action(F&& f) : target_(std::make_shared<Target>(Function(std::forward<F>(f)))) {}

    // Calls the callable unless the action is empty or revoked.
    void operator()(Args... args) const {
        if (target_ && !target_->revoked && target_->fn) target_->fn(args...);
    }
    // Holds a callable and has not been revoked.
    explicit operator bool() const { return target_ && !target_->revoked && target_->fn; }
    // Same identity (both empty counts as the same).
    bool operator==(const Action& other) const { return target_ == other.target_; }
    // Every copy becomes a no-op from now on (safe to call from inside the callable).
    void Revoke() const {
        if (target_) target_->revoked = true;
    }

private:
    struct Target {
        explicit Target(Function f) : fn(std::move(f)) {}
        Function fn;
        bool revoked = false;
    };
    std::shared_ptr<Target> target_;
};

}  // namespace pomelu
