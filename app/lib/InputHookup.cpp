#include "app/lib/InputHookup.h"

#include <memory>

#include "app/lib/AppServices.h"
#include "platform/core/Engine.h"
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
    engine.AddFrameHook(FramePhase::BeginFrame, [e, windowSize](float) {
        auto [w, h] = windowSize();
        if (auto* in = e->FindService<Input>()) in->SetWindowSize(w, h);
        if (auto* u = e->FindService<UIService>()) u->SetScreenSize(w, h);
    });
    Input& input = engine.Service<Input>();
    UIService& ui = engine.Service<UIService>();
    auto [w, h] = windowSize();
    input.SetWindowSize(w, h);
    ui.SetScreenSize(w, h);
    engine.Service<InputEventHub>().Add([&input](const InputEvent& ev) { input.Feed(ev); });
}

bool InstallScriptPlayer(Engine& engine, const std::string& path, WindowSizeFn windowSize, ScriptRunFn onRun) {
    auto player = std::make_unique<ScriptPlayer>(engine);
    if (!player->LoadFile(path)) return false;
    player->onRun = std::move(onRun);
    Engine* e = &engine;
    player->worldToScreen = [e, windowSize](Vec2 world) -> std::optional<Vec2> {
        Camera* cam = Camera::Main(*e);
        if (!cam || cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) return std::nullopt;
        Vec3 s = cam->WorldToScreen({world.x, world.y, 0});
        // Camera pixels are the drawing surface's; pointer positions are window pixels.
        auto [ww, wh] = windowSize();
        return Vec2{s.x * static_cast<float>(ww) / static_cast<float>(cam->pixelWidth()),
                    s.y * static_cast<float>(wh) / static_cast<float>(cam->pixelHeight())};
    };
    player->uiToScreen = [e](const std::string& uiPath) -> std::optional<Vec2> {
        auto* ui = e->FindService<UIService>();
        if (!ui) return std::nullopt;
        ui->RefreshLayout();
        return ui->ScreenPointOf(uiPath);
    };
    player->advanceWallClock = [e](double seconds) {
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
