/*
 * Predicts when a pet becomes hungry and tired. DrainOf supplies the rates and thresholds,
 * WhenReached turns one need into a moment, and AddForecast does this for both needs and writes
 * the results and rates into the record.
 */
#include "widgets/WidgetForecast.h"

#include <cmath>

#include "persistence/PlayerSettings.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "widgets/WidgetRecords.h"

namespace pomelu {

NeedDrain DrainOf(const std::string& petId) {
    NeedDrain d;
    Engine& engine = Engine::Get();
    if (!petId.empty() && !engine.isQuitting())
        for (auto* pet : engine.scenes().FindObjectsOfType<PetController2D>())
            if (pet->petId == petId) {
                d.satietyInterval = pet->SatietyDrainInterval();
                d.satietyValue = pet->satietyDecreaseValue;
                d.energyInterval = pet->EnergyDrainInterval();
                d.energyValue = pet->energyDecreaseValue;
                d.hungryThreshold = pet->hungryThreshold;
                d.tiredThreshold = pet->tiredThreshold;
                return d;
            }
    // Reached only when no pet in the room matches. The factor stretches the intervals: at 3, the
    // default 2 seconds per satiety step become 6.
    const int pace = PlayerSettings::Get().PaceFactor();
    d.satietyInterval *= pace;
    d.energyInterval *= pace;
    return d;
}

DateTime WhenReached(int value, int threshold, int perStep, int interval, DateTime from) {
    // Tested before the drain, so a pet already at the threshold gets `from` even when it loses
    // nothing.
    if (value <= threshold) return from;
    if (perStep <= 0 || interval <= 0) return DateTime::MinValue();
    // A partial step counts as a whole one: from 10 to 5 at 2 per step is 2.5, so 3 steps, or 9
    // seconds at interval 3. Without the cast, integer division would give 2.
    const double steps = std::ceil(static_cast<double>(value - threshold) / perStep);
    return from.AddSeconds(steps * interval);
}

void AddForecast(WidgetPetData& pet, const NeedDrain& drain, DateTime snapshot) {
    const DateTime now = snapshot;
    // An empty string in the record means the threshold is never reached.
    auto stamp = [](DateTime t) { return t.IsMin() ? std::string() : t.ToStamp(); };
    pet.snapshotTime = now.ToStamp();
    pet.hungryAt = stamp(WhenReached(pet.satiety, drain.hungryThreshold, drain.satietyValue, drain.satietyInterval, now));
    pet.tiredAt = stamp(WhenReached(pet.energy, drain.tiredThreshold, drain.energyValue, drain.energyInterval, now));
    pet.satietyDrainInterval = drain.satietyInterval;
    pet.satietyDrainValue = drain.satietyValue;
    pet.energyDrainInterval = drain.energyInterval;
    pet.energyDrainValue = drain.energyValue;
}

}  // namespace pomelu
