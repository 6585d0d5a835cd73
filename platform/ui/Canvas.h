#pragma once
// Root of a UI tree: scales its reference resolution to the screen (matching width, height or a mix)
// and orders itself among other canvases (higher sortOrder draws on top and gets the pointer first).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

class Canvas : public Component {
public:
    POMELU_COMPONENT(Canvas)

    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 matches the width, 1 the height (log-space blend between)
    int sortOrder = 0;

    // Screen pixels per reference unit for the UI service's screen size.
    float ScaleFactor() const;
    // Screen size in pixels (the UI service's), and in reference units.
    Vec2 ScreenSize() const;
    Vec2 CanvasSize() const { return ScreenSize() / ScaleFactor(); }
    // The root frame: the whole screen, pivot at its centre.
    UIFrame RootFrame() const;
    // A window pixel (y down) into canvas units with (0, 0) at the canvas centre, y up.
    Vec2 ScreenToCanvas(Vec2 screen) const;

    // referenceResolution, matchWidthOrHeight, sortOrder.
    void Fields(FieldVisitor& v) override;

private:
    // The last scale factor and what it was worked out from: every frame lookup up the tree asks.
    struct Scale {
        Vec2 screen, reference;
        float match = 0;
        float factor = 0;
        bool known = false;
    };
    mutable Scale scale_;
};

}  // namespace pomelu
