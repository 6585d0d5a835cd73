// A seeded headless run of the room with scripted taps is reproducible: the same seed and script give the
// same save and the same log, apart from the wall-clock stamps; another seed gives another room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#include "platform/data/Json.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::regex kStamp(R"(\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}:\d{2}(\.\d+)?)");

// Every date-time text in the document becomes "<time>".
void HideStamps(Json& j) {
    if (j.is_string()) {
        j = std::regex_replace(j.get<std::string>(), kStamp, "<time>");
    } else if (j.is_structured()) {
        for (auto& e : j) HideStamps(e);
    }
}

struct RunResult {
    std::string save;               // save.json with the stamps hidden
    std::vector<std::string> log;   // pomelu.log without the time of each line
    std::string err;                // what went to stderr
};

// One run in `data` (moved away afterwards, so the next run sees a fresh folder at the same path).
RunResult RunRoom(const fs::path& work, const fs::path& data, const fs::path& script, int seed, const std::string& keepAs) {
    const fs::path errPath = work / "stderr.txt";
    const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --scene Gameplay --run-seconds 40 --seed " +
                            std::to_string(seed) + " --data-dir '" + data.string() + "' --script '" + script.string() +
                            "' 2>'" + errPath.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.err = Slurp(errPath);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.err;
    Json save = Json::parse(Slurp(data / "save.json"), nullptr, false);
    EXPECT_TRUE(save.is_object()) << Slurp(data / "save.json");
    HideStamps(save);
    r.save = save.dump(2);
    std::istringstream log(Slurp(data / "pomelu.log"));
    for (std::string line; std::getline(log, line);) r.log.push_back(std::regex_replace(line, kStamp, "<time>"));
    fs::rename(data, work / keepAs);
    return r;
}

TEST(SeededRun, SameSeedAndScriptGiveTheSameSaveAndLog) {
    TestWorld w;
    const fs::path data = w.dataDir() / "room";
    const fs::path script = w.dataDir() / "taps.jsonl";
    // Taps on the bowls, the plant, the speaker and the TV of the default furnishing, the floor, the bottom
    // bar, a trip to the background and a scripted quit.
    std::ofstream(script) << R"({"at": 1.5, "tap": {"world": [-3.0, -2.5]}}
{"at": 2.5, "tap": {"world": [-2.0, -2.5]}}
{"at": 3.5, "tap": {"world": [-4.0, 1.5]}}
{"at": 4.5, "tap": {"world": [4.0, 1.5]}}
{"at": 5.5, "tap": {"world": [0.0, 2.0]}}
{"at": 6.5, "tap": {"world": [1.0, -1.0]}}
{"at": 7.0, "tap": {"ui": "BottomPanel/ToggleButton"}}
{"at": 8.0, "tap": {"ui": "BottomPanel/ToggleButton"}}
{"at": 12.0, "background": 30}
{"at": 25.0, "quit": true}
)";
    RunResult first = RunRoom(w.dataDir(), data, script, 7, "first");
    RunResult second = RunRoom(w.dataDir(), data, script, 7, "second");
    RunResult other = RunRoom(w.dataDir(), data, script, 8, "other");

    EXPECT_EQ(first.save, second.save);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.err, second.err);
    EXPECT_NE(first.log.size(), 0u);
    EXPECT_NE(first.err.find("Pomelu 退出 (1500 帧"), std::string::npos) << first.err;  // quit by the script
    // The seed reaches the room: the pets wander elsewhere.
    EXPECT_NE(first.save, other.save);
}

}  // namespace
}  // namespace pomelu::test
