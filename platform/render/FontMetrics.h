#pragma once
// Glyph measures of the UI font, given by the text backend; layout and drawing use the same numbers.
#include <string>

namespace pomelu {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // The font file in use ("" when none: callers then estimate).
    virtual const std::string& fontPath() const = 0;
    // Horizontal advance of one code point at a pixel size; negative when the font cannot tell.
    virtual float Advance(char32_t cp, int pixelSize) = 0;
    // Distance between baselines; negative when the font cannot tell.
    virtual float LineSkip(int pixelSize) = 0;
};

}  // namespace pomelu
