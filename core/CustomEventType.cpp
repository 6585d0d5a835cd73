/*
 * Turns an event kind into fixed text, such as "PetSelected" for value 0. What it returns is a
 * string literal, so the pointer stays valid for the whole run and the caller must not free it.
 */
#include "core/CustomEventType.h"

namespace pomelu {

const char* CustomEventTypeName(CustomEventType type) {
    // The switch has no default and the fallback stands after it, so a compiler that warns about
    // unhandled enumerators can point out a new kind here.
    switch (type) {
        case CustomEventType::PetSelected: return "PetSelected";
        case CustomEventType::PetUnselected: return "PetUnselected";
        case CustomEventType::FoodSelected: return "FoodSelected";
        case CustomEventType::FoodUnselected: return "FoodUnselected";
        case CustomEventType::FoodStatusChanged: return "FoodStatusChanged";
        case CustomEventType::PlantSelected: return "PlantSelected";
        case CustomEventType::PlantUnselected: return "PlantUnselected";
        case CustomEventType::SpeakerSelected: return "SpeakerSelected";
        case CustomEventType::SpeakerUnselected: return "SpeakerUnselected";
        case CustomEventType::TVSelected: return "TVSelected";
        case CustomEventType::TVUnselected: return "TVUnselected";
    }
    return "CustomEventType(?)";
}

}  // namespace pomelu
