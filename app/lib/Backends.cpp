#include "app/lib/Backends.h"

#include <memory>

#include "platform/audio/AudioService.h"
#include "app/lib/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/ScreenFrame.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlMixerBackend.h"
#include "platform/ui/Font.h"

namespace pomelu::app {

void InstallBackends(Engine& engine, const AppOptions& options, const SdlDisplay& display) {
    auto fonts = std::make_shared<SdlFonts>();
    engine.Service<FontLibrary>().SetMetrics(fonts);

    // Headless: the render service keeps its list-only backend unless there is a picture to draw into;
    // that one takes the frame's size, so screen points map to the world as in a drawn frame.
    auto& render = engine.Service<RenderService>();
    Engine* e = &engine;
    if (auto backend = display.MakeRenderBackend(fonts, [e](int w, int h) { return e->Service<GameFrame>().In(w, h); })) {
        render.SetBackend(std::move(backend));
    } else if (auto* list = dynamic_cast<HeadlessBackend*>(&render.backend())) {
        auto [w, h] = display.WindowSize();
        const Rect frame = engine.Service<GameFrame>().In(w, h);
        list->SetSize(static_cast<int>(frame.w), static_cast<int>(frame.h));
    }

    // Sound: the simulated voices stay when headless or when not even SDL's silent output opens. A
    // machine without a sound card plays silently: one line says so.
    if (!options.headless) {
        std::string silentBecause;
        if (auto mixer = SdlMixerBackend::Open(&silentBecause)) engine.Service<AudioService>().SetBackend(std::move(mixer));
        else silentBecause = "无法打开音频输出，使用模拟播放";
        if (!silentBecause.empty()) engine.log().Info("[Audio] 没有可用的音频设备，静音运行（" + silentBecause + "）");
    }

    auto& input = engine.Service<Input>();
    if (display.hasWindow()) {
        input.SetBackend(std::make_unique<SdlInputBackend>());
        input.SetClipboard(std::make_unique<SdlClipboard>());
    }
}

}  // namespace pomelu::app
