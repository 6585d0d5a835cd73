#pragma once
// The per-user persistent data folder.
#include <string>

namespace pomelu::app {

// $XDG_DATA_HOME/Pomelu, else $HOME/.local/share/Pomelu, else ./PomeluData.
std::string DefaultDataDir();
// Creates the folder (and parents); false with a reason when it cannot be used.
bool EnsureDataDir(const std::string& dir, std::string* error);

}  // namespace pomelu::app
