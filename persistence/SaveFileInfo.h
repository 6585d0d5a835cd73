#pragma once
// The save summary shown on the title screen, read without touching the current save.
#include <cstdint>
#include <string>

#include "platform/time/DateTime.h"

namespace pomelu {

struct SaveFileInfo {
    bool exists = true;
    DateTime lastModified;       // the file's last write time
    int64_t fileSize = 0;        // bytes
    std::string saveTime = "未知";  // the file's lastSaveTime
    int petCount = 0;
    int heartCurrency = 0;       // as stored, not clamped
};

}  // namespace pomelu
