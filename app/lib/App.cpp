#include "app/lib/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>

#include "app/lib/AccountHookup.h"
#include "app/lib/AppServices.h"
#include "app/lib/Backends.h"
#include "app/lib/DataDir.h"
#include "app/lib/GameContent.h"
#include "app/lib/InputHookup.h"
#include "app/lib/PlatformServices.h"
#include "app/lib/ResourcesDir.h"
#include "app/lib/ScriptHook.h"
#include "app/lib/SessionRecorder.h"
#include "app/lib/UiTree.h"
#include "persistence/SaveSystemTester.h"
#include "platform/async/Worker.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/io/LineReader.h"
#include "platform/core/PlatformInfo.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlDisplay.h"

namespace pomelu::app {

namespace {

using Clock = std::chrono::steady_clock;

// The window runs the game in fixed steps of the run's step (1/60 s unless a flag or a recording says
// otherwise), as many a display frame as the time that passed pays for.
constexpr int MAX_STEPS_PER_FRAME = 6;         // a slower machine falls behind instead of spiralling
constexpr double MAX_BEHIND = 1.0 / 3.0;       // time owed beyond this after a stall is dropped
constexpr double VSYNC_SNAP = 0.001;           // a frame this close to whole steps counts as them
constexpr int IDLE_FRAME_MS = 16;              // pacing when the display gives no vsync
constexpr int CALM_FRAME_MS = 33;              // nobody touched the window for a while: 30 frames a second
constexpr int BACKGROUND_FRAME_MS = 100;       // minimised: the game waits for the window to come back
constexpr int STILL_FRAME_MS = 50;             // the picture did not change for a few frames
constexpr int STILL_LONG_FRAME_MS = 83;        // ... nor for a good while (five steps: no time is dropped)
constexpr double CALM_AFTER_SECONDS = 3.0;
constexpr double VSYNC_MIN_FRAME = 0.005;      // a shorter frame means vsync is not waiting


double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool OpenDisplay(SdlDisplay& display, const AppOptions& o, Log& log) {
    if (o.headless) return display.OpenHeadless(o.windowWidth, o.windowHeight, !o.screenshotPath.empty(), log);
    SdlDisplay::WindowOptions w;
    w.title = "Pomelu";
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    // Any shape above the smallest phone size: the game keeps its portrait frame inside the window.
    w.minWidth = 320;
    w.minHeight = 480;
    return display.OpenWindow(w, log);
}

// Applies one window notification that is not the game's; returns false when the program should quit.
bool HandleEvent(Engine& engine, const DisplayEvent& e) {
    switch (e.kind) {
        case DisplayEvent::Kind::Quit: return false;
        case DisplayEvent::Kind::Exposed: engine.Service<RenderService>().RedrawNextFrame(); break;
        default: break;
    }
    return true;
}

// The window's focus changes and trips to the background reach the game at the start of the next step,
// where a replay's script actions run: they go through a script player of their own, ahead of the
// --script one, and are recorded as they run.
std::unique_ptr<ScriptPlayer> WindowNotices(Engine& engine, SessionRecorder* recorder) {
    auto notices = std::make_unique<ScriptPlayer>(engine);
    Engine* e = &engine;
    notices->advanceWallClock = [e](double seconds) {
        if (auto* stepped = dynamic_cast<SteppedWallClock*>(&e->clock())) stepped->AddOffset(seconds);
    };
    if (recorder)
        notices->onRun = [recorder](const ScriptPlayer::Action& a, double at) { recorder->Scripted(a.body, at, false); };
    notices->Start();
    return notices;
}

// A window needs a display. Without one SDL falls back to a driver that shows nothing, and the game
// seems to hang; an explicit SDL_VIDEODRIVER is the user's choice and is left alone.
bool NoDisplayForAWindow() {
#ifdef __linux__
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// A file descriptor closed when the run leaves early.
struct OwnedFd {
    int fd = -1;
    OwnedFd() = default;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() {
        if (fd >= 0) ::close(fd);
    }
};

// Why the script file cannot be used, or "" when it can be read (opened without blocking: a FIFO or a
// device is refused, not waited on).
std::string ScriptFileProblem(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "文件不存在";
    LineReader in;
    if (!in.Open(path)) return in.error();
    return {};
}

}  // namespace

int RunApp(const AppOptions& options, const WindowFeed* feed) {
    AppOptions o = options;
    if (!o.scriptPath.empty()) {
        if (std::string why = ScriptFileProblem(o.scriptPath); !why.empty()) {
            std::fprintf(stderr, "pomelu: 无法读取输入脚本 %s: %s\n", o.scriptPath.c_str(), why.c_str());
            return 2;
        }
    }
    OwnedFd recordFile;
    if (!o.recordPath.empty()) {
        std::error_code ec;
        if (!o.scriptPath.empty() && std::filesystem::equivalent(o.scriptPath, o.recordPath, ec)) {
            std::fprintf(stderr, "pomelu: 录制文件不能是输入脚本本身: %s\n", o.recordPath.c_str());
            return 2;
        }
        std::string why;
        recordFile.fd = SessionRecorder::Open(o.recordPath, &why);
        if (recordFile.fd < 0) {
            std::fprintf(stderr, "pomelu: 无法写入录制文件 %s: %s\n", o.recordPath.c_str(), why.c_str());
            return 2;
        }
    }
    // A recorded session replays with its own seed and from its own wall-clock start, unless the flags
    // say otherwise.
    const ReplayHeader replay = o.scriptPath.empty() ? ReplayHeader{} : ReadReplayHeader(o.scriptPath);
    if (replay.seed && !o.seedGiven) o.seed = *replay.seed;
    if (replay.start && !o.clockOffsetGiven)
        o.clockOffset = DateTime::SecondsBetween(SystemWallClock().Now(), *replay.start);
    if (replay.scene && !o.given.count("--scene")) o.scene = *replay.scene;
    if (replay.platform && !o.given.count("--platform")) {
        for (PlatformKind k : {PlatformKind::Desktop, PlatformKind::AndroidSim, PlatformKind::IosSim})
            if (*replay.platform == PlatformName(k)) o.platform = k;
    }
    if (replay.dt && !o.given.count("--dt")) o.dt = *replay.dt;
    if (replay.window && !o.given.count("--window-size")) std::tie(o.windowWidth, o.windowHeight) = *replay.window;
    // The phone of the widget preview stands beside the game: a wider window holds both.
    if (o.widgetPreview && o.platform == PlatformKind::AndroidSim && !o.given.count("--window-size") && !replay.window)
        o.windowWidth += static_cast<int>(static_cast<float>(o.windowHeight) * GameFrame{}.sideColumnPerHeight + 0.5f);
    if (replay.noSignIn) o.noSignIn = true;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    std::string dirError;
    if (!EnsureDataDir(o.dataDir, &dirError)) {
        std::fprintf(stderr, "[E] [App] 无法使用数据目录 %s: %s\n", o.dataDir.c_str(), dirError.c_str());
        return 1;
    }
    // Before anything is written to the folder: a second copy on it leaves without touching it.
    DataDirLock folderLock(o.dataDir);
    if (!folderLock.held()) {
        if (folderLock.heldElsewhere())
            std::fprintf(stderr, "[E] [App] 另一个 Pomelu 正在使用数据目录 %s，请先关闭它\n", o.dataDir.c_str());
        else
            std::fprintf(stderr, "[E] [App] 无法锁定数据目录 %s\n", folderLock.error().c_str());
        return 1;
    }

    std::string resourcesError;
    std::string resources = FindResourcesDir(o.resourcesDir, std::getenv("POMELU_RESOURCES"), ProgramPath(), &resourcesError);
    if (resources.empty()) {
        std::fprintf(stderr, "[E] [App] %s\n", resourcesError.c_str());
        return 1;
    }

    EngineOptions eo;
    eo.seed = o.seed;
    eo.headless = o.headless;
    eo.dataDir = o.dataDir;
    eo.resourcesDir = resources;
    auto engine = std::make_unique<Engine>(eo);
    // File work finishes at points fixed in game time in a window too, so what the disk's speed would
    // change (when a loaded save arrives, when a write is done) is the same in a replay.
    engine->Service<Worker>().SetDeterministic(true);
    // The wall clock moves with the game's steps, not the machine's time: otherwise how fast the machine
    // runs the frames decides when stamps change and what a replay reads. A window's trips to the
    // background add the time away. It starts at a whole second (the recording's start, when
    // replaying), so a replay starts from exactly the same moment.
    {
        const DateTime start = replay.start && !o.clockOffsetGiven
                                   ? *replay.start
                                   : SteppedWallClock::WholeSecond(SystemWallClock(o.clockOffset).Now());
        engine->SetClock(std::make_unique<SteppedWallClock>(start, [e = engine.get()] { return e->time().unscaledTime(); }));
    }
    // Content is registered first so an unknown scene is refused before the run starts; what it logs
    // meanwhile is kept and passed on to the real sinks.
    auto early = std::make_shared<CaptureSink>();
    engine->log().AddSink(early);
    RegisterGameContent(*engine);
    if (!engine->scenes().HasScene(o.scene) && !engine->Service<Resources>().Find("Scenes/" + o.scene)) {
        std::set<std::string> names;
        for (const auto& name : engine->scenes().SceneNames()) names.insert(name);
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(eo.resourcesDir) / "Scenes", ec))
            if (f.path().extension() == ".json") names.insert(f.path().stem().string());
        std::string known;
        for (const auto& name : names) known += (known.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "pomelu: 未知场景 '%s'（可用: %s）\n", o.scene.c_str(), known.c_str());
        return 2;
    }
    engine->log().RemoveSink(early);
    engine->log().AddSink(std::make_shared<StderrSink>());
    auto fileSink = std::make_shared<FileSink>(o.dataDir + "/pomelu.log");
    if (fileSink->IsOpen()) engine->log().AddSink(fileSink);
    else engine->log().Warning("[App] 无法写入日志文件: " + o.dataDir + "/pomelu.log");
    for (const auto& entry : early->entries) engine->log().Write(entry.level, entry.text);
    engine->Service<DeveloperKeys>().enabled = o.devKeys;
    engine->Service<AppSettings>().options = o;
    engine->Service<PlatformInfo>().name = PlatformName(o.platform);
    InstallPlatformServices(*engine, o);
    engine->log().Info(fmt::format("[App] Pomelu 启动: 场景 {}, {}, 平台 {}, 种子 {}, 数据目录 {}", o.scene,
                                   o.headless ? "无窗口" : "窗口", PlatformName(o.platform), o.seed, o.dataDir));

