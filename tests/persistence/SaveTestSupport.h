#pragma once
// Small helpers for the save tests: files in the test world's data folder and a manager on an object.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveManager.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

inline std::string SaveFilePath(TestWorld& w) { return (w.dataDir() / "save.json").string(); }

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files in the data folder whose name starts with `prefix`.
inline std::vector<std::string> FilesStartingWith(TestWorld& w, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(w.dataDir()))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().string());
    return out;
}

// Runs frames until `task` is done (an asynchronous write starts at the end of a frame and a headless
// run delivers its result one write interval later); false if it never is within `seconds`.
template <class T>
bool SettleTask(TestWorld& w, const Task<T>& task, double seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !task.IsDone(); ++i) w.Step();
    return task.IsDone();
}

// Records every event of a save manager.
struct SaveEvents {
    int loaded = 0, deleted = 0;
    std::vector<bool> writes;
    explicit SaveEvents(SaveManager& m) {
        m.OnSaveLoaded.Connect([this](SaveData&) { ++loaded; });
        m.OnSaveDeleted.Connect([this] { ++deleted; });
        m.OnSaveOperation.Connect([this](bool ok) { writes.push_back(ok); });
    }
};

}  // namespace pomelu::test
