/*
 * Feeds the engine's input and interface from the window and, if asked, from a script file. Each
 * frame starts by passing on the current window size and the game's frame in it, while window
 * events go from the hub straight to Input. A script names points in the world or in the
 * interface, and the callbacks here turn both into window pixels.
 */
#include "app/lib/InputHookup.h"

#include <memory>

#include "app/lib/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/ScreenFrame.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/Camera.h"
#include "platform/time/WallClock.h"
#include "platform/ui/UIService.h"

namespace pomelu::app {

namespace {
// Keeps the script player alive for the run.
struct ScriptHolder {
    std::unique_ptr<ScriptPlayer> player;
};
}  // namespace

void InstallInputHookup(Engine& engine, WindowSizeFn windowSize) {
    // Registered before the input and UI services exist, so it runs ahead of their frame-start work
    // and layout and hit tests use this frame's size.
    Engine* e = &engine;
    // Looks both services up on each call and skips a missing one, since the hook is added before
    // they exist.
    auto apply = [e, windowSize] {
        auto [w, h] = windowSize();
        const Rect frame = e->Service<GameFrame>().In(w, h);
        if (auto* in = e->FindService<Input>()) {
            in->SetWindowSize(w, h);
            in->SetFrame(frame);
        }
        if (auto* u = e->FindService<UIService>())
            u->SetScreenSize(static_cast<int>(frame.w), static_cast<int>(frame.h));
    };
    engine.AddFrameHook(FramePhase::BeginFrame, [apply](float) { apply(); });
    Input& input = engine.Service<Input>();
    engine.Service<UIService>();
    // Sets the sizes once now, so they are known before the first frame begins.
    apply();
    engine.Service<InputEventHub>().Add([&input](const InputEvent& ev) { input.Feed(ev); });
}

bool InstallScriptPlayer(Engine& engine, const std::string& path, ScriptRunFn onRun) {
    auto player = std::make_unique<ScriptPlayer>(engine);
    // A failed load drops the player here, leaving nothing installed.
    if (!player->LoadFile(path)) return false;
    player->onRun = std::move(onRun);
    Engine* e = &engine;
    player->worldToScreen = [e](Vec2 world) -> std::optional<Vec2> {
        Camera* cam = Camera::Main(*e);
        if (!cam || cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) return std::nullopt;
        Vec3 s = cam->WorldToScreen({world.x, world.y, 0});
        // Camera pixels are the drawing surface's frame; pointer positions are window pixels.
        const Rect f = e->Service<Input>().frame();
        // Scales camera pixels to the frame, then adds its corner: with f.x 100, f.w 450 and a
        // camera 900 wide, s.x 450 gives 100 + 450 * 450 / 900 = 325.
        return Vec2{f.x + s.x * f.w / static_cast<float>(cam->pixelWidth()),
                    f.y + s.y * f.h / static_cast<float>(cam->pixelHeight())};
    };
    player->uiToScreen = [e](const std::string& uiPath) -> std::optional<Vec2> {
        auto* ui = e->FindService<UIService>();
        if (!ui) return std::nullopt;
        ui->RefreshLayout();
        auto p = ui->ScreenPointOf(uiPath);
        if (!p) return std::nullopt;
        const Rect f = e->Service<Input>().frame();
        // Needs no scaling, because the UI service's screen size is the frame's own size.
        return Vec2{p->x + f.x, p->y + f.y};
    };
    player->advanceWallClock = [e](double seconds) {
        // A clock of none of these three kinds is left as it is.
        if (auto* clock = dynamic_cast<SystemWallClock*>(&e->clock())) clock->AddOffset(seconds);
        else if (auto* stepped = dynamic_cast<SteppedWallClock*>(&e->clock())) stepped->AddOffset(seconds);
        else if (auto* manual = dynamic_cast<ManualWallClock*>(&e->clock())) manual->Advance(seconds);
    };
    player->Start();
    engine.Service<ScriptHolder>().player = std::move(player);
    engine.log().Info("[App] 输入脚本: " + path);
    return true;
}

}  // namespace pomelu::app
