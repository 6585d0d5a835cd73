#pragma once
// The settings panel's working copy of the four widget fields of the player record.
#include <string>

namespace pomelu {

struct PlayerSaveData;

struct SystemSettingsData {
    bool dynamicIslandEnabled = false;
    std::string selectedDynamicIslandPetId;  // the widget pet
    bool lockScreenWidgetEnabled = false;
    std::string selectedLockScreenPetId;

    static SystemSettingsData From(const PlayerSaveData& player);
    void CopyTo(PlayerSaveData& player) const;
};

}  // namespace pomelu
