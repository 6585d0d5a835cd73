#pragma once
// The UI font through SDL_ttf: the CJK font found through fontconfig (then known paths), opened at any
// pixel size. Gives the layout its glyph measures and the renderer its faces, so both agree.
// SDL_ttf needs no video, so headless runs measure text exactly as a window draws it.
#include <map>
#include <string>
#include <utility>

#include "platform/render/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace pomelu {

class SdlFonts final : public FontMetrics {
public:
    SdlFonts();  // logs (to the current engine) when no font is found
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    const std::string& fontPath() const override { return path_; }
    float Advance(char32_t cp, int pixelSize) override;
    float LineSkip(int pixelSize) override;

    // The font at a pixel size (cached), or nullptr without a font file.
    TTF_Font* Get(int pixelSize);

private:
    std::string path_;
    bool ttfReady_ = false;
    std::map<int, TTF_Font*> fonts_;
};

// Finds a font file for a family name through fontconfig (then known paths); "" when none.
std::string FindFontFile(const std::string& family);

}  // namespace pomelu
