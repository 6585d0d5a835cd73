#include "app/web/WebBackends.h"

#include <emscripten.h>

#include <memory>

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlMixerBackend.h"
#include "platform/ui/Font.h"

namespace pomelu::web {

namespace {
bool g_soundTried = false;

// SDL's text input plus a real text field of the page over the name field, so a phone opens its
// keyboard (and its IME, for Chinese) there. What the field commits comes back as Text input events
// (pomelu_web_text); keys such as Backspace and Return still come through SDL.
class PageTextInput final : public InputBackend {
public:
    void StartTextInput(Rect caretArea) override {
        sdl_.StartTextInput(caretArea);
        EM_ASM({ if (window.pomeluTextField) window.pomeluTextField.open($0, $1, $2, $3); },
               caretArea.x, caretArea.y, caretArea.w, caretArea.h);
    }
    void StopTextInput() override {
        sdl_.StopTextInput();
        EM_ASM({ if (window.pomeluTextField) window.pomeluTextField.close(); });
    }

private:
    SdlInputBackend sdl_;
};
}  // namespace

void InstallWebBackends(Engine& engine, const SdlDisplay& display) {
    auto fonts = std::make_shared<SdlFonts>();
    engine.Service<FontLibrary>().SetMetrics(fonts);
    if (auto backend = display.MakeRenderBackend(fonts)) engine.Service<RenderService>().SetBackend(std::move(backend));
    auto& input = engine.Service<Input>();
    input.SetBackend(std::make_unique<PageTextInput>());
    input.SetClipboard(std::make_unique<SdlClipboard>());
}

bool StartSoundAfterGesture(Engine& engine) {
    if (g_soundTried) return false;
    g_soundTried = true;
    auto mixer = SdlMixerBackend::Open();
    if (!mixer) {
        engine.log().Warning("[Audio] 无法打开浏览器音频，使用模拟播放");
        return false;
    }
    engine.Service<AudioService>().SetBackend(std::move(mixer));
    engine.log().Info("[Audio] 浏览器音频已开启");
    return true;
}

}  // namespace pomelu::web