    if (!o.headless && NoDisplayForAWindow()) {
        engine->log().Error("[App] 没有可用的显示器（未设置 DISPLAY 或 WAYLAND_DISPLAY），无法打开窗口；无窗口运行请加 --headless");
        return 1;
    }
    std::unique_ptr<SessionRecorder> recorder;
    if (recordFile.fd >= 0) {
        recorder = std::make_unique<SessionRecorder>(*engine, std::exchange(recordFile.fd, -1), o.recordPath);
        engine->log().Info("[App] 录制输入: " + o.recordPath);
    }
    if (replay.seed || replay.start)
        engine->log().Info(fmt::format("[App] 重放录制的会话: 种子 {}, 开始于 {}", o.seed,
                                       replay.start ? replay.start->ToStamp() : std::string("(未记录)")));
    auto display = std::make_unique<SdlDisplay>();
    if (!OpenDisplay(*display, o, engine->log())) return 1;
    if (recorder) recorder->WriteHeader(o, engine->clock().Now(), display->WindowSize());
    auto& render = engine->Service<RenderService>();  // before the UI, which draws through it
    if (!o.headless) render.SetSkipUnchangedFrames(true);
    // A headless run draws only when a screenshot is asked for: otherwise nobody sees its frames.
    if (o.headless && o.screenshotPath.empty()) render.SetAutoRender(false);
    InstallInputHookup(*engine, [d = display.get()] { return d->WindowSize(); });
    if (recorder)
        engine->Service<InputEventHub>().Add([r = recorder.get(), d = display.get()](const InputEvent& e) {
            auto [w, h] = d->WindowSize();
            r->WindowInput(e, w, h);
        });
    InstallBackends(*engine, o, *display);

