#pragma once
// One event from the platform's input devices, already translated from the window system's own form.
#include <string>

#include "platform/core/Math.h"

namespace pomelu {

struct InputEvent {
    enum class Type {
        MouseDown,      // left button; position in window pixels
        MouseUp,
        MouseMove,
        Wheel,          // value: steps away from the user
        FingerDown,     // fingerId; position normalised to the window (0..1)
        FingerMove,
        FingerUp,
        Key,            // text: key name as "F1", "Escape", "Return", "Backspace", "A"; repeat, ctrl, shift
        Text,           // text: committed UTF-8
        Composition,    // text: IME composition in progress ("" ends it); cursor in code points
        FocusLost,      // the window lost focus: everything held is released
        WindowResized,  // width, height in window pixels
    };
    Type type = Type::MouseMove;
    Vec2 position;
    int fingerId = 0;
    float value = 0;
    std::string text;
    int cursor = 0;
    bool repeat = false, ctrl = false, shift = false;
    int width = 0, height = 0;
};

}  // namespace pomelu
