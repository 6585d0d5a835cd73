#include "app/lib/WidgetPreview.h"

#include <algorithm>

#include "app/lib/WidgetPainter.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu::app {

namespace {

struct PreviewState {
    bool visible = false;
    int composedVersion = -1;
    std::string composedClock;
    WidgetPicture home;
};

// The device the run installed, if it is still the runtime in use.
SimulatedAndroidDevice* Device(Engine& e) { return AndroidServices::Of(e).RuntimeAs<SimulatedAndroidDevice>(); }

}  // namespace

void InstallWidgetPreview(Engine& engine, SimulatedAndroidDevice&, bool visible) {
    auto state = std::make_shared<PreviewState>();
    state->visible = visible;
    Engine* e = &engine;
    engine.AddFrameHook(FramePhase::Update, [e, state](float) {
        if (e->Service<Input>().GetKeyDown("F7")) {
            state->visible = !state->visible;
            e->log().Info(std::string("[App] 手机桌面预览: ") + (state->visible ? "显示" : "隐藏"));
        }
    });
    engine.Service<RenderService>().AddOverlay([e, state](DrawList& list) {
        SimulatedAndroidDevice* device = Device(*e);
        if (!state->visible || !device || list.pixelWidth <= 0 || list.pixelHeight <= 0) return;
        const std::string clock = e->clock().Now().Format("HH:mm");
        if (state->composedVersion != device->viewVersion() || state->composedClock != clock) {
            const WidgetView now = device->ViewNow();  // a record drawn later shows the pet as it is now
            state->home = widget_picture::ComposeHomeScreen(now, device->hasRecord(), WidgetPetSprite(*e, now), clock,
                                                            GameTextWrapper(*e));
            state->composedVersion = device->viewVersion();
            state->composedClock = clock;
        }
        const float W = static_cast<float>(list.pixelWidth), H = static_cast<float>(list.pixelHeight);
        constexpr float BEZEL = 14;
        const float scale = std::min(0.46f * W / (widget_picture::PHONE_W + 2 * BEZEL),
                                     0.62f * H / (widget_picture::PHONE_H + 2 * BEZEL));
        const float pw = (widget_picture::PHONE_W + 2 * BEZEL) * scale, ph = (widget_picture::PHONE_H + 2 * BEZEL) * scale;
        const float x = W - pw - 0.02f * W, y = (H - ph) * 0.42f;
        ScreenItem shadow;
        shadow.kind = ScreenItem::Kind::Rect;
        shadow.rect = {x + 4 * scale, y + 8 * scale, pw, ph};
        shadow.color = Color::Bytes(0, 0, 0, 70);
        shadow.radius = 44 * scale;
        list.screen.push_back(shadow);
        ScreenItem bezel = shadow;
        bezel.rect = {x, y, pw, ph};
        bezel.color = Color::Bytes(38, 34, 40);
        list.screen.push_back(bezel);
        ScreenItem clip;
        clip.kind = ScreenItem::Kind::Clip;
        clip.rect = {x + BEZEL * scale, y + BEZEL * scale, widget_picture::PHONE_W * scale, widget_picture::PHONE_H * scale};
        list.screen.push_back(clip);
        widget_picture::AppendTo(list, state->home, e->Service<SpriteLibrary>(), x + BEZEL * scale, y + BEZEL * scale,
                                 scale);
        ScreenItem unclip;
        unclip.kind = ScreenItem::Kind::Unclip;
        list.screen.push_back(unclip);
    });
}

}  // namespace pomelu::app
