#pragma once
// The forecast a widget record carries: when the widget pet will be hungry and tired at the current
// pace, counted the way the game charges time away (so the widget and the room agree on return).
#include <string>

#include "platform/time/DateTime.h"

namespace pomelu {

struct WidgetPetData;

// How a pet's needs run down while the game is away, and where hungry and tired begin.
struct NeedDrain {
    int satietyInterval = 2, satietyValue = 1;  // the pet templates' defaults at the standard pace
    int energyInterval = 1, energyValue = 1;
    int hungryThreshold = 5, tiredThreshold = 5;
};

// The drain of the pet with this id in the room (its own settings at the player's pace); without it,
// the templates' defaults at the player's pace.
NeedDrain DrainOf(const std::string& petId);

// When `value`, losing `perStep` every `interval` seconds from `from`, is at or below `threshold`:
// `from` itself when it already is; the minimum value when it never gets there (no drain).
DateTime WhenReached(int value, int threshold, int perStep, int interval, DateTime from);

// Fills the record's forecast fields from its needs as counted at `snapshot`.
void AddForecast(WidgetPetData& pet, const NeedDrain& drain, DateTime snapshot);

}  // namespace pomelu
