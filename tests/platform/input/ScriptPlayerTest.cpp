#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "tests/support/TestWorld.h"

namespace pomelu {
namespace {

using Kind = ScriptPlayer::Action::Kind;
using Space = ScriptPlayer::Point::Space;

// Notes application notifications in order, with the wall clock's time at each.
struct AppProbe : Component {
    std::vector<std::string> events;
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "unfocus"); }
};

struct ScriptPlayerTest : ::testing::Test {
    test::TestWorld w;
    ScriptPlayer player{w.engine()};
    Input& in = w.engine().Service<Input>();
    std::vector<std::pair<int64_t, Vec2>> downs;  // frame, position of each press seen

    void SetUp() override {
        player.Start();
        w.engine().AddFrameHook(FramePhase::Update, [this](float) {
            if (in.GetPointerDown()) downs.push_back({w.engine().frameCount(), in.pointerPosition()});
        });
    }
};

TEST_F(ScriptPlayerTest, GoodLinesParseInTimeOrder) {
    player.LoadText(
        "{\"at\": 2, \"tap\": {\"world\": [1.0, -2.0]}}\n"
        "\n"
        "# a comment\n"
        "{\"at\": 1.5, \"tap\": {\"ui\": \"BottomPanel/HouseButton\"}}\n"
        "{\"at\": 2.5, \"tap\": {\"screen\": [540, 960]}}\n"
        "{\"at\": 3, \"drag\": {\"from\": [1, 2], \"to\": {\"world\": [3, 4]}, \"seconds\": 0.25}}\n"
        "{\"at\": 4, \"key\": \"F1\"}\r\n"
        "{\"at\": 5, \"text\": \"小白\"}\n"
        "{\"at\": 6, \"background\": 30}\n"
        "{\"at\": 7, \"wheel\": -1}\n"
        "{\"at\": 9, \"quit\": true}\n"
        "{\"at\": 2, \"tap\": [7, 8]}\n");
    EXPECT_TRUE(w.log().entries.empty());
    const auto& p = player.pending();
    ASSERT_EQ(p.size(), 10u);
    struct Want { Kind kind; double at; int line; };
    const Want want[] = {{Kind::Tap, 1.5, 4}, {Kind::Tap, 2, 1},  {Kind::Tap, 2, 12},      {Kind::Tap, 2.5, 5},
                         {Kind::Drag, 3, 6},  {Kind::Key, 4, 7},  {Kind::Text, 5, 8},      {Kind::Background, 6, 9},
                         {Kind::Wheel, 7, 10}, {Kind::Quit, 9, 11}};
    for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].kind, want[i].kind);
        EXPECT_EQ(p[i].at, want[i].at);
        EXPECT_EQ(p[i].line, want[i].line);
    }
    EXPECT_EQ(p[0].from.space, Space::Ui);
    EXPECT_EQ(p[0].from.path, "BottomPanel/HouseButton");
    EXPECT_EQ(p[1].from.space, Space::World);
    EXPECT_EQ(p[1].from.value, Vec2(1, -2));
    EXPECT_EQ(p[2].from.space, Space::Screen);
    EXPECT_EQ(p[4].to.space, Space::World);
    EXPECT_EQ(p[4].seconds, 0.25);
    EXPECT_EQ(p[6].text, "小白");
    EXPECT_EQ(p[7].seconds, 30);
    EXPECT_EQ(p[8].amount, -1);
}

TEST_F(ScriptPlayerTest, BadLinesAreWarnedWithTheirNumberAndTheRestStillRuns) {
    const char* bad[] = {
        "{\"at\": 1, \"tap\": [1]}",                 // 1: not a point
        "not json",                                    // 2
        "[1, 2]",                                      // 3: not an object
        "{\"tap\": [1, 2]}",                           // 4: no time
        "{\"at\": -1, \"key\": \"F1\"}",               // 5: negative time
        "{\"at\": 1, \"jump\": true}",                 // 6: unknown action
        "{\"at\": 1, \"key\": \"F1\", \"text\": \"a\"}",  // 7: two actions
        "{\"at\": 1}",                                 // 8: no action
        "{\"at\": 1, \"tap\": {\"ui\": \"\"}}",        // 9: empty path
        "{\"at\": 1, \"drag\": {\"from\": [1, 2]}}",   // 10: no end
        "{\"at\": 1, \"background\": \"long\"}",       // 11
        "{\"at\": 1, \"quit\": false}",                // 12
        "{\"at\": 1, \"key\": \"\"}",                  // 13
    };
    std::string text;
    for (const char* line : bad) text += std::string(line) + "\n";
    text += "{\"at\": 0, \"tap\": [5, 6]}\n";  // line 14 is fine
    player.LoadText(text);

    for (int line = 1; line <= 13; ++line)
        EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "第" + std::to_string(line) + "行无效")) << line;
    EXPECT_FALSE(w.log().Contains("第14行"));
    ASSERT_EQ(player.pending().size(), 1u);
    w.Step();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].second, Vec2(5, 6));
}

