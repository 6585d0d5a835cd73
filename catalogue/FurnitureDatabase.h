#pragma once
// The furniture catalogue: which template a furniture key (configId) instantiates.
// Authored as JSON: {"furnitureConfigs": [{"configId": "FoodBowl_Basic", "prefab": "Prefab/Furniture/FoodBowl"}]}.
#include <optional>
#include <string>
#include <vector>

namespace pomelu {

class Engine;

struct FurnitureConfig {
    std::string configId;
    std::string prefab;  // template resource path; empty for none

    template <class V> void Fields(V& v) {
        v("configId", configId);
        v("prefab", prefab);
    }
};

class FurnitureDatabase {
public:
    std::vector<FurnitureConfig> furnitureConfigs;

    // The catalogue at a resource path ("Data/FurnitureDatabase"), or none when missing.
    static std::optional<FurnitureDatabase> Load(Engine& engine, const std::string& resourcePath);

    // First entry with exactly this key; none (with a warning) when there is none.
    const FurnitureConfig* GetFurnitureConfig(const std::string& configId) const;
    // Every entry, in order.
    std::vector<FurnitureConfig> GetAllConfigs() const { return furnitureConfigs; }

    template <class V> void Fields(V& v) { v("furnitureConfigs", furnitureConfigs); }
};

}  // namespace pomelu
