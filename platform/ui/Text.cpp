#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDraw.h"

namespace pomelu {

float Text::LineHeight() const { return engine().Service<FontLibrary>().LineHeight(fontSize) * lineSpacing; }

std::vector<std::string> Text::Lines(float width) const {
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
    if (text.empty()) return;
    auto lines = Lines(frame.rect.w);
    float lineH = LineHeight();
    if (!overflow) {
        size_t fit = static_cast<size_t>(std::max(1.0f, frame.rect.h / std::max(1.0f, lineH)));
        if (lines.size() > fit) lines.resize(fit);
    }
    // Rendered at the output size so scaled text stays crisp.
    float k = std::abs(frame.scale.y) * ctx.outputScale();
    int pixelSize = std::max(1, static_cast<int>(fontSize * k + 0.5f));
    ctx.DrawTextLines(lines, pixelSize, lineH * std::abs(frame.scale.y), screenRect, alignment, DrawColor(groupAlpha));
}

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
