// A window session replays headless exactly: the window steps the game in fixed steps however uneven its
// display frames are, and its recording (taps, a held press, a drag, focus changes, a trip to the
// background) replays to the same save and log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/lib/App.h"
#include "platform/sdl/SdlDisplay.h"
#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

using app::AppOptions;

// The program's own lines (window or not, its folders, files and renderer, the window's quit request)
// differ by design; the last one, with the steps run and the game time, does not.
bool AboutTheProgram(const std::string& line) {
    return line.find("[App] ") != std::string::npos && line.find("[App] Pomelu 退出") == std::string::npos;
}

struct Outcome {
    std::string save;
    std::vector<std::string> log;
};

Outcome Read(const fs::path& data) {
    Outcome out;
    Json save = Json::parse(Slurp(data / "save.json"), nullptr, false);
    HideStamps(save);
    out.save = save.dump(2);
    std::istringstream log(Slurp(data / "pomelu.log"));
    for (std::string line; std::getline(log, line);)
        if (!AboutTheProgram(line)) out.log.push_back(std::regex_replace(line, StampPattern(), "<time>"));
    return out;
}

DisplayEvent Mouse(InputEvent::Type type, float x, float y) {
    DisplayEvent e;
    InputEvent in;
    in.type = type;
    in.position = {x, y};
    e.input = in;
    e.activity = true;
    return e;
}

DisplayEvent Notice(DisplayEvent::Kind kind) {
    DisplayEvent e;
    e.kind = kind;
    return e;
}

TEST(WindowSession, UnevenFramesReplayHeadlessToTheSameSaveAndLog) {
    TestWorld w;
    const fs::path work = w.dataDir();
    const fs::path windowData = work / "window", replayData = work / "replay";
    const fs::path recording = work / "window.jsonl";

    // Display frames of uneven length (vsync jitter, slow frames, a stall past what is caught up).
    const double frames[] = {0.0166, 0.0041, 0.0334, 0.0168, 0.051, 0.009, 0.12, 0.0163, 0.4, 0.0001};
    double clock = 1000;
    app::WindowFeed feed;
    feed.now = [&] { return clock; };
    feed.events = [&](int64_t frame, const std::function<void(const DisplayEvent&)>& send) {
        clock += frames[frame % std::size(frames)];
        using T = InputEvent::Type;
        using K = DisplayEvent::Kind;
        switch (frame) {
            case 40: send(Mouse(T::MouseDown, 270, 700)); break;  // up a frame later, some steps later
            case 41: send(Mouse(T::MouseUp, 270, 700)); break;
            case 70: send(Mouse(T::MouseDown, 150, 600)); break;  // held for a while without moving
            case 85: send(Mouse(T::MouseUp, 151, 601)); break;
            case 120: send(Mouse(T::MouseDown, 100, 500)); break;  // a drag across the floor
            case 121: send(Mouse(T::MouseMove, 200, 510)); break;
            case 126: send(Mouse(T::MouseMove, 400, 520)); send(Mouse(T::MouseUp, 400, 520)); break;
            case 160: send(Notice(K::FocusLost)); break;
            case 175: send(Notice(K::FocusGained)); break;
            case 200:
                send(Notice(K::FocusLost));
                send(Notice(K::Minimized));
                break;
            case 230:
                clock += 600;  // ten minutes away
                send(Notice(K::Restored));
                send(Notice(K::FocusGained));
                break;
            case 260: send(Mouse(T::MouseDown, 270, 930)); send(Mouse(T::MouseUp, 270, 930)); break;  // same frame
            case 420: send(Notice(K::Quit)); break;
            default: break;
        }
    };

    AppOptions o;
    o.dataDir = windowData.string();
    o.scene = "Gameplay";
    o.platform = app::PlatformKind::AndroidSim;
    o.windowWidth = 540;
    o.windowHeight = 960;
    o.seed = 11;
    o.recordPath = recording.string();
    o.runSeconds = 120;  // a safety net: the quit above ends the run first
    ASSERT_EQ(app::RunApp(o, &feed), 0);

    // The first line holds the step and the start; the window's notices are lines of their own.
    const std::string rec = Slurp(recording);
    std::istringstream lines(rec);
    std::string first;
    std::getline(lines, first);
    const Json header = Json::parse(first, nullptr, false);
    ASSERT_TRUE(header.is_object()) << rec;
    EXPECT_DOUBLE_EQ(header["record"]["dt"].get<double>(), 1.0 / 60.0);
    EXPECT_TRUE(header["record"].contains("start"));
    EXPECT_EQ(header["record"]["headless"], false);
    for (const char* body : {"\"pause\": true", "\"resume\": 60", "\"focus\": false", "\"drag\"", "\"tap\"", "\"quit\": true"})
        EXPECT_NE(rec.find(body), std::string::npos) << body << "\n" << rec;
    // Whatever the frames were, game time went in whole steps: every line's time is one.
    for (std::string line; std::getline(lines, line);) {
        const double at = Json::parse(line)["at"].get<double>();
        EXPECT_NEAR(at * 60, std::round(at * 60), 1e-3) << line;  // steps of a float 1/60
    }

    const std::string cmd = std::string("'") + POMELU_BINARY + "' --headless --run-seconds 120 --data-dir '" + replayData.string() +
                            "' --script '" + recording.string() + "' 2>'" + (work / "replay.stderr").string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(work / "replay.stderr");

    const Outcome window = Read(windowData), replay = Read(replayData);
    ASSERT_NE(window.log.size(), 0u);
    EXPECT_NE(window.log.back().find("[App] Pomelu 退出 (1369 帧"), std::string::npos) << window.log.back();
    EXPECT_EQ(window.save, replay.save);
    EXPECT_EQ(window.log, replay.log);
}

}  // namespace
}  // namespace pomelu::test
