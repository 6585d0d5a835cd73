/*
 * Translates SDL events into the engine's input events and drives SDL's text input and clipboard.
 * SdlDisplay::Poll passes each event through TranslateSdlEvent and then, when it has a renderer,
 * through ToDrawablePixels, because SDL reports mouse positions in window points while the engine
 * works in drawable pixels. StartTextInput converts the other way for the IME. The text input and
 * clipboard calls do nothing, or report no text, until SDL's video subsystem is up, as in a
 * headless run with events alone.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace pomelu {

// Gives nullopt for events the engine has no use for, including mouse buttons other than the left.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& e) {
    using T = InputEvent::Type;
    InputEvent out;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come through the finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
        out.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        return out;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.type = T::MouseMove;
        out.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        return out;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // The precise value keeps fractions of a notch; when it is zero the whole-step value is
        // used.
        float dy = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        // A flipped wheel reports the opposite sign, so it is negated to give one direction
        // convention.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        out.type = T::Wheel;
        out.value = dy;
        return out;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN ? T::FingerDown : e.type == SDL_FINGERMOTION ? T::FingerMove : T::FingerUp;
        out.fingerId = static_cast<int>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, 0 to 1, not points.
        // ToDrawablePixels leaves finger events alone for that reason.
        out.position = {e.tfinger.x, e.tfinger.y};
        return out;
    case SDL_KEYDOWN:
        out.type = T::Key;
        out.text = SDL_GetKeyName(e.key.keysym.sym);
        // Keys SDL has no name for are dropped, since the name is what identifies the key in the
        // event.
        if (out.text.empty()) return std::nullopt;
        out.repeat = e.key.repeat != 0;
        // The GUI key (Command on a Mac) counts as ctrl, so shortcuts work with either.
        out.ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        return out;
    case SDL_TEXTINPUT:
        out.type = T::Text;
        out.text = e.text.text;
        return out;
    case SDL_TEXTEDITING:
        out.type = T::Composition;
        out.text = e.edit.text;
        out.cursor = e.edit.start;
        return out;
    case SDL_TEXTEDITING_EXT:
        out.type = T::Composition;
        // The pointer may be null. Poll frees this buffer after translation, so the event must not
        // keep pointing into it.
        out.text = e.editExt.text ? e.editExt.text : "";
        out.cursor = e.editExt.start;
        return out;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            out.type = T::FocusLost;
            return out;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            out.type = T::WindowResized;
            // These are window points here; ToDrawablePixels turns them into pixels.
            out.width = e.window.data1;
            out.height = e.window.data2;
            return out;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void ToDrawablePixels(InputEvent& e, std::pair<int, int> windowPoints, std::pair<int, int> drawablePixels) {
    const auto [ww, wh] = windowPoints;
    const auto [dw, dh] = drawablePixels;
    // An unknown size would give a zero or infinite scale, so the event stays as it is; equal
    // sizes need no work.
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0 || (ww == dw && wh == dh)) return;
    using T = InputEvent::Type;
    // An 800x600 window with a 1600x1200 drawable gives a factor of 2, moving a click at (100, 50)
    // to (200, 100).
    const float sx = static_cast<float>(dw) / static_cast<float>(ww), sy = static_cast<float>(dh) / static_cast<float>(wh);
    switch (e.type) {
    case T::MouseDown: case T::MouseUp: case T::MouseMove:
        e.position = {e.position.x * sx, e.position.y * sy};
        break;
    case T::WindowResized:
        // Adding a half rounds to nearest; a product just under 1202 would otherwise be cut to
        // 1201.
        e.width = static_cast<int>(static_cast<float>(e.width) * sx + 0.5f);
        e.height = static_cast<int>(static_cast<float>(e.height) * sy + 0.5f);
        break;
    default: break;
    }
}

void SdlInputBackend::StartTextInput(Rect caretArea) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The area is in drawable pixels; SDL places the IME in window points.
    float sx = 1, sy = 1;
    // Without a focused window or its renderer's size, the scale stays 1 and the area is passed on
    // unscaled.
    if (SDL_Window* window = SDL_GetKeyboardFocus()) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(renderer, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            // The inverse of ToDrawablePixels: 800 points over 1600 pixels is 0.5, so a caret at x
            // 300 goes to 150.
            sx = static_cast<float>(ww) / static_cast<float>(dw);
            sy = static_cast<float>(wh) / static_cast<float>(dh);
        }
    }
    SDL_Rect r{static_cast<int>(caretArea.x * sx), static_cast<int>(caretArea.y * sy), static_cast<int>(caretArea.w * sx),
               static_cast<int>(caretArea.h * sy)};
    // Set before text input starts, so the IME already knows where to appear.
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void SdlInputBackend::StopTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool SdlClipboard::HasText() const { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText(); }

std::string SdlClipboard::GetText() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    char* clip = SDL_GetClipboardText();
    std::string out = clip ? clip : "";
    // SDL hands over an allocated copy that must be released with SDL_free, which accepts null.
    SDL_free(clip);
    return out;
}

void SdlClipboard::SetText(const std::string& utf8) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(utf8.c_str());
}

}  // namespace pomelu
