#pragma once
// What an interactive element gets from the UI service's pointer routing.
#include "platform/core/Math.h"

namespace pomelu {

struct PointerEventData {
    Vec2 position;       // window pixels, y down
    Vec2 delta;          // movement since the last call
    Vec2 pressPosition;  // where the press began
};

class UIPointerHandler {
public:
    virtual ~UIPointerHandler() = default;
    // The press landed on this element (it was the topmost target, or the target sits inside it).
    virtual void OnPointerDown(const PointerEventData&) {}
    // The pointer moved while this element holds the press.
    virtual void OnDrag(const PointerEventData&) {}
    // The press ended; `over` tells whether the pointer is still over this element.
    virtual void OnPointerUp(const PointerEventData&, bool /*over*/) {}
    // The press was taken over by a scroll container (the pointer moved too far for a click).
    virtual void OnPointerCancel() {}
    // Scroll containers take presses from their children once the pointer moves past a threshold,
    // and take the wheel.
    virtual bool IsScrollContainer() const { return false; }
    virtual void OnScroll(float /*wheel*/) {}
};

}  // namespace pomelu
