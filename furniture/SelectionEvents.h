#pragma once
// The argument lists of the bus's selection and food-status events: the selected pet or piece.
// Include it wherever one of these events is listened to or raised.
#include "core/CustomEventType.h"

namespace pomelu {

class PetController2D;
class FoodController;
class PlantController;
class SpeakerController;
class TVController;

POMELU_EVENT_ARGS(PetSelected, PetController2D*);      // the newly selected pet
POMELU_EVENT_ARGS(PetUnselected);
POMELU_EVENT_ARGS(FoodSelected, FoodController*);
POMELU_EVENT_ARGS(FoodUnselected);
POMELU_EVENT_ARGS(FoodStatusChanged, FoodController*);
POMELU_EVENT_ARGS(PlantSelected, PlantController*);
POMELU_EVENT_ARGS(PlantUnselected);
POMELU_EVENT_ARGS(SpeakerSelected, SpeakerController*);
POMELU_EVENT_ARGS(SpeakerUnselected, SpeakerController*);  // the speaker that lost the selection
POMELU_EVENT_ARGS(TVSelected, TVController*);
POMELU_EVENT_ARGS(TVUnselected, TVController*);            // the TV that lost the selection

}  // namespace pomelu
