#pragma once
// SDL's side of input: events translated into the engine's own, the text-input (IME) area and the
// system clipboard.
#include <optional>
#include <string>
#include <utility>

#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"

union SDL_Event;

namespace pomelu {

// The input event an SDL event stands for, if any. SDL's mouse copies of touches are dropped (the
// finger events carry them), as are buttons other than the left one.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& e);

// SDL gives mouse positions and window sizes in window points; on a high-density screen (a Retina
// display, a phone's browser) the picture has more pixels than that. The game works in the drawable's
// pixels throughout (the camera maps them to the room, the interface scales to them), so pointer
// positions and sizes are scaled here. Fingers come as shares of the window and need nothing.
void ToDrawablePixels(InputEvent& e, std::pair<int, int> windowPoints, std::pair<int, int> drawablePixels);

// Tells SDL where typed text goes, so an IME window can open there (needs SDL video).
class SdlInputBackend final : public InputBackend {
public:
    void StartTextInput(Rect caretArea) override;
    void StopTextInput() override;
};

// The desktop's clipboard (needs SDL video).
class SdlClipboard final : public Clipboard {
public:
    bool HasText() const override;
    std::string GetText() const override;
    void SetText(const std::string& utf8) override;
};

}  // namespace pomelu
