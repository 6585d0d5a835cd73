/*
 * Reads a widget record from JSON into a plain view and works out how that view stands at a later
 * moment. FromRecord copies the snapshot the record holds; AsOf then returns a changed copy and
 * leaves the original alone. AsOf belongs on the view as read: its result keeps the old
 * snapshotTime, so a second call would drain the same time twice.
 */
#include "platform/android/WidgetView.h"

#include <cmath>

namespace pomelu {

namespace {
template <class T> void Read(const nlohmann::json& o, const char* key, T& out) {
    auto it = o.find(key);
    if (it != o.end() && !it->is_null()) out = it->get<T>();
}
}  // namespace

WidgetView WidgetView::FromRecord(const nlohmann::json& record) {
    WidgetView v;
    if (!record.is_object()) return v;
    Read(record, "selectedPetId", v.petId);
    auto pet = record.find("selectedPetData");
    if (pet != record.end() && pet->is_object()) {
        std::string id;
        Read(*pet, "petId", id);
        // A selectedPetId alone does not count as a pet: the data object must carry a petId that
        // is not empty.
        v.hasPet = !id.empty();
        Read(*pet, "petName", v.petName);
        Read(*pet, "prefabName", v.prefabName);
        Read(*pet, "energy", v.energy);
        Read(*pet, "satiety", v.satiety);
        Read(*pet, "isBored", v.isBored);
        Read(*pet, "ageInDays", v.ageInDays);
        Read(*pet, "introduction", v.introduction);
        Read(*pet, "snapshotTime", v.snapshotTime);
        Read(*pet, "hungryAt", v.hungryAt);
        Read(*pet, "tiredAt", v.tiredAt);
        Read(*pet, "satietyDrainInterval", v.satietyDrainInterval);
        Read(*pet, "satietyDrainValue", v.satietyDrainValue);
        Read(*pet, "energyDrainInterval", v.energyDrainInterval);
        Read(*pet, "energyDrainValue", v.energyDrainValue);
    }
    Read(record, "lastUpdateTime", v.lastUpdateTime);
    return v;
}

namespace {
// Counts whole steps only: 50 with 5 per step of 60 s is 40 after 150 s, as 2.5 steps are cut to
// 2. The loss stays a double until it is known to be below the value, so a very long absence gives
// 0 and cannot overflow the int.
int Drained(int value, int perStep, int interval, double seconds) {
    if (perStep <= 0 || interval <= 0 || seconds <= 0) return value;
    const double loss = std::trunc(seconds / interval) * perStep;
    return loss >= value ? 0 : value - static_cast<int>(loss);
}
// Whether the forecast stamp is set and `now` has reached it.
bool Reached(const std::string& stamp, DateTime now) {
    auto t = DateTime::ParseStamp(stamp);
    return t && !(now < *t);
}
}  // namespace

WidgetView WidgetView::AsOf(DateTime now) const {
    WidgetView v = *this;
    auto snapshot = DateTime::ParseStamp(snapshotTime);
    if (!hasPet || !snapshot) return v;
    const double s = DateTime::SecondsBetween(*snapshot, now);
    v.satiety = Drained(satiety, satietyDrainValue, satietyDrainInterval, s);
    v.energy = Drained(energy, energyDrainValue, energyDrainInterval, s);
    const bool hungry = Reached(hungryAt, now), sleepy = Reached(tiredAt, now);
    v.mood = hungry ? "hungry" : sleepy ? "sleepy" : "";
    if (sleepy) v.animation = "laydown";
    return v;
}

}  // namespace pomelu
