#pragma once
// Save problems the player must hear about (the log alone is not enough): the save manager raises each
// kind once per run, the interface shows it as a toast.
#include <string>

namespace pomelu {

struct SaveNotice {
    std::string kind;     // "unreadable", "restored", "started-over", "write-disk-full", ...
    std::string message;  // the player's text
    bool persistent = false;  // stays until replaced (the game runs without saving)
};

}  // namespace pomelu
