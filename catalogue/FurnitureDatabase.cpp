/*
 * Reads the furniture catalogue from a JSON resource and finds entries in it by a linear search
 * over the list.
 */
#include "catalogue/FurnitureDatabase.h"

#include "platform/core/Engine.h"
#include "platform/data/Record.h"
#include "platform/data/Resources.h"
#include "platform/io/Log.h"

namespace pomelu {

std::optional<FurnitureDatabase> FurnitureDatabase::Load(Engine& engine, const std::string& resourcePath) {
    const Json* json = engine.Service<Resources>().Find(resourcePath);
    if (!json) return std::nullopt;
    FurnitureDatabase db;
    FromJson(*json, db);
    return db;
}

// The result points into furnitureConfigs, so it is valid only while this database lives and its
// list is not changed.
const FurnitureConfig* FurnitureDatabase::GetFurnitureConfig(const std::string& configId) const {
    for (const auto& entry : furnitureConfigs)
        if (entry.configId == configId) return &entry;
    Engine::Get().log().Warning("[FurnitureDatabase] 未找到家具配置: ConfigId=" + configId);
    return nullptr;
}

}  // namespace pomelu
