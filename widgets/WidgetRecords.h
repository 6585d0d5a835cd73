#pragma once
// The records handed to the home-screen widgets: the Android record (to the native plugin) and the iOS
// record (to the key-value store), both around the same pet record. JSON keys are the field names, in
// this order, every key always written.
#include <string>

#include "platform/time/DateTime.h"

namespace pomelu {

struct PetSaveData;

// One pet as a widget shows it. The Android and iOS records use the same fields and rules.
struct WidgetPetData {
    std::string petId;
    std::string petName;
    std::string prefabName;
    int energy = 0;
    int satiety = 0;
    bool isBored = false;
    std::string purchaseDate;
    int ageInDays = 0;
    std::string introduction;
    std::string lastUpdateTime;
    // The forecast, so a widget drawn later shows the pet as it is then: the moment the needs were read,
    // when satiety and energy reach the hungry and tired thresholds, and how they drain meanwhile (the
    // charge for time away: `...DrainValue` points every `...DrainInterval` seconds, asleep or not).
    std::string snapshotTime;
    std::string hungryAt;
    std::string tiredAt;
    int satietyDrainInterval = 0;
    int satietyDrainValue = 0;
    int energyDrainInterval = 0;
    int energyDrainValue = 0;

    template <class V> void Fields(V& v) {
        v("petId", petId);
        v("petName", petName);
        v("prefabName", prefabName);
        v("energy", energy);
        v("satiety", satiety);
        v("isBored", isBored);
        v("purchaseDate", purchaseDate);
        v("ageInDays", ageInDays);
        v("introduction", introduction);
        v("lastUpdateTime", lastUpdateTime);
        v("snapshotTime", snapshotTime);
        v("hungryAt", hungryAt);
        v("tiredAt", tiredAt);
        v("satietyDrainInterval", satietyDrainInterval);
        v("satietyDrainValue", satietyDrainValue);
        v("energyDrainInterval", energyDrainInterval);
        v("energyDrainValue", energyDrainValue);
    }
};
using AndroidPetData = WidgetPetData;
using IOSPetData = WidgetPetData;

struct AndroidWidgetData {
    bool widgetEnabled = true;
    std::string selectedPetId;
    AndroidPetData selectedPetData;  // an empty pet record when no pet has the id
    std::string lastUpdateTime;

    template <class V> void Fields(V& v) {
        v("widgetEnabled", widgetEnabled);
        v("selectedPetId", selectedPetId);
        v("selectedPetData", selectedPetData);
        v("lastUpdateTime", lastUpdateTime);
    }
};

struct IOSWidgetData {
    bool dynamicIslandEnabled = false;
    std::string selectedPetId;
    IOSPetData selectedPetData;
    std::string lastUpdateTime;

    template <class V> void Fields(V& v) {
        v("dynamicIslandEnabled", dynamicIslandEnabled);
        v("selectedPetId", selectedPetId);
        v("selectedPetData", selectedPetData);
        v("lastUpdateTime", lastUpdateTime);
    }
};

namespace widget_data {

constexpr const char* DEFAULT_INTRODUCTION = "可爱的宠物";

// Whole days since the purchase stamp plus one, at least 1; 1 for an empty, unparsable or future stamp.
int AgeInDays(const std::string& purchaseDate, DateTime now);
// The widget record of a saved pet: name and introduction fall back to the catalogue entry of its
// template, then to the template name and DEFAULT_INTRODUCTION.
WidgetPetData ConvertPet(const PetSaveData& pet, DateTime now);
// Equal when every field but the times (lastUpdateTime and the forecast's) is; two missing records are
// equal, one is not.
bool IsPetDataEqual(const WidgetPetData* a, const WidgetPetData* b);

}  // namespace widget_data

}  // namespace pomelu
