#pragma once
// The per-user persistent data folder.
#include <string>

namespace pomelu::app {

// $XDG_DATA_HOME/Pomelu, else $HOME/.local/share/Pomelu, else ./PomeluData.
std::string DefaultDataDir();
// Creates the folder (and parents); false with a reason when it cannot be used.
bool EnsureDataDir(const std::string& dir, std::string* error);

// Holds "<dir>/pomelu.lock" for the run, so a second copy of the game on the same folder exits
// instead of fighting over the save.
class DataDirLock {
public:
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0; }
    bool heldElsewhere() const { return elsewhere_; }  // another process holds it
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool elsewhere_ = false;
    std::string error_;
};

}  // namespace pomelu::app
