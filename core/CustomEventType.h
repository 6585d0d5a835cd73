#pragma once
// The events of the bus. Each type always carries the same argument list (noted per value).
#include <cstdint>

namespace pomelu {

enum class CustomEventType : int32_t {
    PetSelected = 0,        // PetController2D*
    PetUnselected = 1,      // none
    FoodSelected = 2,       // FoodController*
    FoodUnselected = 3,     // none
    FoodStatusChanged = 4,  // FoodController*
    PlantSelected = 5,      // PlantController*
    PlantUnselected = 6,    // none
    SpeakerSelected = 7,    // SpeakerController*
    SpeakerUnselected = 8,  // SpeakerController* that lost the selection
    TVSelected = 9,         // TVController*
    TVUnselected = 10,      // TVController* that lost the selection
};

// "PetSelected", ...; "CustomEventType(N)" for a value outside the list.
const char* CustomEventTypeName(CustomEventType type);

}  // namespace pomelu
