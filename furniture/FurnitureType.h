#pragma once
// The kinds of furniture piece a save record can spawn.
#include <cstdint>

namespace pomelu {

enum class FurnitureType : int32_t {
    Plant = 0,
    Food = 1,
    Speaker = 2,
    TV = 3,
    Decoration = 4,  // no piece of this kind exists yet
};

}  // namespace pomelu
