#include "core/EventManager.h"

namespace pomelu {

void EventManager::RemoveEvent(CustomEventType type) {
    auto it = events_.find(type);
    if (it == events_.end()) return;
    auto entry = std::move(it->second);
    events_.erase(it);
    entry->Destory();
}

void EventManager::ReportMismatch(CustomEventType type) const {
    if (auto* engine = Engine::Current())
        engine->log().Error(std::string("[EventManager] 监听参数类型与事件不符: ") + CustomEventTypeName(type));
}

void EventManager::ReportEmpty(CustomEventType type) const {
    if (auto* engine = Engine::Current())
        engine->log().Error(std::string("[EventManager] 不能添加空监听: ") + CustomEventTypeName(type));
}

}  // namespace pomelu
