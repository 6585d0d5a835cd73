// SDL events become the engine's input events; this test lives beside the backend because it builds
// SDL's own event structures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "platform/sdl/SdlInput.h"

namespace pomelu {
namespace {

using T = InputEvent::Type;

// The event starts zeroed, so a case sets only the fields it is about. A `which` left at 0 is an
// ordinary mouse, not SDL_TOUCH_MOUSEID.
std::optional<InputEvent> Translate(const std::function<void(SDL_Event&)>& fill) {
    SDL_Event e{};
    fill(e);
    return TranslateSdlEvent(e);
}

// One event of each accepted kind, with the fields that must survive translation. ASSERT_TRUE
// stands before the checks because reading an empty optional is undefined.
TEST(SdlEventTranslation, DevicesAndTextBecomeInputEvents) {
    auto down = Translate([](SDL_Event& e) {
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 30;
        e.button.y = 40;
    });
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, T::MouseDown);
    EXPECT_EQ(down->position, Vec2(30, 40));

    // A flipped wheel reports its amounts with the opposite sign, so y = 2 must come out as -2.
    auto wheel = Translate([](SDL_Event& e) {
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 2;
        e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    });
    ASSERT_TRUE(wheel);
    EXPECT_FLOAT_EQ(wheel->value, -2);

    // Only the left-hand modifiers are set, and they must still count as plain ctrl and shift. The
    // key arrives by name, not as an SDL key code.
    auto key = Translate([](SDL_Event& e) {
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_BACKSPACE;
        e.key.keysym.mod = KMOD_LCTRL | KMOD_LSHIFT;
        e.key.repeat = 1;
    });
    ASSERT_TRUE(key);
    EXPECT_EQ(key->type, T::Key);
    EXPECT_EQ(key->text, "Backspace");
    EXPECT_TRUE(key->repeat && key->ctrl && key->shift);
    EXPECT_EQ(Translate([](SDL_Event& e) { e.type = SDL_KEYDOWN; e.key.keysym.sym = SDLK_F1; })->text, "F1");

    // SDL carries typed text as UTF-8 in a fixed array inside the event; this character takes
    // three bytes plus the terminator.
    auto text = Translate([](SDL_Event& e) { e.type = SDL_TEXTINPUT; std::strcpy(e.text.text, "好"); });
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, T::Text);
    EXPECT_EQ(text->text, "好");
    // Text still being composed by an input method is kept apart from finished text. SDL's `start`
    // becomes the cursor: 2 is just after both letters of "ni".
    auto edit = Translate([](SDL_Event& e) {
        e.type = SDL_TEXTEDITING;
        std::strcpy(e.edit.text, "ni");
        e.edit.start = 2;
    });
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->type, T::Composition);
    EXPECT_EQ(edit->text, "ni");
    EXPECT_EQ(edit->cursor, 2);

    // SDL gives touch positions as fractions of the window from 0 to 1, and they must pass through
    // unscaled, with the finger's id unchanged.
    auto finger = Translate([](SDL_Event& e) {
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 3;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
    });
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->type, T::FingerDown);
    EXPECT_EQ(finger->fingerId, 3);
    EXPECT_EQ(finger->position, Vec2(0.5f, 0.25f));  // normalised; the input service scales it

    auto focus = Translate([](SDL_Event& e) { e.type = SDL_WINDOWEVENT; e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; });
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->type, T::FocusLost);
    // For a size change SDL puts the new width in data1 and the new height in data2; the two
    // differ here so that a swap would show.
    auto resized = Translate([](SDL_Event& e) {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = 500;
        e.window.data2 = 1000;
    });
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->type, T::WindowResized);
    EXPECT_EQ(resized->width, 500);
    EXPECT_EQ(resized->height, 1000);
}

// SDL can send a touch a second time as mouse events marked SDL_TOUCH_MOUSEID. Were those let
// through, one tap would arrive as both a finger and a mouse press. The other cases have no
// matching input event and must give nullopt.
TEST(SdlEventTranslation, CopiesAndOtherButtonsAreDropped) {
    const struct {
        const char* what;
        std::function<void(SDL_Event&)> fill;
    } cases[] = {
        {"right button", [](SDL_Event& e) { e.type = SDL_MOUSEBUTTONDOWN; e.button.button = SDL_BUTTON_RIGHT; }},
        {"mouse copy of a touch", [](SDL_Event& e) {
             // A left button, so the refusal can't be put down to the button, as it can in the
             // case above; the touch mark is what this case adds.
             e.type = SDL_MOUSEBUTTONUP;
             e.button.button = SDL_BUTTON_LEFT;
             e.button.which = SDL_TOUCH_MOUSEID;
         }},
        {"motion copy of a touch", [](SDL_Event& e) { e.type = SDL_MOUSEMOTION; e.motion.which = SDL_TOUCH_MOUSEID; }},
        {"wheel copy of a touch", [](SDL_Event& e) { e.type = SDL_MOUSEWHEEL; e.wheel.which = SDL_TOUCH_MOUSEID; }},
        {"window moved", [](SDL_Event& e) { e.type = SDL_WINDOWEVENT; e.window.event = SDL_WINDOWEVENT_MOVED; }},
        {"quit (the program's, not input)", [](SDL_Event& e) { e.type = SDL_QUIT; }},
    };
    // EXPECT rather than ASSERT, so one failing case doesn't hide the rest; `what` names it in the
    // output.
    for (const auto& c : cases) EXPECT_FALSE(Translate(c.fill)) << c.what;
}

}  // namespace
}  // namespace pomelu
