#pragma once
// A multicast list of callbacks with identity (the `On...` events of the save components).
//
//     Action<int> listener([this](int amount) { Show(amount); });
//     wallet->OnCurrencyChanged.Add(listener);
//     wallet->OnCurrencyChanged.Remove(listener);
//
// Invoke works on the list as it was when it began; a listener removed meanwhile is skipped.
#include <algorithm>
#include <vector>

#include "core/Action.h"

namespace pomelu {

template <class... Args>
class Notification {
public:
    // Appends a listener; returns it for a later Remove.
    Action<Args...> Add(Action<Args...> listener) {
        list_.push_back(listener);
        return listener;
    }
    // Removes the latest registration of `listener` (same identity); unknown listeners are ignored.
    void Remove(const Action<Args...>& listener) {
        auto it = std::find(list_.rbegin(), list_.rend(), listener);
        if (it != list_.rend()) list_.erase(std::next(it).base());
    }
    void Clear() { list_.clear(); }
    size_t Count() const { return list_.size(); }

    // Calls every listener in registration order.
    void Invoke(Args... args) const {
        auto snapshot = list_;
        for (auto& fn : snapshot)
            if (Contains(fn)) fn(args...);
    }

private:
    bool Contains(const Action<Args...>& fn) const { return std::find(list_.begin(), list_.end(), fn) != list_.end(); }
    std::vector<Action<Args...>> list_;
};

}  // namespace pomelu
