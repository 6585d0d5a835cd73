/*
 * Turns the list of default slots into furniture records of a save. CreateDefaultFurniture and
 * SupplementDefaultFurniture walk the slots and pass each usable one to AddDefaultFurnitureRecord,
 * which chooses the record list from the key and draws an id from the counter kept in the save.
 * Only the supplementing path looks for the slot first, so creating twice on one save would add
 * the furniture twice.
 */
#include "catalogue/DefaultFurnitureConfig.h"

#include <algorithm>
#include <cctype>

#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/data/Record.h"
#include "platform/data/Resources.h"
#include "platform/io/Log.h"

namespace pomelu {

std::optional<DefaultFurnitureConfigAsset> DefaultFurnitureConfigAsset::Load(Engine& engine,
                                                                             const std::string& resourcePath) {
    // A missing resource gives no asset, while one with an empty list gives an asset without
    // slots; callers can tell the two apart.
    const Json* json = engine.Service<Resources>().Find(resourcePath);
    if (!json) return std::nullopt;
    DefaultFurnitureConfigAsset asset;
    FromJson(*json, asset);
    return asset;
}

namespace {

// A template because the four record lists hold different types; it needs only their common
// saveDataId.
template <class List>
bool HasSlot(const List& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.saveDataId == id; });
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// All four kinds share one "furniture_" series but keep the id in differently named fields, hence
// the member pointer and the search through every list.
bool IdInUse(const SaveData& save, const std::string& id) {
    const auto& w = save.worldData;
    auto in = [&](const auto& list, auto field) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.*field == id; });
    };
    return in(w.foods, &FoodSaveData::foodId) || in(w.plants, &PlantSaveData::plantId) ||
           in(w.speakers, &SpeakerSaveData::speakerId) || in(w.tvs, &TVSaveData::tvId);
}

// The next counter id that no record of the save holds (an older save may lack the counter).
std::string NextFurnitureId(SaveData& save) {
    constexpr int kMaxTries = 100000;
    std::string id;
    for (int i = 0; i < kMaxTries; ++i) {
        // The counter advances for taken ids too: at 3, with furniture_3 and furniture_4 held, the
        // result is furniture_5 and the counter is left at 6.
        id = "furniture_" + std::to_string(save.nextFurnitureIdCounter++);
        if (!IdInUse(save, id)) break;
    }
    return id;
}

}  // namespace

bool IsSlotPresent(const SaveData& save, const DefaultFurnitureConfig& slot) {
    // An empty id identifies no slot; without this test, any record with an empty saveDataId would
    // count as a match.
    if (slot.saveDataId.empty()) return false;
    const auto& w = save.worldData;
    return HasSlot(w.plants, slot.saveDataId) || HasSlot(w.foods, slot.saveDataId) ||
           HasSlot(w.speakers, slot.saveDataId) || HasSlot(w.tvs, slot.saveDataId);
}

bool AddDefaultFurnitureRecord(SaveData& save, const DefaultFurnitureConfig& slot, const std::string& logTag) {
    // Lower case lets a key such as "FoodBowl_Basic" match "food".
    const std::string key = Lower(slot.furnitureConfigId);
    auto& w = save.worldData;
    if (key.find("plant") != std::string::npos) {
        w.plants.emplace_back(NextFurnitureId(save), slot.furnitureConfigId, slot.saveDataId, 100, slot.position, 0,
                              25);
    } else if (key.find("food") != std::string::npos) {
        w.foods.emplace_back(NextFurnitureId(save), "猫粮", slot.furnitureConfigId, slot.saveDataId, false,
                             slot.position, 3, 25);
    } else if (key.find("speaker") != std::string::npos) {
        w.speakers.emplace_back(NextFurnitureId(save), slot.furnitureConfigId, slot.saveDataId, slot.position, 0, 0.0f,
                                false);
    } else if (key.find("tv") != std::string::npos) {
        w.tvs.emplace_back(NextFurnitureId(save), slot.furnitureConfigId, slot.saveDataId, slot.position, false);
    } else {
        Engine::Get().log().Warning(logTag + "未知的家具类型: " + slot.furnitureConfigId);
        return false;
    }
    return true;
}

bool SupplementDefaultFurniture(SaveData& save, const std::vector<DefaultFurnitureConfig>& slots,
                                const std::string& logTag) {
    bool added = false;
    for (const auto& slot : slots) {
        // The test sees records added earlier in this loop, so two slots sharing a non-empty
        // saveDataId yield one record.
        if (slot.furnitureConfigId.empty() || IsSlotPresent(save, slot)) continue;
        // The call must stand left of ||. With `added` first, short-circuiting would stop adding
        // records after the first success.
        added = AddDefaultFurnitureRecord(save, slot, logTag) || added;
    }
    return added;
}

bool CreateDefaultFurniture(SaveData& save, const std::vector<DefaultFurnitureConfig>& slots,
                            const std::string& logTag) {
    bool added = false;
    for (const auto& slot : slots) {
        if (slot.furnitureConfigId.empty()) {
            Engine::Get().log().Warning(logTag + "家具ConfigId为空，跳过创建");
            continue;
        }
        added = AddDefaultFurnitureRecord(save, slot, logTag) || added;
    }
    return added;
}

}  // namespace pomelu
