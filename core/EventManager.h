#pragma once
// The event bus: one listener list per event kind, with the argument list its EventTraits give
// (core/CustomEventType.h). Lives as long as the engine, across scene loads.
//
//     EventAction<CustomEventType::PetSelected> onPetSelected_{[this](PetController2D* p) { Show(p); }};
//     EventManager::Instance().AddListener<CustomEventType::PetSelected>(onPetSelected_);    // Awake
//     EventManager::Instance().RemoveListener<CustomEventType::PetSelected>(onPetSelected_); // OnDestroy
//     EventManager::Instance().TriggerEvent<CustomEventType::PetSelected>(pet);
//
// A listener or argument of another type does not compile. ScopedListener.h removes a listener
// automatically when its owner goes (ScopedListener::Listen<CustomEventType::PetSelected>(this, fn)).
//
// The forms that take the kind as a value (AddListener(type, action), TriggerEvent(type, args...)) are
// for kinds known only at run time: an entry then keeps the argument list of its first registration,
// a mismatch is refused with an error log line, and a trigger of other types does nothing.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Action.h"
#include "core/CustomEventType.h"
#include "core/EventInfo.h"
#include "core/Singleton.h"

namespace pomelu {

namespace detail {
template <class List>
struct EventActionOf;
template <class... Args>
struct EventActionOf<EventArgs<Args...>> {
    using type = Action<Args...>;
};
}  // namespace detail

// The listener type of event kind E, e.g. Action<PetController2D*> for PetSelected.
template <CustomEventType E>
using EventAction = typename detail::EventActionOf<typename EventTraits<E>::Args>::type;

// A callable that can listen to event kind E.
template <class F, CustomEventType E>
concept ListenerFor = std::is_constructible_v<EventAction<E>, F>;

class EventManager : public Singleton<EventManager> {
public:
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Typed forms: the kind is a template argument, its argument list comes from EventTraits.
    template <CustomEventType E>
    bool AddListener(EventAction<E> action) {
        return AddListener(E, std::move(action));
    }
    template <CustomEventType E>
    void RemoveListener(const EventAction<E>& action) {
        RemoveListener(E, action);
    }
    template <CustomEventType E, class... A>
        requires std::is_invocable_v<const EventAction<E>&, A...>
    void TriggerEvent(A&&... args) {
        TriggerList(E, typename EventTraits<E>::Args{}, std::forward<A>(args)...);
    }
    template <CustomEventType E>
    size_t ListenerCount() const {
        return CountList(E, typename EventTraits<E>::Args{});
    }

    // Run-time forms.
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
    template <class... Args, class... A>
    void TriggerList(CustomEventType type, EventArgs<Args...>, A&&... args) {
        TriggerEvent<Args...>(type, std::forward<A>(args)...);
    }
    template <class... Args>
    size_t CountList(CustomEventType type, EventArgs<Args...>) const {
        return ListenerCount<Args...>(type);
    }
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
