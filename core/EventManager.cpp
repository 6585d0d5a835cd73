/*
 * Removes a whole event kind from the bus, listeners included.
 */
#include "core/EventManager.h"

namespace pomelu {

void EventManager::RemoveEvent(CustomEventType type) {
    auto it = events_.find(type);
    if (it == events_.end()) return;
    // The entry leaves the map before its listeners are dropped, so code run by that sees no
    // entry.
    auto entry = std::move(it->second);
    events_.erase(it);
    entry->Destory();
}

}  // namespace pomelu
