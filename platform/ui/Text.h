#pragma once
// UTF-8 text in its rectangle: size in reference pixels, colour, nine-way alignment, wrapping and overflow.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace pomelu {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

class Text : public Graphic {
public:
    POMELU_COMPONENT(Text)

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;          // break lines at the rectangle's width
    bool overflow = true;      // false: lines past the rectangle's height are dropped
    float lineSpacing = 1;

    void SetText(std::string t) { text = std::move(t); }
    // Width of the widest line without wrapping, in reference units.
    float PreferredWidth() const;
    // Height of the text wrapped at the current width (or unwrapped when wrap is off).
    float PreferredHeight() const;
    // The lines as laid out in a rectangle of this width (reference units).
    std::vector<std::string> Lines(float width) const;
    float LineHeight() const;

    void Draw(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) override;
    // text, fontSize, color, alignment, wrap, overflow, lineSpacing, raycastTarget.
    void Fields(FieldVisitor& v) override;
};

}  // namespace pomelu
