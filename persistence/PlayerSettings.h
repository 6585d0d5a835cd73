#pragma once
// The player's own choices that are not part of the room: kept in "settings.json" beside the save, so
// save.json keeps its format. Today it holds the needs' pace; unknown keys in the file are kept as they
// are when it is written again, so later choices can join the same record.
//
//     PlayerSettings& s = PlayerSettings::Get();      // read from the data folder on first use
//     if (s.pace() == NeedPace::Relaxed) ...
//     s.SetPace(NeedPace::Standard);                  // written at once (atomic replace)
#include <string>

#include "platform/data/Json.h"
#include "platform/io/Files.h"

namespace pomelu {

class Engine;

// How fast the needs run down. Relaxed stretches every drain period and the offline charge by the
// same factor; a missing or unknown choice is the standard pace.
enum class NeedPace { Standard = 0, Relaxed = 1 };

inline constexpr int RELAXED_PACE_FACTOR = 30;

// "standard" / "relaxed" as stored; the player's words "标准" / "休闲"; the one-line explanation.
const char* NeedPaceKey(NeedPace pace);
const char* NeedPaceName(NeedPace pace);
const char* NeedPaceDescription(NeedPace pace);
// 1 for the standard pace, RELAXED_PACE_FACTOR for the relaxed one.
int NeedPaceFactor(NeedPace pace);

// Engine service owning settings.json.
class PlayerSettings {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    explicit PlayerSettings(Engine& engine);
    static PlayerSettings& Get();

    NeedPace pace() const { return pace_; }
    int PaceFactor() const { return NeedPaceFactor(pace_); }
    // Stores the choice and writes the file when it changed (or when `always`); false when the write
    // failed (the choice still holds for this run).
    bool SetPace(NeedPace pace, bool always = false);
    // Whether the file held a pace choice when it was read.
    bool HasStoredPace() const { return hasStoredPace_; }

    // Other records kept in the same file under their own key: a copy of the value (null when absent),
    // and a store that writes the file at once (false when the write failed; the value still holds).
    // FolderSync::No suits records written often (a power cut may bring back the file before).
    Json Value(const std::string& key) const;
    bool SetValue(const std::string& key, Json value, FolderSync sync = FolderSync::Yes);

    // Rereads the file (the data folder may have changed).
    void Reload();
    bool Save(FolderSync sync = FolderSync::Yes);
    std::string Path() const;

private:
    Engine& engine_;
    NeedPace pace_ = NeedPace::Standard;
    bool hasStoredPace_ = false;
    Json record_ = Json::object();  // the whole record as read, so unknown keys survive a write
};

}  // namespace pomelu
