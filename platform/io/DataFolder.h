#pragma once
// The per-user persistent data folder ("Application.persistentDataPath" of the desktop build).
#include <string>

namespace pomelu {

// $XDG_DATA_HOME/Pomelu when that is an absolute path, else $HOME/.local/share/Pomelu (home from the
// password database when HOME is unset), else ./PomeluData. Reads no environment itself.
std::string ResolveDataFolder(const char* xdgDataHome, const char* home);

// ResolveDataFolder from the environment, created if missing. If it cannot be created the path is still
// returned and `error` (when given) gets the reason.
std::string DefaultDataFolder(std::string* error = nullptr);

}  // namespace pomelu
