// The browser's program: the same game as the desktop window, set up with the same pieces, but run by
// the browser's frame callback (requestAnimationFrame) instead of a loop of its own. The page
// (app/web/site/pomelu-page.js) has already filled the data folder from IndexedDB
// before main runs, and writes it back after every change.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "app/lib/AccountHookup.h"
#include "app/lib/AppServices.h"
#include "app/lib/GameContent.h"
#include "app/lib/InputHookup.h"
#include "app/lib/Options.h"
#include "app/lib/PlatformServices.h"
#include "app/web/WebBackends.h"
#include "app/web/WebProbe.h"
#include "persistence/SaveSystemTester.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformInfo.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIService.h"
#include "platform/web/WebBrowser.h"
#include "ui/ToastManager.h"

namespace pomelu::web {

namespace {

constexpr const char* DATA_DIR = "/pomelu";  // IndexedDB-backed, mounted by the page
constexpr const char* RESOURCES_DIR = "/resources";  // the preloaded data package
// Fixed game steps, as the desktop window runs them: as many a display frame as the time that passed
// pays for, drawn once after the last.
constexpr double STEP = 1.0 / 60.0;
constexpr int MAX_STEPS_PER_FRAME = 6;    // a slow phone falls behind instead of spiralling
constexpr double MAX_BEHIND = 1.0 / 3.0;  // time owed beyond this (a throttled tab) is dropped
constexpr double VSYNC_SNAP = 0.001;      // a frame this close to whole steps counts as them

// Log lines to the browser console at their own level (stderr would make every line a warning).
// Warnings and errors reach the console at once. Info lines (a busy room logs one a second or so) wait
// in a ring that `pomeluLog()` in the console prints: each console call costs the page's step about a
// tenth, with or without DevTools open.
class ConsoleSink final : public LogSink {
public:
    static constexpr size_t kKept = 400;

