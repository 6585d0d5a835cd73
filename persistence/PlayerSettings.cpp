/*
 * Holds the player's settings as one JSON record in memory and mirrors it to a file in the data
 * folder. Construction reads the file once through Reload; setters update the record first and
 * then write all of it. The pace is also kept as a typed field, which SetPace changes together
 * with its key in the record. A failed write is logged and returned as false, while the new value
 * stays in memory.
 */
#include "persistence/PlayerSettings.h"

#include "platform/core/Engine.h"
#include "platform/io/Files.h"

namespace pomelu {

// These strings are stored in the file and compared on reading, so changing one makes existing
// files fall back to the standard pace.
const char* NeedPaceKey(NeedPace pace) { return pace == NeedPace::Relaxed ? "relaxed" : "standard"; }
const char* NeedPaceName(NeedPace pace) { return pace == NeedPace::Relaxed ? "休闲" : "标准"; }
// The two texts agree with the factor: about 3 minutes times 30 is 90 minutes, the hour and a half
// named for the relaxed pace.
const char* NeedPaceDescription(NeedPace pace) {
    return pace == NeedPace::Relaxed ? "休闲：约一个半小时才会饿，一碗饭能吃大半个小时"
                                     : "标准：约三分钟就会饿，需要经常照顾";
}
int NeedPaceFactor(NeedPace pace) { return pace == NeedPace::Relaxed ? RELAXED_PACE_FACTOR : 1; }

PlayerSettings::PlayerSettings(Engine& engine) : engine_(engine) { Reload(); }

PlayerSettings& PlayerSettings::Get() { return Engine::Get().Service<PlayerSettings>(); }

std::string PlayerSettings::Path() const { return JoinPath(engine_.dataDir(), FILE_NAME); }

void PlayerSettings::Reload() {
    // Defaults are set before anything can fail, so every early return below leaves the standard
    // pace and an empty record.
    pace_ = NeedPace::Standard;
    hasStoredPace_ = false;
    record_ = Json::object();
    if (engine_.dataDir().empty()) return;
    const std::string path = Path();
    // The safe read refuses a FIFO or a device in its place (either would block or never end) and
    // stops at the cap, on the opened file itself.
    FileRead read = ReadFileSafe(path, static_cast<int64_t>(MAX_FILE_BYTES));
    // No file yet is normal and stays silent, unlike the failures below.
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::NotRegular) {
        engine_.log().Warning("[PlayerSettings] 设置文件不是普通文件，使用默认设置: " + path);
        return;
    }
    if (read.status == ReadStatus::TooLarge) {
        engine_.log().Warning("[PlayerSettings] 设置文件过大，使用默认设置: " + path);
        return;
    }
    if (!read) {
        engine_.log().Warning("[PlayerSettings] 无法读取设置文件，使用默认设置: " + read.error);
        return;
    }
    std::string error;
    std::optional<Json> json = ParseJson(read.text, &error);
    if (!json || !json->is_object()) {
        engine_.log().Warning("[PlayerSettings] 设置文件无法解析，使用默认设置: " + (json ? "不是对象" : error));
        return;
    }
    record_ = std::move(*json);
    auto it = record_.find("pace");
    // A value that is not a string, or an unknown one, leaves the standard pace and hasStoredPace_
    // false, though the record keeps it.
    if (it != record_.end() && it->is_string()) {
        const std::string key = it->get<std::string>();
        if (key == NeedPaceKey(NeedPace::Relaxed)) pace_ = NeedPace::Relaxed, hasStoredPace_ = true;
        else if (key == NeedPaceKey(NeedPace::Standard)) hasStoredPace_ = true;
    }
}

bool PlayerSettings::SetPace(NeedPace pace, bool always) {
    // Compared before the fields are overwritten. Choosing the standard pace with none stored
    // counts as a change, so that explicit choice reaches the file.
    bool changed = pace != pace_ || !hasStoredPace_;
    pace_ = pace;
    hasStoredPace_ = true;
    record_["pace"] = NeedPaceKey(pace);
    if (!changed && !always) return true;
    return Save();
}

Json PlayerSettings::Value(const std::string& key) const {
    auto it = record_.find(key);
    return it == record_.end() ? Json() : *it;
}

bool PlayerSettings::SetValue(const std::string& key, Json value, FolderSync sync) {
    record_[key] = std::move(value);
    return Save(sync);
}

bool PlayerSettings::Save(FolderSync sync) {
    // With no data folder there is nowhere to write.
    if (engine_.dataDir().empty()) return false;
    IoStatus written = WriteAllTextAtomic(Path(), DumpPretty(record_) + "\n", sync);
    if (!written) {
        engine_.log().Error("[PlayerSettings] 设置保存失败: " + written.error);
        return false;
    }
    return true;
}

}  // namespace pomelu
