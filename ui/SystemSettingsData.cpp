/*
 * Copies the four widget fields between the player record and its working copy, leaving the
 * record's other fields alone; From's braces must follow the struct's declaration order.
 */
#include "ui/SystemSettingsData.h"

#include "persistence/SaveData.h"

namespace pomelu {

SystemSettingsData SystemSettingsData::From(const PlayerSaveData& p) {
    return {p.dynamicIslandEnabled, p.selectedDynamicIslandPetId, p.lockScreenWidgetEnabled, p.selectedLockScreenPetId};
}

void SystemSettingsData::CopyTo(PlayerSaveData& p) const {
    p.dynamicIslandEnabled = dynamicIslandEnabled;
    p.selectedDynamicIslandPetId = selectedDynamicIslandPetId;
    p.lockScreenWidgetEnabled = lockScreenWidgetEnabled;
    p.selectedLockScreenPetId = selectedLockScreenPetId;
}

}  // namespace pomelu
