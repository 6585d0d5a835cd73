#pragma once
// The kinds of furniture piece a save record can spawn.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pomelu {

enum class FurnitureType : int32_t {
    Plant = 0,
    Food = 1,
    Speaker = 2,
    TV = 3,
    Decoration = 4,  // no piece of this kind exists yet
};

// "Plant", "Food", "Speaker", "TV", "Decoration"; "" outside the list.
constexpr const char* FurnitureTypeName(FurnitureType type) {
    switch (type) {
        case FurnitureType::Plant: return "Plant";
        case FurnitureType::Food: return "Food";
        case FurnitureType::Speaker: return "Speaker";
        case FurnitureType::TV: return "TV";
        case FurnitureType::Decoration: return "Decoration";
    }
    return "";
}

// The kind a FurnitureTypeName text names (exact case); none for any other text.
constexpr std::optional<FurnitureType> FurnitureTypeFromName(std::string_view name) {
    for (FurnitureType t : {FurnitureType::Plant, FurnitureType::Food, FurnitureType::Speaker, FurnitureType::TV,
                            FurnitureType::Decoration})
        if (name == FurnitureTypeName(t)) return t;
    return std::nullopt;
}

}  // namespace pomelu
