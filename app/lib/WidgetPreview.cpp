/*
 * Shows the simulated phone's home screen in a column beside the game. A frame hook handles the F7
 * switch and an overlay draws the phone, both working on one shared state. The composed picture is
 * cached there and made again only when the device's view or the displayed minute changes, while
 * its placement is worked out at each draw from the output size.
 */
#include "app/lib/WidgetPreview.h"

#include <algorithm>

#include "app/lib/AppServices.h"
#include "app/lib/WidgetPainter.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu::app {

namespace {

// Both callbacks hold this through a shared_ptr, so it lives as long as either of them.
struct PreviewState {
    bool visible = false;
    int composedVersion = -1;
    // Starts empty, which no formatted clock equals, so the first draw composes the picture
    // whatever the device's version is.
    std::string composedClock;
    WidgetPicture home;
};

// The device the run installed, if it is still the runtime in use.
SimulatedAndroidDevice* Device(Engine& e) { return AndroidServices::Of(e).RuntimeAs<SimulatedAndroidDevice>(); }

}  // namespace

// The overlay does not keep the device passed in here but looks it up at each draw.
// InstallPlatformServices calls this before handing the device to AndroidServices, and the runtime
// may be replaced later.
void InstallWidgetPreview(Engine& engine, SimulatedAndroidDevice&, bool visible) {
    auto state = std::make_shared<PreviewState>();
    state->visible = visible;
    Engine* e = &engine;
    // The phone stands in a column right of the game; the game's frame moves left to make room.
    engine.Service<GameFrame>().sideColumn = visible;
    engine.AddFrameHook(FramePhase::Update, [e, state](float) {
        if (e->Service<Input>().GetKeyDown("F7")) {
            state->visible = !state->visible;
            // The column flag must follow the visible flag: the frame makes room by the one, the
            // overlay draws by the other.
            e->Service<GameFrame>().sideColumn = state->visible;
            e->Service<RenderService>().RedrawNextFrame();
            e->log().Info(std::string("[App] 手机桌面预览: ") + (state->visible ? "显示" : "隐藏"));
        }
    });
    engine.Service<RenderService>().AddOverlay([e, state](DrawList& list) {
        SimulatedAndroidDevice* device = Device(*e);
        if (!state->visible || !device || list.outputWidth <= 0 || list.outputHeight <= 0) return;
        const Rect column = e->Service<GameFrame>().SideColumn(list.outputWidth, list.outputHeight);
        if (column.w <= 0 || column.h <= 0) return;
        const std::string clock = e->clock().Now().Format("HH:mm");
        if (state->composedVersion != device->viewVersion() || state->composedClock != clock) {
            const WidgetView now = device->ViewNow();  // a record drawn later shows the pet as it is now
            state->home = widget_picture::ComposeHomeScreen(now, device->hasRecord(), WidgetPetSprite(*e, now), clock,
                                                            GameTextWrapper(*e));
            state->composedVersion = device->viewVersion();
            state->composedClock = clock;
        }
        constexpr float BEZEL = 14;
        // The smaller ratio wins, so the phone with its bezel takes at most 88% of the column
        // either way. In a column 100 wide where width is the limit, it is 88 wide with 6 left on
        // each side.
        const float scale = std::min(0.88f * column.w / (widget_picture::PHONE_W + 2 * BEZEL),
                                     0.88f * column.h / (widget_picture::PHONE_H + 2 * BEZEL));
        const float pw = (widget_picture::PHONE_W + 2 * BEZEL) * scale, ph = (widget_picture::PHONE_H + 2 * BEZEL) * scale;
        const float x = column.x + (column.w - pw) / 2, y = column.y + (column.h - ph) / 2;
        // Drawn beside the frame, in the output's own pixels.
        DrawList side;
        ScreenItem shadow;
        shadow.kind = ScreenItem::Kind::Rect;
        shadow.rect = {x + 4 * scale, y + 8 * scale, pw, ph};
        shadow.color = Color::Bytes(0, 0, 0, 70);
        shadow.radius = 44 * scale;
        side.screen.push_back(shadow);
        // The copy keeps the shadow's shape and corner radius; only its place and colour change.
        ScreenItem bezel = shadow;
        bezel.rect = {x, y, pw, ph};
        bezel.color = Color::Bytes(38, 34, 40);
        side.screen.push_back(bezel);
        // Keeps the home screen inside the bezel. The Unclip below must follow, or the clip would
        // still hold for items drawn afterwards.
        ScreenItem clip;
        clip.kind = ScreenItem::Kind::Clip;
        clip.rect = {x + BEZEL * scale, y + BEZEL * scale, widget_picture::PHONE_W * scale, widget_picture::PHONE_H * scale};
        side.screen.push_back(clip);
        widget_picture::AppendTo(side, state->home, e->Service<SpriteLibrary>(), x + BEZEL * scale, y + BEZEL * scale,
                                 scale);
        ScreenItem unclip;
        unclip.kind = ScreenItem::Kind::Unclip;
        side.screen.push_back(unclip);
        // Appended in order, since the bezel has to cover the shadow and the clip pair has to
        // enclose the picture.
        for (auto& item : side.screen) list.beside.push_back(std::move(item));
    });
}

}  // namespace pomelu::app
