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

    // Set by an input field showing its value here: a caret and a selection (in characters, selection
    // between anchor and caret). On one line, a line wider than the rectangle starts at its left edge and
    // scrolls so the caret stays in view (the field clips it); multiLine wraps at the rectangle instead.
    struct EditView {
        bool on = false;
        bool multiLine = false;
        int caret = 0, anchor = 0;
        bool caretShown = false;
        Color selectionColor{0.36f, 0.6f, 1.0f, 0.4f};
        Color caretColor{0.25f, 0.2f, 0.2f, 1.0f};
    };
    EditView edit;
    // How far the line is scrolled, in reference units (kept between frames while editing).
    float editScroll() const { return editScroll_; }
    // The character boundary nearest a window pixel, as the edit view lays the value out.
    int EditIndexAt(Vec2 screen) const;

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

private:
    void DrawEditLine(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha);
    void DrawEditLines(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha);
    float editScroll_ = 0;
};

}  // namespace pomelu
