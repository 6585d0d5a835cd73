#pragma once
// The events of the bus. Each kind carries one fixed argument list, written once below in its
// EventTraits specialisation and checked by the compiler at every typed AddListener / TriggerEvent.
#include <cstdint>

namespace pomelu {

class PetController2D;
class FoodController;
class PlantController;
class SpeakerController;
class TVController;

enum class CustomEventType : int32_t {
    PetSelected = 0,
    PetUnselected = 1,
    FoodSelected = 2,
    FoodUnselected = 3,
    FoodStatusChanged = 4,
    PlantSelected = 5,
    PlantUnselected = 6,
    SpeakerSelected = 7,
    SpeakerUnselected = 8,
    TVSelected = 9,
    TVUnselected = 10,
};

// "PetSelected", ...; "CustomEventType(N)" for a value outside the list.
const char* CustomEventTypeName(CustomEventType type);

// An argument list as a type.
template <class... Args>
struct EventArgs {};

// EventTraits<E>::Args is the argument list of event kind E; an event without a specialisation does
// not compile in the typed calls.
template <CustomEventType E>
struct EventTraits;

#define POMELU_EVENT_ARGS(kind, ...) \
    template <>                      \
    struct EventTraits<CustomEventType::kind> { using Args = EventArgs<__VA_ARGS__>; }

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

#undef POMELU_EVENT_ARGS

}  // namespace pomelu