TEST_F(ScriptPlayerTest, ActionsRunOnTheFrameTheGameClockReachesThem) {
    player.LoadText("{\"at\": 0.3, \"tap\": [10, 20]}\n{\"at\": 0.3, \"key\": \"F3\"}\n");
    w.engine().time().SetTimeScale(0.5f);  // game time runs at half speed: 0.3 s takes 6 frames of 0.1 s
    w.Step(0.1f, 5);
    EXPECT_TRUE(downs.empty());
    w.Step(0.1f);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].first, 6);  // seen by the very frame it fired on
    EXPECT_TRUE(in.GetKeyDown("F3"));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, PointsResolveThroughTheAppCallbacksWhenTheirLineRuns) {
    bool uiReady = false;
    player.uiToScreen = [&](const std::string& path) -> std::optional<Vec2> {
        if (uiReady && path == "Panel/Ok") return Vec2(300, 400);
        return std::nullopt;
    };
    player.worldToScreen = [](Vec2 p) -> std::optional<Vec2> { return Vec2(p.x * 100, p.y * -100); };
    player.LoadText(
        "{\"at\": 0, \"tap\": {\"ui\": \"Panel/Missing\"}}\n"
        "{\"at\": 0.5, \"tap\": {\"ui\": \"Panel/Ok\"}}\n"
        "{\"at\": 1, \"tap\": {\"world\": [1.5, -2]}}\n");
    uiReady = true;  // the UI exists by the time the line runs, not when it was read
    w.RunFor(1.1, 0.1f);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[Script] 找不到界面元素: Panel/Missing"));
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].second, Vec2(300, 400));
    EXPECT_EQ(downs[1].second, Vec2(150, 200));
}

TEST_F(ScriptPlayerTest, DragPressesMovesOverItsTimeAndReleasesAtTheEnd) {
    player.LoadText("{\"at\": 0.1, \"drag\": {\"from\": [0, 0], \"to\": [100, 50], \"seconds\": 0.4}}\n");
    std::vector<Vec2> held;
    w.engine().AddFrameHook(FramePhase::Update, [&](float) {
        if (in.GetPointerHeld()) held.push_back(in.pointerPosition());
    });
    w.Step(0.1f, 4);  // pressed at 0.1, moving through 0.2..0.4
    EXPECT_FALSE(in.GetPointerUp());
    w.Step(0.1f);  // 0.5 = 0.1 + 0.4: moved to the end and released
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 50));
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held[0], Vec2(0, 0));
    EXPECT_NEAR(held[1].x, 25, 1e-3);
    EXPECT_NEAR(held[3].x, 75, 1e-3);
    EXPECT_NEAR(held[3].y, 37.5, 1e-3);
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, BackgroundPausesAdvancesTheWallClockAndResumes) {
    auto* app = w.Create("App")->AddComponent<AppProbe>();
    DateTime before = w.clock().Now();
    std::vector<double> advanced;
    player.advanceWallClock = [&](double s) {
        advanced.push_back(s);
        app->events.push_back("clock");
        w.clock().Advance(s);
    };
    player.LoadText("{\"at\": 0, \"background\": 30}\n{\"at\": 0.2, \"quit\": true}\n");
    w.Step(0.1f);
    EXPECT_EQ(app->events, (std::vector<std::string>{"pause", "unfocus", "clock", "resume", "focus"}));
    EXPECT_EQ(advanced, std::vector<double>{30});
    EXPECT_NEAR(DateTime::SecondsBetween(before, w.clock().Now()), 30.1, 1e-3);
    EXPECT_FALSE(w.engine().paused());
    EXPECT_FALSE(w.engine().quitRequested());
    w.Step(0.1f, 2);
    EXPECT_TRUE(w.engine().quitRequested());
}

