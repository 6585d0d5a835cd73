#pragma once
// Text measures for UI layout (engine service): line width, line height and line breaking at any pixel
// size. The glyph numbers come from the installed font backend (the same font the renderer draws with);
// without one, a fixed estimate stands in (wide characters one em, others half).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pomelu {

class FontMetrics;

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font backend's measures; nullptr goes back to the estimate. Cached advances are dropped.
    void SetMetrics(std::shared_ptr<FontMetrics> metrics);
    // The font file in use ("" when there is none).
    const std::string& fontPath() const;
    // Counts the changes of measures (SetMetrics calls): an answer kept from an older count may differ.
    std::uint64_t version() const { return version_; }

    // Width of one line of UTF-8 text at a pixel size.
    float LineWidth(std::string_view text, int pixelSize);
    // Distance between baselines.
    float LineHeight(int pixelSize);
    // Breaks text into lines no wider than maxWidth (<= 0: only at '\n'). Latin words stay whole when
    // they fit; CJK text breaks between two characters, but never before closing punctuation (which
    // hangs past the edge when it must) nor after an opening bracket, and a paragraph's last line is
    // never one character alone while the line above can spare one.
    std::vector<std::string> WrapLines(std::string_view text, int pixelSize, float maxWidth);

private:
    float Advance(char32_t cp, int pixelSize);
    void WrapParagraph(std::string_view para, int pixelSize, float maxWidth, std::vector<std::string>& out);

    std::shared_ptr<FontMetrics> metrics_;
    std::map<std::pair<int, char32_t>, float> advances_;
    std::uint64_t version_ = 0;
};

}  // namespace pomelu
