#pragma once
// The event bus: one signal per event kind, with the argument list its EventTraits give
// (core/CustomEventType.h). Lives as long as the engine, across scene loads.
//
//     ScopedConnection petSelected_;  // a member of the listening component: ends with it
//     petSelected_ = EventManager::Instance().Listen<CustomEventType::PetSelected>(this, [this](PetController2D* p) { Show(p); });
//     EventManager::Instance().TriggerEvent<CustomEventType::PetSelected>(pet);
//
// A listener or argument of another type does not compile. Dispatch follows platform/core/Signal.h:
// registration order, a listener added during a dispatch is called from the next one, one removed
// during a dispatch is not called by it any more (its owner may be gone), and a listener's exception
// ends the dispatch and reaches the caller of TriggerEvent.
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/CustomEventType.h"
#include "core/EventInfo.h"
#include "core/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

namespace detail {
template <class List>
struct EventEntryOf;
template <class... Args>
struct EventEntryOf<EventArgs<Args...>> {
    using type = EventInfo<Args...>;
};
}  // namespace detail

// The bus's entry of event kind E, e.g. EventInfo<PetController2D*> for PetSelected.
template <CustomEventType E>
using EventEntry = typename detail::EventEntryOf<typename EventTraits<E>::Args>::type;
// The signal of event kind E, e.g. Signal<PetController2D*> for PetSelected.
template <CustomEventType E>
using EventSignal = decltype(EventEntry<E>::action);

// A callable that can listen to event kind E.
template <class F, CustomEventType E>
concept ListenerFor = requires(EventSignal<E>& s, F f) { s.Connect(f); };

class EventManager : public Singleton<EventManager> {
public:
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Appends `fn` to E's list, creating the entry on first use. A callable added twice runs twice.
    template <CustomEventType E, ListenerFor<E> F>
    Connection AddListener(F&& fn) {
        return Entry<E>(true)->action.Connect(std::forward<F>(fn));
    }
    // Ends that registration (nothing if it has ended already). The entry stays even when empty.
    template <CustomEventType E>
    void RemoveListener(Connection& listener) {
        listener.Disconnect();
    }
    // Calls E's listeners with the arguments; no entry or an empty list: nothing.
    template <CustomEventType E, class... A>
        requires requires(const EventSignal<E>& s, A&&... a) { s.Emit(std::forward<A>(a)...); }
    void TriggerEvent(A&&... args) {
        if (auto* entry = Entry<E>(false)) entry->action.Emit(std::forward<A>(args)...);
    }
    template <CustomEventType E>
    size_t ListenerCount() const {
        auto* entry = const_cast<EventManager*>(this)->Entry<E>(false);
        return entry ? entry->action.ConnectionCount() : 0;
    }

    // A registration held by the listener: it ends when the holder goes, and calls are skipped as soon
    // as `owner` is destroyed or marked for destruction (no owner: no check).
    template <CustomEventType E, ListenerFor<E> F>
    ScopedConnection Listen(Component* owner, F&& fn) {
        if (!owner) return AddListener<E>(std::forward<F>(fn));
        return AddListener<E>([ref = Ref<Component>(owner), inner = std::forward<F>(fn)](auto&&... args) mutable {
            if (ref.get()) inner(std::forward<decltype(args)>(args)...);
        });
    }
    template <CustomEventType E, ListenerFor<E> F>
    ScopedConnection Listen(F&& fn) {
        return AddListener<E>(std::forward<F>(fn));
    }

    // Drops the whole entry of a kind with all its listeners.
    void RemoveEvent(CustomEventType type);
    // Whether the kind has an entry (possibly with an empty list).
    bool HasEvent(CustomEventType type) const { return events_.count(type) != 0; }

private:
    template <CustomEventType E>
    EventEntry<E>* Entry(bool create) {
        auto it = events_.find(E);
        if (it != events_.end()) return static_cast<EventEntry<E>*>(it->second.get());  // one type per kind
        if (!create) return nullptr;
        auto entry = std::make_unique<EventEntry<E>>();
        auto* raw = entry.get();
        events_.emplace(E, std::move(entry));
        return raw;
    }

    std::map<CustomEventType, std::unique_ptr<IEventInfo>> events_;
};

}  // namespace pomelu
