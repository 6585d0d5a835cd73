/*
 * Measures UTF-8 text and draws it, either as plain lines or as an input field's value with
 * selection and caret. Draw picks the path from `edit`: one scrolling line, or several wrapped
 * ones. Edit layout is worked out in reference units and scaled to window pixels at the end.
 * EditIndexAt repeats that layout to turn a pixel into a character index, so alignment, caret
 * width and skipped spaces must agree on both sides; for a single line it also relies on the
 * scroll left by the last draw.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDraw.h"
#include "platform/ui/UIService.h"
#include "platform/ui/Utf8.h"

namespace pomelu {

float Text::LineHeight() const { return engine().Service<FontLibrary>().LineHeight(fontSize) * lineSpacing; }

std::vector<std::string> Text::Lines(float width) const {
    // Width 0 asks WrapLines for no wrapping, as PreferredWidth does too.
    return engine().Service<FontLibrary>().WrapLines(text, fontSize, wrap ? width : 0);
}

float Text::PreferredWidth() const {
    auto& fonts = engine().Service<FontLibrary>();
    float w = 0;
    for (auto& line : fonts.WrapLines(text, fontSize, 0)) w = std::max(w, fonts.LineWidth(line, fontSize));
    return w;
}

float Text::PreferredHeight() const {
    if (text.empty()) return 0;
    float width = FrameOf(*gameObject()).rect.w;
    return static_cast<float>(Lines(width).size()) * LineHeight();
}

void Text::Draw(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) {
    // The edit paths come before the empty check because an empty field still has a caret to show.
    if (edit.on && edit.multiLine) return DrawEditLines(ctx, frame, screenRect, groupAlpha);
    if (edit.on) return DrawEditLine(ctx, frame, screenRect, groupAlpha);
    if (text.empty()) return;
    auto lines = Lines(frame.rect.w);
    float lineH = LineHeight();
    if (!overflow) {
        // Whole lines only, but at least one: a height of 100 with lines of 40 gives 2.5, so two
        // are kept, and a box shorter than one line still shows the first.
        size_t fit = static_cast<size_t>(std::max(1.0f, frame.rect.h / std::max(1.0f, lineH)));
        if (lines.size() > fit) lines.resize(fit);
    }
    // Rendered at the output size so scaled text stays crisp.
    float k = std::abs(frame.scale.y) * ctx.outputScale();
    // Rounds to the nearest pixel, with 1 as the floor: size 36 at a combined scale of 0.5 gives
    // 18. The line height passed below leaves out outputScale, as screenRect does.
    int pixelSize = std::max(1, static_cast<int>(fontSize * k + 0.5f));
    ctx.DrawTextLines(lines, pixelSize, lineH * std::abs(frame.scale.y), screenRect, alignment, DrawColor(groupAlpha));
}

void Text::DrawEditLine(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) {
    auto& fonts = engine().Service<FontLibrary>();
    const float sx = std::abs(frame.scale.x), sy = std::abs(frame.scale.y);
    if (sx <= 0 || sy <= 0) return;
    // Everything in reference units along the line, then to window pixels.
    const int n = utf8::Count(text);
    // The x of a character boundary is the width of the text before it. Clamping lets a caret
    // beyond the end of a shortened text land at its end.
    auto at = [&](int chars) { return fonts.LineWidth(utf8::Sub(text, 0, std::clamp(chars, 0, n)), fontSize); };
    const float lineW = fonts.LineWidth(text, fontSize);
    const float boxW = screenRect.w / sx;
    const float caretW = std::max(2.0f, fontSize * 0.08f);
    // TextAnchor lists three columns per row, so MiddleRight, value 5, gives column 2 and row 1.
    // Reordering the enum would break this.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float start = 0;  // where the line begins inside the box
    if (lineW + caretW <= boxW) {
        editScroll_ = 0;
        start = col == 0 ? 0 : col == 1 ? (boxW - lineW) / 2 : boxW - lineW;
    } else {
        // Scrolled: the caret stays inside the box, and no more is scrolled than the line needs.
        const float c = at(edit.caret);
        // Scrolls just far enough to bring the caret in. With a box of 200, a caret 3 wide and c
        // at 250, a scroll of 0 becomes 53; the next line handles a caret that lies left of the
        // view.
        if (c - editScroll_ > boxW - caretW) editScroll_ = c - (boxW - caretW);
        if (c - editScroll_ < 0) editScroll_ = c;
        // After text is deleted, this pulls the line back so that no needless gap stays at the
        // right.
        editScroll_ = std::clamp(editScroll_, 0.0f, lineW + caretW - boxW);
        start = -editScroll_;
    }
    const float lineH = LineHeight();
    const float top = row == 0 ? 0 : row == 1 ? (screenRect.h / sy - lineH) / 2 : screenRect.h / sy - lineH;
    auto toScreen = [&](float x, float y, float w, float h) {
        return Rect{screenRect.x + x * sx, screenRect.y + y * sy, w * sx, h * sy};
    };
    const Color tint = DrawColor(groupAlpha);
    // The selection is filled before the text is drawn, so the glyphs lie on top of it.
    if (edit.anchor != edit.caret) {
        const float a = at(std::min(edit.anchor, edit.caret)), b = at(std::max(edit.anchor, edit.caret));
        Color sel = edit.selectionColor;
        sel.a *= groupAlpha;
        ctx.FillRect(toScreen(start + a, top, b - a, lineH), sel);
    }
    if (!text.empty()) {
        const int pixelSize = std::max(1, static_cast<int>(fontSize * sy * ctx.outputScale() + 0.5f));
        // MiddleLeft, because `start` and `top` already hold the alignment; using the real one
        // would apply it twice.
        ctx.DrawTextLines({text}, pixelSize, lineH * sy, toScreen(start, top, std::max(lineW, 1.0f), lineH),
                          TextAnchor::MiddleLeft, tint);
    }
    if (edit.caretShown) {
        Color c = edit.caretColor;
        c.a *= groupAlpha;
        // The caret is centred on its boundary, then kept in the box: at x 0 it would otherwise
        // stick out by half its width.
        const float x = std::clamp(start + at(edit.caret) - caretW / 2, 0.0f, std::max(0.0f, boxW - caretW));
        ctx.FillRect(toScreen(x, top + lineH * 0.1f, caretW, lineH * 0.8f), c);
    }
}

void Text::DrawEditLines(UIDrawContext& ctx, const UIFrame& frame, Rect screenRect, float groupAlpha) {
    auto& fonts = engine().Service<FontLibrary>();
    const float sx = std::abs(frame.scale.x), sy = std::abs(frame.scale.y);
    if (sx <= 0 || sy <= 0) return;
    const std::vector<std::string> lines = Lines(frame.rect.w);
    // Where each line starts in the value, in characters (the spaces a break drops lie between lines).
    std::vector<int> starts;
    const int n = utf8::Count(text);
    int at = 0;
    // Walks the value alongside its wrapped lines. For "ab cd" split into "ab" and "cd", the first
    // start is 0 and `at` moves to 2; the space there does not begin "cd", so it is skipped and
    // the second start is 3. The rfind(..., 0) test means "begins with", so a space that the line
    // kept is not skipped.
    for (const std::string& line : lines) {
        while (at < n && line.rfind(utf8::Sub(text, at, at + 1), 0) != 0 && utf8::Sub(text, at, at + 1) == " ") ++at;
        starts.push_back(at);
        at = std::min(n, at + utf8::Count(line));
    }
    const float lineH = LineHeight();
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float boxW = screenRect.w / sx, boxH = screenRect.h / sy;
    const float total = lineH * static_cast<float>(lines.size());
    const float top = row == 0 ? 0 : row == 1 ? (boxH - total) / 2 : boxH - total;
    auto lineLeft = [&](size_t k) {
        const float w = fonts.LineWidth(lines[k], fontSize);
        return col == 0 ? 0 : col == 1 ? (boxW - w) / 2 : boxW - w;
    };
    // A character boundary's line and its x inside the box (a boundary at a break belongs to the later line).
    auto place = [&](int c) {
        // Needs at least one line, so callers check for none first. With starts 0 and 3, boundary
        // 3 opens the second line and 2 ends the first.
        size_t k = 0;
        while (k + 1 < starts.size() && starts[k + 1] <= c) ++k;
        // A boundary among dropped spaces is held at the end of its line.
        const int into = std::clamp(c - starts[k], 0, utf8::Count(lines[k]));
        return std::pair<size_t, float>{k, lineLeft(k) + fonts.LineWidth(utf8::Sub(lines[k], 0, into), fontSize)};
    };
    auto toScreen = [&](float x, float y, float w, float h) {
        return Rect{screenRect.x + x * sx, screenRect.y + y * sy, w * sx, h * sy};
    };
    if (edit.anchor != edit.caret && !lines.empty()) {
        Color sel = edit.selectionColor;
        sel.a *= groupAlpha;
        auto [ka, xa] = place(std::min(edit.anchor, edit.caret));
        auto [kb, xb] = place(std::max(edit.anchor, edit.caret));
        // The first line is filled from the selection's start, the last one up to its end, and
        // those between across their full text width.
        for (size_t k = ka; k <= kb; ++k) {
            const float from = k == ka ? xa : lineLeft(k);
            const float to = k == kb ? xb : lineLeft(k) + fonts.LineWidth(lines[k], fontSize);
            ctx.FillRect(toScreen(from, top + lineH * static_cast<float>(k), to - from, lineH), sel);
        }
    }
    if (!text.empty()) {
        const int pixelSize = std::max(1, static_cast<int>(fontSize * sy * ctx.outputScale() + 0.5f));
        ctx.DrawTextLines(lines, pixelSize, lineH * sy, toScreen(0, top, boxW, total),
                          static_cast<TextAnchor>(col), DrawColor(groupAlpha));  // the upper row of the same column
    }
    if (edit.caretShown) {
        const float caretW = std::max(2.0f, fontSize * 0.08f);
        Color c = edit.caretColor;
        c.a *= groupAlpha;
        // With no lines, place() would read starts[0] of an empty vector, so the caret's x comes
        // from the alignment alone.
        auto [k, x] = lines.empty() ? std::pair<size_t, float>{0, col == 0 ? 0.0f : col == 1 ? boxW / 2 : boxW} : place(edit.caret);
        const float left = std::clamp(x - caretW / 2, 0.0f, std::max(0.0f, boxW - caretW));
        ctx.FillRect(toScreen(left, top + lineH * (static_cast<float>(k) + 0.1f), caretW, lineH * 0.8f), c);
    }
}

int Text::EditIndexAt(Vec2 screen) const {
    auto& fonts = engine().Service<FontLibrary>();
    auto& ui = engine().Service<UIService>();
    const UIFrame frame = FrameOf(*gameObject());
    const Rect r = frame.ScreenRect(ui.screenSize().y);
    const float sx = std::abs(frame.scale.x), sy = std::abs(frame.scale.y);
    if (sx <= 0 || sy <= 0) return 0;
    const float boxW = r.w / sx, boxH = r.h / sy;
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // The line and where it starts, in characters and in x inside the box.
    std::string line = text;
    int first = 0;
    float left = 0;
    if (edit.multiLine) {
        const std::vector<std::string> lines = Lines(frame.rect.w);
        const float lineH = LineHeight(), total = lineH * static_cast<float>(lines.size());
        const float top = row == 0 ? 0 : row == 1 ? (boxH - total) / 2 : boxH - total;
        const int k = std::clamp(static_cast<int>(std::floor(((screen.y - r.y) / sy - top) / lineH)), 0,
                                 static_cast<int>(lines.size()) - 1);
        const int n = utf8::Count(text);
        int at = 0;
        // Skips spaces as DrawEditLines does, and stops before adding line k's own length, so `at`
        // ends as that line's first character.
        for (int i = 0; i <= k && i < static_cast<int>(lines.size()); ++i) {
            while (at < n && utf8::Sub(text, at, at + 1) == " " && lines[static_cast<size_t>(i)].rfind(' ', 0) != 0) ++at;
            if (i == k) break;
            at = std::min(n, at + utf8::Count(lines[static_cast<size_t>(i)]));
        }
        line = lines[static_cast<size_t>(k)];
        first = at;
        const float w = fonts.LineWidth(line, fontSize);
        left = col == 0 ? 0 : col == 1 ? (boxW - w) / 2 : boxW - w;
    } else {
        const float w = fonts.LineWidth(text, fontSize);
        const float caretW = std::max(2.0f, fontSize * 0.08f);  // as DrawEditLine
        // An overflowing line ignores alignment and begins at minus the scroll, as it was drawn.
        left = w + caretW > boxW ? -editScroll_ : col == 0 ? 0 : col == 1 ? (boxW - w) / 2 : boxW - w;
    }
    const float x = (screen.x - r.x) / sx - left;
    const int n = utf8::Count(line);
    int best = 0;
    float bestDistance = std::abs(x);
    // Compares each boundary's distance. With boundaries at 0, 10 and 20, an x of 14 picks index
    // 1; the strict comparison keeps the earlier one on a tie.
    for (int i = 1; i <= n; ++i) {
        const float d = std::abs(x - fonts.LineWidth(utf8::Sub(line, 0, i), fontSize));
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return first + best;
}

// `edit` and the scroll are left out: they are display state, set while a field is being edited.
void Text::Fields(FieldVisitor& v) {
    v("text", text);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("wrap", wrap);
    v("overflow", overflow);
    v("lineSpacing", lineSpacing);
    v("raycastTarget", raycastTarget);
}

}  // namespace pomelu