    void Write(const LogEntry& entry) override {
        if (entry.level == LogLevel::Error || entry.level == LogLevel::Warning) {
            EM_ASM({
                const text = UTF8ToString($1);
                if ($0) console.error(text); else console.warn(text);
            }, entry.level == LogLevel::Error ? 1 : 0, entry.text.c_str());
            return;
        }
        if (kept_.size() == kKept) kept_.pop_front();
        kept_.push_back(entry.text);
    }
    // The last `lines` info lines, oldest first, to the console.
    void Print(size_t lines) const {
        for (size_t i = kept_.size() > lines ? kept_.size() - lines : 0; i < kept_.size(); ++i)
            EM_ASM({ console.log(UTF8ToString($0)); }, kept_[i].c_str());
    }

private:
    std::deque<std::string> kept_;
};
std::shared_ptr<ConsoleSink> g_console;

struct WebRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlDisplay> display;
    double lastMs = 0;
    double owed = 0;  // seconds of game time not stepped yet
    bool firstFrameNoted = false;
    bool hidden = false;
    bool quit = false;
};
WebRun* g_run = nullptr;

// The player quit from the title: the desktop's quit path (its save included), then the page leaves
// (back in the browser's history, or a note that the tab can be closed).
void Leave(WebRun& run) {
    run.quit = true;
    run.engine->Quit();
    run.engine->log().Info("[Web] 玩家退出游戏");
    emscripten_cancel_main_loop();
    EM_ASM({ if (window.pomeluPage) window.pomeluPage.leave(); });
}

void Frame() {
    WebRun& run = *g_run;
    if (run.quit) return;
    Engine& engine = *run.engine;
    const auto& hub = engine.Service<app::InputEventHub>();
    run.display->Poll([&](const DisplayEvent& e) {
        if (e.input) {
            const auto t = e.input->type;
            if (t == InputEvent::Type::FingerDown || t == InputEvent::Type::MouseDown) StartSoundAfterGesture(engine);
            hub.Dispatch(*e.input);
        }
        switch (e.kind) {
            case DisplayEvent::Kind::FocusGained: engine.SetFocused(true); break;
            case DisplayEvent::Kind::FocusLost: engine.SetFocused(false); break;
            case DisplayEvent::Kind::Exposed: engine.Service<RenderService>().RedrawNextFrame(); break;
            default: break;  // a page is never quit from inside; hiding it arrives as visibility
        }
    });
    const double now = emscripten_get_now();
    double elapsed = std::max(0.0, (now - run.lastMs) / 1000.0);
    run.lastMs = now;
    const double whole = std::round(elapsed / STEP) * STEP;
    if (whole > 0 && std::fabs(elapsed - whole) < VSYNC_SNAP) elapsed = whole;
    run.owed = std::min(run.owed + elapsed, MAX_BEHIND);
    const int steps = std::min(static_cast<int>(std::floor(run.owed / STEP + 1e-9)), MAX_STEPS_PER_FRAME);
    run.owed = std::max(0.0, run.owed - steps * STEP);
    for (int i = 0; i < steps; ++i) {
        engine.Step(static_cast<float>(STEP), i == steps - 1);
        if (engine.quitRequested()) {
            Leave(run);
            return;
        }
    }
    if (steps > 0) NoteFrameTime(emscripten_get_now() - now);
    if (!run.firstFrameNoted && engine.frameCount() >= 1) {
        run.firstFrameNoted = true;
        EM_ASM({ window.pomeluFirstFrameMs = performance.now(); });
    }
}

// Hidden or shown: the game's background and foreground, as a phone's. One frame runs at once so the
// pause (and its save) happens now, before the browser stops calling frames.
void SetHidden(bool hidden) {
    if (!g_run || g_run->hidden == hidden) return;
    g_run->hidden = hidden;
    Engine& engine = *g_run->engine;
    engine.SetPaused(hidden);
    engine.SetFocused(!hidden);
    g_run->lastMs = emscripten_get_now();
    g_run->owed = 0;
    engine.Step(static_cast<float>(STEP));
    engine.log().Info(hidden ? "[Web] 页面隐藏，游戏进入后台" : "[Web] 页面回到前台");
}

// Addresses open in a new tab of the player's browser (the address was checked by WebBrowser).
bool OpenInPage(const std::string& url, std::string* error) {
    const int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str());
    // With noopener the browser hands back no window even when it opened one; only a throw is a failure.
    (void)opened;
    (void)error;
    return true;
}

}  // namespace

}  // namespace pomelu::web

