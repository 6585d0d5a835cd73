#include "platform/android/WidgetView.h"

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
        v.hasPet = !id.empty();
        Read(*pet, "petName", v.petName);
        Read(*pet, "prefabName", v.prefabName);
        Read(*pet, "energy", v.energy);
        Read(*pet, "satiety", v.satiety);
        Read(*pet, "isBored", v.isBored);
        Read(*pet, "ageInDays", v.ageInDays);
        Read(*pet, "introduction", v.introduction);
    }
    Read(record, "lastUpdateTime", v.lastUpdateTime);
    return v;
}

}  // namespace pomelu
