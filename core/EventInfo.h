#pragma once
// The bus's entry for one event kind: the signal of its one fixed argument list.
#include "platform/core/Signal.h"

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
    // Listeners in registration order; one added twice stands here twice.
    Signal<Args...> action;

    void Destory() override { action.DisconnectAll(); }
};

}  // namespace pomelu
