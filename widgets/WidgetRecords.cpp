/*
 * Builds the record of one saved pet for the home-screen widget and tells whether two records
 * differ. ConvertPet copies the saved values, fills gaps from the catalogue, adds the age and
 * finally the forecast; IsPetDataEqual then lets a caller detect a real change.
 */
#include "widgets/WidgetRecords.h"

#include <cmath>

#include "catalogue/PetDatabaseManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "widgets/WidgetForecast.h"

namespace pomelu::widget_data {

// Counts the day of purchase as day 1: 36 hours are 1.5 days, cut to 1, plus 1 gives 2. An
// unreadable date or one in the future also gives 1.
int AgeInDays(const std::string& purchaseDate, DateTime now) {
    auto bought = DateTime::ParseStamp(purchaseDate);
    if (!bought) return 1;
    const double days = DateTime::SecondsBetween(*bought, now) / 86400.0;
    const double whole = std::trunc(days) + 1;
    if (whole < 1) return 1;
    // Limited before the cast, because converting a double beyond the int range is undefined.
    if (whole > 1e9) return 1000000000;
    return static_cast<int>(whole);
}

WidgetPetData ConvertPet(const PetSaveData& pet, DateTime now) {
    // The catalogue may be missing (no manager while quitting) and so may the entry.
    const PetConfigData* entry = nullptr;
    if (!Engine::Get().isQuitting())
        if (auto* catalogue = PetDatabaseManager::Instance()) entry = catalogue->GetPetByPrefabName(pet.prefabName);

    WidgetPetData d;
    d.petId = pet.petId;
    // The pet's own name comes first, then the catalogue's, then the prefab name.
    if (!pet.displayName.empty()) d.petName = pet.displayName;
    else if (entry && !entry->petName.empty()) d.petName = entry->petName;
    else d.petName = pet.prefabName;
    d.prefabName = pet.prefabName;
    d.energy = pet.energy;
    d.satiety = pet.satiety;
    d.isBored = pet.isBored;
    d.purchaseDate = pet.purchaseDate;
    d.ageInDays = AgeInDays(pet.purchaseDate, now);
    if (!pet.introduction.empty()) d.introduction = pet.introduction;
    else if (entry && !entry->introduction.empty()) d.introduction = entry->introduction;
    else d.introduction = DEFAULT_INTRODUCTION;
    d.lastUpdateTime = now.ToStamp();
    // The needs in the save are as of the pet's stamp (the title shows the save before any charge).
    auto counted = DateTime::ParseStamp(pet.lastSatietyUpdateTime);
    // The forecast starts at the pet's stamp, so a stamp of 10:00 read at 10:05 counts from 10:00.
    // A missing or unreadable stamp, or one later than `now`, falls back to `now`.
    AddForecast(d, DrainOf(pet.petId), counted && !(now < *counted) ? *counted : now);
    return d;
}

// Two nulls are equal, one null is not. The time stamps and forecast moments are left out:
// lastUpdateTime follows `now`, so comparing it would make an unchanged pet look changed.
bool IsPetDataEqual(const WidgetPetData* a, const WidgetPetData* b) {
    if (!a || !b) return a == b;
    return a->petId == b->petId && a->petName == b->petName && a->prefabName == b->prefabName &&
           a->energy == b->energy && a->satiety == b->satiety && a->isBored == b->isBored &&
           a->purchaseDate == b->purchaseDate && a->ageInDays == b->ageInDays && a->introduction == b->introduction &&
           a->satietyDrainInterval == b->satietyDrainInterval && a->satietyDrainValue == b->satietyDrainValue &&
           a->energyDrainInterval == b->energyDrainInterval && a->energyDrainValue == b->energyDrainValue;
}

}  // namespace pomelu::widget_data