    InstallAccountServices(*engine, o);
    std::unique_ptr<ScriptPlayer> notices = WindowNotices(*engine, recorder.get());
    // The interface tree file: a section per script note, and the last one on quit.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> uiTree(nullptr, &std::fclose);
    if (!o.uiTreePath.empty()) {
        uiTree.reset(std::fopen(o.uiTreePath.c_str(), "wb"));
        if (!uiTree) engine->log().Error("[App] 无法写入界面元素文件: " + o.uiTreePath);
    }
    auto writeUiTree = [&](const std::string& title, double at) {
        if (!uiTree) return;
        std::fputs(fmt::format("## {} @ {:.2f}\n{}", title, at, UiTreeText(*engine)).c_str(), uiTree.get());
        std::fflush(uiTree.get());
    };
    if (!o.scriptPath.empty()) {
        ScriptRunFn onRun = [&, r = recorder.get()](const ScriptPlayer::Action& a, double at) {
            if (r) r->Scripted(a.body, at, a.kind == ScriptPlayer::Action::Kind::Quit);
            if (a.kind == ScriptPlayer::Action::Kind::Note) writeUiTree(a.text, at);
        };
        InstallScriptInput(*engine, o.scriptPath, std::move(onRun));
    }

    engine->scenes().LoadScene(o.scene);
    engine->scenes().ApplyPendingLoad();

