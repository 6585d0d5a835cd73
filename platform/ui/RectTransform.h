#pragma once
// The layout rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of itself), anchored position of the pivot from the anchor point and the size delta
// (size minus the anchors' span), all in canvas reference units. The object's local scale scales the
// element and its children about the pivot.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class Canvas;

// Where an element's local space sits on screen: screen = origin + scale * local, y up, in pixels
// measured from the screen's bottom-left corner. `rect` is the element's rectangle in local space.
struct UIFrame {
    Vec2 origin;
    Vec2 scale{1, 1};
    Rect rect;
    // The rectangle in window pixels, y down (x, y: top-left corner).
    Rect ScreenRect(float screenHeight) const;
    // A window pixel (y down) into local space.
    Vec2 ScreenToLocal(Vec2 screen, float screenHeight) const;
};

class RectTransform : public Component {
public:
    POMELU_COMPONENT(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Places the element's local frame inside its parent's frame.
    UIFrame Layout(const UIFrame& parent) const;
    // This element's frame, walking up to its canvas (an object without a RectTransform fills its parent).
    UIFrame Frame() const;
    // Size in reference units (what Layout gives for the current parent).
    Vec2 Size() const;
    // Window-pixel rectangle (y down) and its centre.
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;

    // Convenience: fixed size at a fixed anchor, or stretched to fill the parent.
    void SetSizeWithCurrentAnchors(Vec2 size);
    // The same, for the parent's rectangle as FrameOf gives it (no parent: an empty one).
    void SetSizeWithCurrentAnchors(Vec2 size, const Rect& parentRect);
    void Stretch();

    Canvas* canvas() const;

    // anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
    void Fields(FieldVisitor& v) override;
};

// The frame of any object under a canvas (objects without a RectTransform fill their parent).
UIFrame FrameOf(const GameObject& obj);
// FrameOf for an object with a parent, from the parent's frame rather than a walk up to the canvas.
UIFrame FrameOfChild(const GameObject& obj, const UIFrame& parentFrame);

}  // namespace pomelu