// On the machine's clock, a pause handler that takes a while (a save on pause) does not lengthen the trip:
// the pet-like probe sees exactly the scripted 30 s between its pause and its resume, so two seeded runs
// drain the same energy however fast the machine is.
TEST_F(ScriptPlayerTest, BackgroundOnTheSystemClockLastsExactlyItsSecondsThoughThePauseIsSlow) {
    struct SlowPause : Component {
        DateTime paused, resumed;
        void OnApplicationPause(bool p) override {
            if (p) {
                paused = engine().clock().Now();
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            } else {
                resumed = engine().clock().Now();
            }
        }
    };
    auto clock = std::make_unique<SystemWallClock>();
    SystemWallClock& system = *clock;
    w.engine().SetClock(std::move(clock));  // from here on the engine steps by itself (w.Step moves the old clock)
    auto* probe = w.Create("Slow")->AddComponent<SlowPause>();
    player.advanceWallClock = [&](double s) { system.AddOffset(s); };
    player.LoadText("{\"at\": 0, \"background\": 30}\n");
    w.engine().Step(0.1f);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(probe->paused, probe->resumed), 30.0);
    EXPECT_FALSE(w.engine().paused());
}

TEST_F(ScriptPlayerTest, UnreadableFileIsAnError) {
    EXPECT_FALSE(player.LoadFile((w.dataDir() / "missing.txt").string()));
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[Script] 无法读取脚本文件"));
    auto path = w.dataDir() / "script.txt";
    std::ofstream(path) << "{\"at\": 0, \"key\": \"F4\"}\n";
    EXPECT_TRUE(player.LoadFile(path.string()));
    EXPECT_EQ(player.pending().size(), 1u);
}

}  // namespace
}  // namespace pomelu

namespace pomelu {
namespace {

// A window's trip to the background comes as two lines (minimise, restore), each run at the start of
// its step: the same calls as one "background" line, with the wall clock moved in between.
TEST_F(ScriptPlayerTest, PauseResumeAndFocusLines) {
    auto* app = w.Create("App")->AddComponent<AppProbe>();
    std::vector<double> advanced;
    player.advanceWallClock = [&](double s) {
        advanced.push_back(s);
        app->events.push_back("clock");
    };
    player.LoadText("{\"at\": 0, \"focus\": false}\n{\"at\": 0, \"pause\": true}\n{\"at\": 0.1, \"resume\": 600.5}\n"
                    "{\"at\": 0.1, \"focus\": true}\n{\"at\": 0.1, \"pause\": false}\n{\"at\": 0.1, \"resume\": -1}\n");
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "第5行无效，已跳过: pause 应为 true"));
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "第6行无效，已跳过: resume 应为不小于 0 的秒数"));
    w.Step(0.05f);
    EXPECT_EQ(app->events, (std::vector<std::string>{"unfocus", "pause", "unfocus"}));
    EXPECT_TRUE(w.engine().paused());
    w.Step(0.05f);
    EXPECT_EQ(app->events, (std::vector<std::string>{"unfocus", "pause", "unfocus", "clock", "resume", "focus", "focus"}));
    EXPECT_EQ(advanced, std::vector<double>{600.5});
    EXPECT_FALSE(w.engine().paused());
}

// A file is read as a stream of lines up to a cap: an over-long line is named and skipped, the lines
// around it still run, and each is read from the file when its time comes.
TEST_F(ScriptPlayerTest, OverLongLinesAreSkippedAndTheRestRuns) {
    const auto path = w.dataDir() / "script.jsonl";
    std::ofstream(path) << "{\"at\": 0.1, \"key\": \"F1\"}\n{\"at\": 0.1, \"text\": \"" << std::string(5000, 'x')
                        << "\"}\n{\"at\": 0.05, \"key\": \"F2\"}\n";
    ASSERT_TRUE(player.LoadFile(path.string(), 1024));
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[Script] 第2行过长（超过 1 KiB），已跳过"));
    const auto pending = player.pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].text, "F2");
    EXPECT_EQ(pending[1].text, "F1");
    EXPECT_EQ(pending[1].line, 1);
    std::vector<std::string> keys;
    w.engine().AddFrameHook(FramePhase::Update, [&](float) {
        for (const auto& k : in.keyPresses()) keys.push_back(k.name);
    });
    w.Step(0.05f, 3);
    EXPECT_EQ(keys, (std::vector<std::string>{"F2", "F1"}));
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace pomelu
