#pragma once
// The default furnishing: the slots every room gets, and the rule that adds missing slots to a save.
// Authored as JSON: {"defaultFurnitureItems": [{"saveDataId", "furnitureConfigId", "position"}]}.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

class Engine;
struct SaveData;

struct DefaultFurnitureConfig {
    std::string saveDataId;         // slot identifier, copied into the record
    std::string furnitureConfigId;  // catalogue key; also decides the record kind
    Vec3 position;

    template <class V> void Fields(V& v) {
        v("saveDataId", saveDataId);
        v("furnitureConfigId", furnitureConfigId);
        v("position", position);
    }
};

class DefaultFurnitureConfigAsset {
public:
    std::vector<DefaultFurnitureConfig> defaultFurnitureItems;

    static constexpr const char* RESOURCE_PATH = "Data/DefaultFurnitureConfig";
    // The asset at a resource path, or none when missing.
    static std::optional<DefaultFurnitureConfigAsset> Load(Engine& engine,
                                                           const std::string& resourcePath = RESOURCE_PATH);

    std::vector<DefaultFurnitureConfig> GetDefaultFurnitureItems() const { return defaultFurnitureItems; }
    int Count() const { return static_cast<int>(defaultFurnitureItems.size()); }

    template <class V> void Fields(V& v) { v("defaultFurnitureItems", defaultFurnitureItems); }
};

// Whether some plant, food, speaker or TV record carries the slot's non-empty saveDataId.
bool IsSlotPresent(const SaveData& save, const DefaultFurnitureConfig& slot);

// Appends the record of `slot` (kind from its key: "plant", "food", "speaker", "tv" in that order, lower
// case) with the next "furniture_" id of the save's counter. False and a warning ("<tag>未知的家具类型: key")
// when the key names no kind; nothing is drawn from the counter then.
bool AddDefaultFurnitureRecord(SaveData& save, const DefaultFurnitureConfig& slot, const std::string& logTag);

// Adds every slot that is missing from the save (empty keys skipped); true when anything was added.
bool SupplementDefaultFurniture(SaveData& save, const std::vector<DefaultFurnitureConfig>& slots,
                                const std::string& logTag);

// Adds every slot without the presence test (a new save); empty keys skipped with a warning.
bool CreateDefaultFurniture(SaveData& save, const std::vector<DefaultFurnitureConfig>& slots,
                            const std::string& logTag);

}  // namespace pomelu
