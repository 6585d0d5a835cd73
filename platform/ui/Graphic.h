#pragma once
// Base of drawn UI elements: colour, tint (set by buttons and other controls), raycast target flag.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

class UIDrawContext;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Multiplied into the colour when drawn; controls set it, the authored colour stays.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color DrawColor(float groupAlpha) const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
    }

    // Draws into the window-pixel rectangle (y down) of its frame.
    virtual void Draw(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) = 0;

private:
    Color tint_ = Color::White();
};

}  // namespace pomelu
