#pragma once
// Runs the authored "Gameplay" scene in a room fixture until its start-up completes, and reads the
// save file the run wrote.
#include <fstream>
#include <sstream>
#include <string>

#include "flow/GameInitializer.h"
#include "persistence/SaveManager.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/Log.h"
#include "tests/support/RoomFixture.h"

namespace pomelu::test {

inline std::string LogText(RoomFixture& room) {
    std::string out;
    for (auto& e : room.w.log().entries) out += std::string(LevelTag(e.level)) + " " + e.text + "\n";
    return out;
}

// Loads "Gameplay" and steps until the initialiser reports completion (or maxFrames pass).
inline GameInitializer* StartRoom(RoomFixture& room, int maxFrames = 600) {
    InstallSceneLoader(room.w.engine());
    room.w.engine().scenes().LoadScene("Gameplay");
    GameInitializer* init = nullptr;
    for (int i = 0; i < maxFrames; ++i) {
        room.w.Step();
        init = room.w.engine().scenes().FindObjectOfType<GameInitializer>();
        if (init && init->IsInitialized()) break;
    }
    return init;
}

// Writes `save` as the data folder's save.json, as an earlier run would have left it.
inline void WriteSaveFile(RoomFixture& room, const SaveData& save) {
    SaveManager* saves = SaveManager::Instance();
    saves->SetCurrentSaveData(save);
    saves->Save();
    saves->ClearCurrentSaveData();
    room.w.log().entries.clear();
}

// save.json as JSON (null when missing or unreadable).
inline Json ReadSaveFile(RoomFixture& room) {
    std::ifstream in(room.w.dataDir() / "save.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str(), nullptr, false);
}

}  // namespace pomelu::test