    const auto& hub = engine->Service<InputEventHub>();
    // Headless runs count frames so the same flags always run the same number of them.
    const int64_t headlessFrames =
        o.runSeconds ? static_cast<int64_t>(std::ceil(*o.runSeconds / o.dt - 1e-6)) : -1;
    const double step = o.dt;
    auto now = [feed] { return feed && feed->now ? feed->now() : Seconds(Clock::now().time_since_epoch()); };
    const bool paceFrames = !(feed && feed->now);  // a test's clock has no time to wait for
    double last = now();
    double lastInput = last;
    double owed = 0;                      // window: game time not stepped yet (under a step after a frame)
    std::optional<double> minimizedAt;    // frame clock when the window went to the background
    int64_t displayFrame = 0;
    bool running = true;
    auto notify = [&](const std::string& body) { notices->LoadText("{\"at\": 0, " + body + "}"); };
    bool pauseStep = false;  // minimised: one more step tells the game, then it stands still
    auto onEvent = [&](const DisplayEvent& e) {
        if (e.activity) lastInput = now();
        if (e.input) hub.Dispatch(*e.input);
        if (!o.headless) {
            using K = DisplayEvent::Kind;
            if (e.kind == K::FocusGained || e.kind == K::FocusLost) {
                notify(e.kind == K::FocusGained ? "\"focus\": true" : "\"focus\": false");
            } else if (e.kind == K::Minimized && !minimizedAt) {
                // In the background the game stands still, as a phone app does; the time away is
                // charged when it comes back.
                minimizedAt = now();
                pauseStep = true;
                notify("\"pause\": true");
            } else if (e.kind == K::Restored && minimizedAt) {
                const double away = std::round(std::max(0.0, now() - *minimizedAt) * 1000) / 1000;
                minimizedAt.reset();
                notify(fmt::format("\"resume\": {}", away));
                last = now();
            }
        }
        if (!HandleEvent(*engine, e)) {
            engine->log().Info("[App] 收到退出请求");
            running = false;
        }
    };
    while (running) {
        display->Poll(onEvent);
        if (feed && feed->events) feed->events(displayFrame, onEvent);
        ++displayFrame;
        if (!running) break;

        const double frameStart = now();
        int steps = 1;
        if (!o.headless) {
            double elapsed = std::max(0.0, frameStart - last);
            last = frameStart;
            if (minimizedAt) elapsed = 0, owed = pauseStep ? step : 0;
            pauseStep = false;
            // A display frame that is whole steps but for vsync's jitter counts as them, so a 60 Hz
            // display steps once a frame instead of now none, now two.
            const double whole = std::round(elapsed / step) * step;
            if (whole > 0 && std::fabs(elapsed - whole) < VSYNC_SNAP) elapsed = whole;
            owed = std::min(owed + elapsed, MAX_BEHIND);
            steps = std::min(static_cast<int>(std::floor(owed / step + 1e-9)), MAX_STEPS_PER_FRAME);
            owed = std::max(0.0, owed - steps * step);
        }
        if (o.headless && headlessFrames == 0) break;
        // Drawn once, after the frame's last step.
        for (int i = 0; i < steps && running; ++i) {
            engine->Step(static_cast<float>(step), i == steps - 1);
            if (engine->quitRequested()) running = false;
            else if (o.headless ? (headlessFrames >= 0 && engine->frameCount() >= headlessFrames)
                                : (o.runSeconds && engine->time().unscaledTime() >= *o.runSeconds - 1e-9))
                running = false;
        }
        if (!running || !paceFrames) continue;
        // Pacing: a windowed run relies on vsync while it really waits (a frame of 5 ms or more); without
        // it, and in a headless run with no end, frames are spaced to about 60 per second.
        // A window nobody touches for a few seconds slows to 30 frames a second (pixel art and slow pets
        // look the same), and to 10 in the background, so an idle game does not keep a core busy.
        const double afterStep = now();
        const double spent = afterStep - frameStart;
        const bool calm = !o.headless && afterStep - lastInput > CALM_AFTER_SECONDS;
        const bool pace = o.headless ? !o.runSeconds
                                     : (!display->vsync() || spent < VSYNC_MIN_FRAME || calm || minimizedAt);
        if (pace) {
            // A still picture steps less often: what moves sets the pace. A window waits for its events,
            // so input is answered at once however long the wait.
            int ms = static_cast<int>(spent * 1000);
            int target = o.headless ? static_cast<int>(o.dt * 1000)
                         : minimizedAt ? BACKGROUND_FRAME_MS
                         : calm        ? CALM_FRAME_MS
                                       : IDLE_FRAME_MS;
            const int still = render.unchangedFrames();
            if (!o.headless && !minimizedAt && still >= 3)
                target = std::max(target, still >= 15 ? STILL_LONG_FRAME_MS : STILL_FRAME_MS);
            if (ms < target) {
                if (o.headless) std::this_thread::sleep_for(std::chrono::milliseconds(target - ms));
                else display->WaitForEvent(target - ms);
            }
        }
    }

    if (recorder) recorder->Finish(engine->time().time());
    writeUiTree("quit", engine->time().time());
    int code = 0;
    if (!o.screenshotPath.empty()) {
        if (render.SaveScreenshot(o.screenshotPath)) engine->log().Info("[App] 截图已保存: " + o.screenshotPath);
        else code = 1;
    }
    engine->Quit();
    engine->log().Info(fmt::format("[App] Pomelu 退出 ({} 帧, {:.2f} 秒)", engine->frameCount(), engine->time().time()));
    notices.reset();
    recorder.reset();
    engine.reset();  // scenes and services go before the display they may draw to
    display.reset();
    return code;
}

int RunMain(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pomelu: %s\nTry 'pomelu --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    return RunApp(parsed.options);
}

}  // namespace pomelu::app