extern "C" {

// Called by the page: visibilitychange (1 hidden, 0 visible).
EMSCRIPTEN_KEEPALIVE void pomelu_web_visibility(int hidden) {
    if (pomelu::web::g_run && !pomelu::web::g_run->quit) pomelu::web::SetHidden(hidden != 0);
}

// `pomeluLog(lines)` in the page: the last info lines of the log to the console.
EMSCRIPTEN_KEEPALIVE void pomelu_web_log(int lines) {
    if (pomelu::web::g_console) pomelu::web::g_console->Print(lines > 0 ? static_cast<size_t>(lines) : 200);
}

// Called by the page for the phone's back gesture or the browser's back button (history popstate):
// the game's back key, as a phone's.
EMSCRIPTEN_KEEPALIVE void pomelu_web_back() {
    using namespace pomelu;
    if (!web::g_run || web::g_run->quit) return;
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.text = "AC Back";
    web::g_run->engine->Service<app::InputEventHub>().Dispatch(e);
}

// Called by the page inside a touch's end, a user gesture (iOS opens the keyboard only for a focus
// given there, and the game itself answers the touch a frame later): 1 when the point, in the canvas's
// pixels, is over a text field the player can type into, so the page focuses its own field at once.
EMSCRIPTEN_KEEPALIVE int pomelu_web_editable_at(float x, float y) {
    using namespace pomelu;
    if (!web::g_run || web::g_run->quit) return 0;
    Engine& engine = *web::g_run->engine;
    auto* ui = engine.FindService<UIService>();
    if (!ui) return 0;
    const Rect frame = engine.Service<Input>().frame();
    for (GameObject* g = ui->Raycast({x - frame.x, y - frame.y}); g;) {
        if (auto* field = g->GetComponent<InputField>())
            return field->interactable && CanvasGroup::EffectiveInteractable(*g) ? 1 : 0;
        Transform* parent = g->transform().parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return 0;
}

// Called by the page on pagehide: the tab closes or goes into the back-forward cache.
EMSCRIPTEN_KEEPALIVE void pomelu_web_pagehide() {
    if (pomelu::web::g_run && !pomelu::web::g_run->quit) pomelu::web::SetHidden(true);
}

// Called by the page when IndexedDB refused a write (full quota, storage turned off): the old save
// stays in storage; the player hears of it as of a full disk.
EMSCRIPTEN_KEEPALIVE void pomelu_web_save_failed(const char* reason) {
    using namespace pomelu;
    if (!web::g_run) return;
    web::g_run->engine->log().Error(std::string("[Web] 浏览器存储写入失败: ") + (reason ? reason : ""));
    if (auto* toasts = ToastManager::Instance()) toasts->ShowToast("存档保存失败：浏览器存储空间不足");
}

// Called by the page's text field with the text it committed (typed, or chosen in the IME).
EMSCRIPTEN_KEEPALIVE void pomelu_web_text(const char* utf8) {
    using namespace pomelu;
    if (!web::g_run || !utf8 || !*utf8) return;
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = utf8;
    web::g_run->engine->Service<app::InputEventHub>().Dispatch(e);
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace pomelu;
    app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pomelu: %s\n", parsed.error.c_str());
        return 2;
    }
    app::AppOptions o = parsed.options;
    o.headless = false;
    o.dataDir = web::DATA_DIR;

    EngineOptions eo;
    eo.seed = o.seed;
    eo.headless = false;
    eo.dataDir = o.dataDir;
    eo.resourcesDir = web::RESOURCES_DIR;
    static web::WebRun run;
    run.engine = std::make_unique<Engine>(eo);
    Engine& engine = *run.engine;
    engine.SetClock(std::make_unique<SystemWallClock>(o.clockOffset));
    web::g_console = std::make_shared<web::ConsoleSink>();
    engine.log().AddSink(web::g_console);
    app::RegisterGameContent(engine);
    engine.Service<DeveloperKeys>().enabled = o.devKeys;
    engine.Service<app::AppSettings>().options = o;
    // The simulated services of the desktop, under the browser's own name.
    engine.Service<PlatformInfo>().name = "web";
    app::InstallPlatformServices(engine, o);
    engine.log().Info(fmt::format("[App] Pomelu 启动: 场景 {}, 浏览器, 平台 web, 种子 {}", o.scene, o.seed));

    run.display = std::make_unique<SdlDisplay>();
    SdlDisplay::WindowOptions w;
    w.title = "Pomelu";
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    if (!run.display->OpenWindow(w, engine.log())) return 1;
    engine.Service<RenderService>().SetSkipUnchangedFrames(true);
    // The page gives the canvas the game's shape for this screen (9:16 to 9:21): the game fills it all.
    engine.Service<app::GameFrame>().aspect = 0;
    app::InstallInputHookup(engine, [d = run.display.get()] { return d->WindowSize(); });
    web::InstallWebBackends(engine, *run.display);
    app::InstallAccountServices(engine, o);
    engine.Service<WebBrowser>().opener = web::OpenInPage;

    engine.scenes().LoadScene(o.scene);
    engine.scenes().ApplyPendingLoad();
    web::g_run = &run;
    web::SetProbeEngine(&engine);
    run.lastMs = emscripten_get_now();
    // The display's own rate; main returns and the browser calls the frames.
    emscripten_set_main_loop(web::Frame, 0, 0);
    return 0;
}
