#pragma once
// The bus's entry for one event type: the ordered listener list of one fixed argument list.
#include <vector>

#include "core/Action.h"

namespace pomelu {

class IEventInfo {
public:
    virtual ~IEventInfo() = default;
    // Drops every listener of the entry.
    virtual void Destory() = 0;
};

// EventInfo<> has listeners without argument; EventInfo<T>, <T1, T2>, <T1, T2, T3> carry arguments.
template <class... Args>
class EventInfo final : public IEventInfo {
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");

public:
    explicit EventInfo(Action<Args...> first) { Init(std::move(first)); }

    // Listeners in registration order; an action added twice stands here twice.
    std::vector<Action<Args...>> action;

    // The list becomes just `first`.
    void Init(Action<Args...> first) {
        action.clear();
        action.push_back(std::move(first));
    }
    void Destory() override { action.clear(); }
};

}  // namespace pomelu
