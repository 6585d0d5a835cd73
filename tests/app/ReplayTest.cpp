// A recorded session replays exactly: --record writes the run's input with its seed and wall-clock start,
// and --script on the recording (no other flags: the scene, platform and window size come from it too) gives the same save, apart from time stamps, and the same log.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/time/DateTime.h"
#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

struct RoomRun {
    int exitCode = -1;
    std::string save;  // stamps hidden
    std::vector<std::string> log;
    std::string err;
};

// The lines that name the script or the recording differ between a run and its replay by design.
bool NamesTheInputFiles(const std::string& line) {
    for (const char* mark : {"[App] 输入脚本", "[App] 录制输入", "[App] 重放录制的会话"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

// Runs the room in `data` (moved to `keepAs` afterwards, so every run sees a fresh folder at one path).
RoomRun RunRoom(const fs::path& work, const fs::path& data, const std::string& args, const std::string& keepAs) {
    const fs::path errPath = work / (keepAs + ".stderr");
    const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --run-seconds 60 --data-dir '" +
                            data.string() + "' " + args + " 2>'" + errPath.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    RoomRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(errPath);
    Json save = Json::parse(Slurp(data / "save.json"), nullptr, false);
    HideStamps(save);
    r.save = save.dump(2);
    std::istringstream log(Slurp(data / "pomelu.log"));
    for (std::string line; std::getline(log, line);)
        if (!NamesTheInputFiles(line)) r.log.push_back(std::regex_replace(line, StampPattern(), "<time>"));
    fs::rename(data, work / keepAs);
    return r;
}

std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Slurp(p));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(RecordedSession, ReplaysToTheSameSaveAndLog) {
    TestWorld w;
    const fs::path work = w.dataDir();
    const fs::path data = work / "room";
    const fs::path script = work / "session.jsonl";
    const fs::path recording = work / "recording.jsonl";
    const fs::path rerecording = work / "rerecording.jsonl";
    // Taps on the bowls, the plant and a pet's spot, the bottom bar, a drag across the floor, a trip to the
    // background, typed text and a quit before the run's end.
    std::ofstream(script) << R"({"at": 1.5, "tap": {"world": [-3.0, -2.5]}}
{"at": 2.5, "tap": {"world": [-4.0, 1.5]}}
{"at": 3.0, "tap": [270, 950]}
{"at": 4.0, "tap": {"world": [1.0, -1.0]}}
{"at": 5.0, "tap": {"ui": "BottomPanel/ToggleButton"}}
{"at": 6.0, "tap": {"ui": "BottomPanel/ToggleButton"}}
{"at": 7.0, "drag": {"from": {"world": [-1.0, 0.0]}, "to": {"world": [2.0, 0.5]}, "seconds": 0.5}}
{"at": 9.0, "background": 600}
{"at": 10.0, "text": "abc"}
{"at": 30.0, "quit": true}
)";
    const RoomRun original = RunRoom(work, data, "--scene Gameplay --platform android-sim --window-size 540x960 --seed 11 --script '" + script.string() + "' --record '" + recording.string() + "'", "original");
    ASSERT_EQ(original.exitCode, 0) << original.err;

    // The recording: a header with the seed and the start, then the actions at the times they ran.
    const std::vector<std::string> rec = Lines(recording);
    ASSERT_GE(rec.size(), 11u) << Slurp(recording);
    const Json header = Json::parse(rec[0], nullptr, false);
    ASSERT_TRUE(header.is_object()) << rec[0];
    EXPECT_EQ(header["record"]["seed"], 11);
    EXPECT_TRUE(std::regex_match(header["record"]["start"].get<std::string>(), StampPattern())) << rec[0];
    EXPECT_EQ(Json::parse(rec[8])["background"], 600) << rec[8];
    EXPECT_EQ(Json::parse(rec.back())["quit"], true) << rec.back();
    // A headless run's wall clock moves with its frames, however fast the machine runs them: the save
    // made on quit is stamped exactly 30 s of play and the 600 s trip after the start.
    const Json saved = Json::parse(Slurp(work / "original" / "save.json"), nullptr, false);
    const auto start = DateTime::ParseStamp(header["record"]["start"].get<std::string>());
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(saved.value("lastSaveTime", ""), start->AddSeconds(630).ToStamp());

    // Replayed with nothing but the recording: the seed and the start come from its first line.
    const RoomRun replay = RunRoom(work, data, "--script '" + recording.string() + "' --record '" + rerecording.string() + "'", "replay");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(original.save, replay.save);
    EXPECT_EQ(original.log, replay.log);
    EXPECT_NE(original.log.size(), 0u);
    EXPECT_NE(Slurp(work / "replay" / "pomelu.log").find("[App] 重放录制的会话: 种子 11, 开始于 " + header["record"]["start"].get<std::string>()),
              std::string::npos);
    // Recording the replay gives the same recording (its start is a moment later on the wall clock).
    std::vector<std::string> again = Lines(rerecording);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(Json::parse(again[0], nullptr, false)["record"]["seed"], 11) << again[0];
    EXPECT_EQ(std::vector<std::string>(again.begin() + 1, again.end()), std::vector<std::string>(rec.begin() + 1, rec.end()));

    // Another seed is another run: the replay really follows its header.
    const RoomRun other = RunRoom(work, data, "--scene Gameplay --platform android-sim --window-size 540x960 --seed 12 --script '" + script.string() + "'", "other");
    EXPECT_NE(original.save, other.save);
}

TEST(RecordedSession, ARecordingCannotOverwriteItsOwnScript) {
    TestWorld w;
    const fs::path script = w.dataDir() / "session.jsonl";
    std::ofstream(script) << R"({"at": 1.0, "quit": true})" << "\n";
    const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --run-seconds 5 --data-dir '" +
                            (w.dataDir() / "d").string() + "' --script '" + script.string() + "' --record '" +
                            script.string() + "' 2>/dev/null >/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_EQ(Slurp(script), "{\"at\": 1.0, \"quit\": true}\n");
}

}  // namespace
}  // namespace pomelu::test
