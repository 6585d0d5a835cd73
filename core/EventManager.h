#pragma once
// The typed event bus: one listener list per event type, fixed to the argument list of its first
// registration until the type is removed. Lives as long as the engine, across scene loads.
//
//     Action<PetController2D*> onPetSelected_{[this](PetController2D* p) { Show(p); }};
//     EventManager::Instance().AddListener(CustomEventType::PetSelected, onPetSelected_);    // Awake
//     EventManager::Instance().RemoveListener(CustomEventType::PetSelected, onPetSelected_); // OnDestroy
//     EventManager::Instance().TriggerEvent(CustomEventType::PetSelected, pet);
//
// Argument types must match exactly (a trigger deduces decayed types; pass them explicitly, e.g.
// TriggerEvent<const Foo*>(...), when the listeners take something else). ScopedListener.h removes a
// listener automatically when its owner goes.
#include <map>
#include <memory>
#include <string>

#include "core/Action.h"
#include "core/CustomEventType.h"
#include "core/EventInfo.h"
#include "core/Singleton.h"

namespace pomelu {

class EventManager : public Singleton<EventManager> {
public:
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Appends `action` to the type's list (creating the entry on first use). A list of other argument
    // types, or an empty action, is an error: false, an error log line, and the entry stays unchanged.
    template <class... Args>
    bool AddListener(CustomEventType type, Action<Args...> action);

    // Removes the most recently added registration of `action`; unknown actions and other argument
    // types do nothing. The entry stays even when its list becomes empty.
    template <class... Args>
    void RemoveListener(CustomEventType type, const Action<Args...>& action);

    // Calls the listeners in registration order on a snapshot of the list: changes made during the
    // dispatch apply from the next trigger. No entry, an empty list or other argument types: nothing.
    // A listener's exception ends the dispatch and reaches the caller.
    template <class... Args>
    void TriggerEvent(CustomEventType type, Args... args);

    // Drops the whole entry, so the next registration may use any argument list.
    void RemoveEvent(CustomEventType type);

    // Whether the type has an entry (possibly with an empty list).
    bool HasEvent(CustomEventType type) const { return events_.count(type) != 0; }
    // Listeners of the type with exactly these argument types (0 for no entry or other types).
    template <class... Args>
    size_t ListenerCount(CustomEventType type) const;

    // Expires when the bus goes; lets connections outlive it safely.
    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    template <class... Args>
    EventInfo<Args...>* Entry(CustomEventType type) const;
    void ReportMismatch(CustomEventType type) const;
    void ReportEmpty(CustomEventType type) const;

    std::map<CustomEventType, std::unique_ptr<IEventInfo>> events_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// ---------------------------------------------------------------------------------------------

template <class... Args>
EventInfo<Args...>* EventManager::Entry(CustomEventType type) const {
    auto it = events_.find(type);
    return it == events_.end() ? nullptr : dynamic_cast<EventInfo<Args...>*>(it->second.get());
}

template <class... Args>
bool EventManager::AddListener(CustomEventType type, Action<Args...> action) {
    if (!action) {
        ReportEmpty(type);
        return false;
    }
    auto it = events_.find(type);
    if (it == events_.end()) {
        events_.emplace(type, std::make_unique<EventInfo<Args...>>(std::move(action)));
        return true;
    }
    auto* info = dynamic_cast<EventInfo<Args...>*>(it->second.get());
    if (!info) {
        ReportMismatch(type);
        return false;
    }
    info->action.push_back(std::move(action));
    return true;
}

template <class... Args>
void EventManager::RemoveListener(CustomEventType type, const Action<Args...>& action) {
    auto* info = Entry<Args...>(type);
    if (!info) return;
    auto& list = info->action;
    for (auto i = list.size(); i-- > 0;) {
        if (list[i] == action) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

template <class... Args>
void EventManager::TriggerEvent(CustomEventType type, Args... args) {
    auto* info = Entry<Args...>(type);
    if (!info || info->action.empty()) return;
    auto snapshot = info->action;  // listeners may add, remove or drop the entry meanwhile
    for (auto& listener : snapshot) listener(args...);
}

template <class... Args>
size_t EventManager::ListenerCount(CustomEventType type) const {
    auto* info = Entry<Args...>(type);
    return info ? info->action.size() : 0;
}

}  // namespace pomelu
