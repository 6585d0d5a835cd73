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
#include <set>
#include <thread>
#include <tuple>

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
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/core/PlatformInfo.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlDisplay.h"

namespace pomelu::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double MAX_FRAME = 1.0 / 3.0;        // longest frame after a stall
constexpr int IDLE_FRAME_MS = 16;              // pacing when the display gives no vsync
constexpr int CALM_FRAME_MS = 33;              // nobody touched the window for a while: 30 frames a second
constexpr int BACKGROUND_FRAME_MS = 100;       // minimised or in the background
constexpr int STILL_FRAME_MS = 50;             // the picture did not change for a few frames
constexpr int STILL_LONG_FRAME_MS = 100;       // ... nor for a good while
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

// Applies one window notification to the engine; returns false when the program should quit.
bool HandleEvent(Engine& engine, const DisplayEvent& e, SessionRecorder* recorder) {
    switch (e.kind) {
        case DisplayEvent::Kind::Quit: return false;
        case DisplayEvent::Kind::Minimized:
            if (!engine.paused()) engine.SetPaused(true);
            if (recorder) recorder->Minimized();
            break;
        case DisplayEvent::Kind::Restored:
            if (engine.paused()) engine.SetPaused(false);
            if (recorder) recorder->Restored();
            break;
        case DisplayEvent::Kind::FocusGained: engine.SetFocused(true); break;
        case DisplayEvent::Kind::FocusLost: engine.SetFocused(false); break;
        case DisplayEvent::Kind::Exposed: engine.Service<RenderService>().RedrawNextFrame(); break;
        case DisplayEvent::Kind::None: break;
    }
    return true;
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

// Why the script file cannot be used, or "" when it can be read.
std::string ScriptFileProblem(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "文件不存在";
    if (!std::filesystem::is_regular_file(path, ec)) return "不是普通文件";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::strerror(errno);
    std::fclose(f);
    return {};
}

}  // namespace

int RunApp(const AppOptions& options) {
    AppOptions o = options;
    if (!o.scriptPath.empty()) {
        if (std::string why = ScriptFileProblem(o.scriptPath); !why.empty()) {
            std::fprintf(stderr, "pomelu: 无法读取输入脚本 %s: %s\n", o.scriptPath.c_str(), why.c_str());
            return 2;
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile(nullptr, &std::fclose);
    if (!o.recordPath.empty()) {
        std::error_code ec;
        if (!o.scriptPath.empty() && std::filesystem::equivalent(o.scriptPath, o.recordPath, ec)) {
            std::fprintf(stderr, "pomelu: 录制文件不能是输入脚本本身: %s\n", o.recordPath.c_str());
            return 2;
        }
        std::string why;
        recordFile.reset(SessionRecorder::Open(o.recordPath, &why));
        if (!recordFile) {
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
    if (replay.dt && o.headless && !o.given.count("--dt")) o.dt = *replay.dt;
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
    if (o.headless) {
        // A headless run's wall clock moves with its frames, not the machine's time: otherwise how fast
        // the machine runs it decides when stamps change and what a replay reads. It starts at a whole
        // second (the recording's start, when replaying), so a replay starts from exactly the same moment.
        const DateTime start = replay.start && !o.clockOffsetGiven
                                   ? *replay.start
                                   : SteppedWallClock::WholeSecond(SystemWallClock(o.clockOffset).Now());
        engine->SetClock(std::make_unique<SteppedWallClock>(start, [e = engine.get()] { return e->time().unscaledTime(); }));
    } else {
        engine->SetClock(std::make_unique<SystemWallClock>(o.clockOffset));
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
    if (recordFile) {
        recorder = std::make_unique<SessionRecorder>(*engine, recordFile.release());
        recorder->WriteHeader(o, engine->clock().Now());
        engine->log().Info("[App] 录制输入: " + o.recordPath);
    }
    if (replay.seed || replay.start)
        engine->log().Info(fmt::format("[App] 重放录制的会话: 种子 {}, 开始于 {}", o.seed,
                                       replay.start ? replay.start->ToStamp() : std::string("(未记录)")));
    auto display = std::make_unique<SdlDisplay>();
    if (!OpenDisplay(*display, o, engine->log())) return 1;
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
    Clock::time_point last = Clock::now();
    bool running = true;
    Clock::time_point lastInput = last;
    while (running) {
        display->Poll([&](const DisplayEvent& e) {
            if (e.activity) lastInput = Clock::now();
            if (e.input) hub.Dispatch(*e.input);
            if (!HandleEvent(*engine, e, recorder.get())) {
                engine->log().Info("[App] 收到退出请求");
                running = false;
            }
        });
        if (!running) break;

        double dt = o.dt;
        const Clock::time_point frameStart = Clock::now();
        if (!o.headless) {
            Clock::time_point now = Clock::now();
            dt = std::min(Seconds(now - last), MAX_FRAME);
            last = now;
        }
        if (o.headless && headlessFrames == 0) break;
        engine->Step(static_cast<float>(dt));

        if (engine->quitRequested()) break;
        if (o.headless ? (headlessFrames >= 0 && engine->frameCount() >= headlessFrames)
                       : (o.runSeconds && engine->time().unscaledTime() >= *o.runSeconds))
            break;
        // Pacing: a windowed run relies on vsync while it really waits (a frame of 5 ms or more); without
        // it, and in a headless run with no end, frames are spaced to about 60 per second.
        // A window nobody touches for a few seconds slows to 30 frames a second (pixel art and slow pets
        // look the same), and to 10 in the background, so an idle game does not keep a core busy.
        const Clock::time_point afterStep = Clock::now();
        const double spent = Seconds(afterStep - frameStart);
        const bool calm = !o.headless && Seconds(afterStep - lastInput) > CALM_AFTER_SECONDS;
        const bool pace = o.headless ? !o.runSeconds
                                     : (!display->vsync() || spent < VSYNC_MIN_FRAME || calm || engine->paused());
        if (pace) {
            // A still picture steps less often: what moves sets the pace. A window waits for its events,
            // so input is answered at once however long the wait.
            int ms = static_cast<int>(spent * 1000);
            int target = o.headless ? static_cast<int>(o.dt * 1000)
                         : engine->paused() ? BACKGROUND_FRAME_MS
                         : calm             ? CALM_FRAME_MS
                                            : IDLE_FRAME_MS;
            const int still = render.unchangedFrames();
            if (!o.headless && still >= 3) target = std::max(target, still >= 15 ? STILL_LONG_FRAME_MS : STILL_FRAME_MS);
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
