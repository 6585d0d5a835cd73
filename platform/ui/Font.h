#pragma once
// Fonts for UI text (engine service): the CJK font found through fontconfig, opened with SDL_ttf at any
// pixel size, plus line breaking. Works headless (SDL_ttf needs no video), so metrics match the drawing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace pomelu {

class Engine;

class FontLibrary {
public:
    explicit FontLibrary(Engine& engine);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file in use ("" when none was found: metrics then use a fixed estimate).
    const std::string& fontPath() const { return path_; }
    // The font at a pixel size (cached), or nullptr without a font file.
    TTF_Font* Get(int pixelSize);

    // Width of one line of UTF-8 text at a pixel size.
    float LineWidth(std::string_view text, int pixelSize);
    // Distance between baselines.
    float LineHeight(int pixelSize);
    // Breaks text into lines no wider than maxWidth (<= 0: only at '\n'). Latin words stay whole when
    // they fit; CJK text breaks between any two characters.
    std::vector<std::string> WrapLines(std::string_view text, int pixelSize, float maxWidth);

private:
    float Advance(char32_t cp, int pixelSize);

    Engine& engine_;
    std::string path_;
    bool ttfReady_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<int, char32_t>, float> advances_;
};

// Finds a font file for a family name through fontconfig (then known paths); "" when none.
std::string FindFontFile(const std::string& family);

}  // namespace pomelu
