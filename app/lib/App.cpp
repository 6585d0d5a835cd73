#include "app/lib/App.h"

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <set>

#include "app/lib/AccountHookup.h"
#include "app/lib/AppServices.h"
#include "app/lib/DataDir.h"
#include "app/lib/GameContent.h"
#include "app/lib/InputHookup.h"
#include "app/lib/PlatformServices.h"
#include "app/lib/ScriptHook.h"
#include "persistence/SaveSystemTester.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/core/PlatformInfo.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlBackend.h"

namespace pomelu::app {

namespace {

constexpr int WINDOW_W = 450, WINDOW_H = 800;  // portrait, the 1080 x 1920 canvas scaled down
constexpr double MAX_FRAME = 1.0 / 3.0;        // longest frame after a stall
constexpr Uint32 IDLE_FRAME_MS = 16;           // pacing when the display gives no vsync
constexpr Uint32 CALM_FRAME_MS = 33;           // nobody touched the window for a while: 30 frames a second
constexpr Uint32 BACKGROUND_FRAME_MS = 100;    // minimised or in the background
constexpr double CALM_AFTER_SECONDS = 3.0;
constexpr double VSYNC_MIN_FRAME = 0.005;      // a shorter frame means vsync is not waiting

std::string ResourcesDir() {
    if (const char* env = std::getenv("POMELU_RESOURCES"); env && *env) return env;
    return POMELU_DEFAULT_RESOURCES;
}

// The SDL side of a run: nothing, an offscreen surface (headless screenshots) or a window.
class Display {
public:
    ~Display() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool Open(const AppOptions& o, Log& log) {
        if (o.headless) {
            // Events only, so SIGTERM still arrives as SDL_QUIT.
            if (SDL_Init(SDL_INIT_EVENTS) != 0) return Fail(log, "SDL 初始化失败");
            if (o.screenshotPath.empty()) return true;
            // Drawing without a display: SDL's offscreen driver when present, and a software renderer
            // into a surface either way.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                log.Info(std::string("[App] 无离屏视频驱动，使用软件渲染: ") + SDL_GetError());
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, WINDOW_W, WINDOW_H, 32, SDL_PIXELFORMAT_RGBA32);
            if (!surface_) return Fail(log, "无法创建离屏画面");
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            return renderer_ ? true : Fail(log, "无法创建软件渲染器");
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(log, "SDL 初始化失败");
        window_ = SDL_CreateWindow("Pomelu", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_W, WINDOW_H,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return Fail(log, "无法创建窗口");
        SDL_SetWindowMinimumSize(window_, 225, 400);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            log.Warning(std::string("[App] 无硬件渲染器，改用软件渲染: ") + SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) return Fail(log, "无法创建渲染器");
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log.Info(fmt::format("[App] 渲染器: {}{}", info.name ? info.name : "?", vsync_ ? " (vsync)" : ""));
        return true;
    }

    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }

    // Keeps the window portrait (9:16) when the player resizes it: the side they dragged decides.
    void KeepPortrait(const SDL_Event& e) {
        if (!window_ || e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
        int w = e.window.data1, h = e.window.data2;
        if (w <= 0 || h <= 0) return;
        const bool widthMoved = std::abs(w - lastW_) >= std::abs(h - lastH_);
        int nw = w, nh = h;
        if (widthMoved) nh = w * WINDOW_H / WINDOW_W;
        else nw = h * WINDOW_W / WINDOW_H;
        lastW_ = nw;
        lastH_ = nh;
        if (std::abs(nw - w) > 1 || std::abs(nh - h) > 1) SDL_SetWindowSize(window_, nw, nh);
    }
    // The window size pointer positions use; a run without a window behaves as the default window.
    std::pair<int, int> WindowSize() const {
        if (!window_) return {WINDOW_W, WINDOW_H};
        int w = WINDOW_W, h = WINDOW_H;
        SDL_GetWindowSize(window_, &w, &h);
        return {w, h};
    }

private:
    static bool Fail(Log& log, const char* what) {
        log.Error(fmt::format("[App] {}: {}", what, SDL_GetError()));
        return false;
    }
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    int lastW_ = WINDOW_W, lastH_ = WINDOW_H;
};

// Applies one polled event to the engine; returns false when the program should quit.
bool HandleEvent(Engine& engine, const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type != SDL_WINDOWEVENT) return true;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: if (!engine.paused()) engine.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: if (engine.paused()) engine.SetPaused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocused(false); break;
        default: break;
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

    EngineOptions eo;
    eo.seed = o.seed;
    eo.headless = o.headless;
    eo.dataDir = o.dataDir;
    eo.resourcesDir = ResourcesDir();
    auto engine = std::make_unique<Engine>(eo);
    engine->SetClock(std::make_unique<SystemWallClock>(o.clockOffset));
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
    auto display = std::make_unique<Display>();
    if (!display->Open(o, engine->log())) return 1;
    auto& render = engine->Service<RenderService>();
    if (display->renderer()) render.SetBackend(std::make_unique<SdlBackend>(display->renderer()));
    InstallInputHookup(*engine, [d = display.get()] { return d->WindowSize(); });

    InstallAccountServices(*engine, o);
    if (!o.scriptPath.empty()) InstallScriptInput(*engine, o.scriptPath);

    engine->scenes().LoadScene(o.scene);
    engine->scenes().ApplyPendingLoad();

    const auto& hub = engine->Service<SdlEventHub>();
    // Headless runs count frames so the same flags always run the same number of them.
    const int64_t headlessFrames =
        o.runSeconds ? static_cast<int64_t>(std::ceil(*o.runSeconds / o.dt - 1e-6)) : -1;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    Uint64 lastInput = last;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
                case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_KEYDOWN:
                case SDL_TEXTINPUT: case SDL_TEXTEDITING: case SDL_WINDOWEVENT:
                    lastInput = SDL_GetPerformanceCounter();
                    break;
                default: break;
            }
            display->KeepPortrait(e);
            hub.Dispatch(e);
            if (!HandleEvent(*engine, e)) {
                engine->log().Info("[App] 收到退出请求");
                running = false;
            }
        }
        if (!running) break;

        double dt = o.dt;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!o.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min((now - last) / ticksPerSecond, MAX_FRAME);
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
        const Uint64 afterStep = SDL_GetPerformanceCounter();
        const double spent = (afterStep - frameStart) / ticksPerSecond;
        const bool calm = !o.headless && (afterStep - lastInput) / ticksPerSecond > CALM_AFTER_SECONDS;
        const bool pace = o.headless ? !o.runSeconds
                                     : (!display->vsync() || spent < VSYNC_MIN_FRAME || calm || engine->paused());
        if (pace) {
            Uint32 ms = static_cast<Uint32>(spent * 1000);
            Uint32 target = o.headless ? static_cast<Uint32>(o.dt * 1000)
                            : engine->paused() ? BACKGROUND_FRAME_MS
                            : calm             ? CALM_FRAME_MS
                                               : IDLE_FRAME_MS;
            if (ms < target) SDL_Delay(target - ms);
        }
    }

    int code = 0;
    if (!o.screenshotPath.empty()) {
        if (render.SaveScreenshot(o.screenshotPath)) engine->log().Info("[App] 截图已保存: " + o.screenshotPath);
        else code = 1;
    }
    engine->Quit();
    engine->log().Info(fmt::format("[App] Pomelu 退出 ({} 帧, {:.2f} 秒)", engine->frameCount(), engine->time().time()));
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
