/*
 * Implements the in-memory store, whose Flush only counts calls and reports the result chosen
 * through failFlush, and the service that owns the store in use.
 */
#include "platform/ios/IosKeyValueStore.h"

#include "platform/core/Engine.h"

namespace pomelu {

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

IoStatus MemoryKeyValueStore::Flush() {
    ++flushes;
    if (!failFlush.empty()) return IoStatus::Failure(failFlush);
    return IoStatus::Success();
}

IosServices& IosServices::Of(Engine& engine) { return engine.Service<IosServices>(); }

void IosServices::SetStore(std::unique_ptr<PersistentKeyValueStore> store) {
    // Null selects an empty memory store, so store_ can be dereferenced without a check.
    store_ = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
}

std::string IosServices::DefaultStorePath(const std::string& dataDir) {
    return JoinPath(dataDir, "ios", "UserDefaults.json");
}

}  // namespace pomelu
