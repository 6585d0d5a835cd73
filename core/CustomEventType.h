#pragma once
// The events of the bus. Each kind carries one fixed argument list, written once in its EventTraits
// specialisation (POMELU_EVENT_ARGS) beside the classes it carries (furniture/SelectionEvents.h), and
// checked by the compiler at every typed AddListener / TriggerEvent. The core knows no game class.
#include <cstdint>

namespace pomelu {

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

// Declares the argument list of one event kind (once, in the module that owns the argument types).
#define POMELU_EVENT_ARGS(kind, ...) \
    template <>                      \
    struct EventTraits<CustomEventType::kind> { using Args = EventArgs<__VA_ARGS__>; }

}  // namespace pomelu
