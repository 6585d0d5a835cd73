#pragma once
// The UI font through SDL_ttf: the CJK font found through fontconfig (then known paths), opened at any
// pixel size. Gives the layout its glyph measures and the renderer its faces, so both agree.
// SDL_ttf needs no video, so headless runs measure text exactly as a window draws it.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/render/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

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

    // Colour emoji the text font lacks (🎉 📱 💡 ✨ ⚠️) come from the emoji font (Noto Color Emoji),
    // scaled to the line. True when `cp` is drawn from it.
    bool IsEmoji(char32_t cp, int pixelSize);
    const std::string& emojiPath() const { return emojiPath_; }
    // One line with emoji as pictures and everything else in `rgba` (0xRRGGBBAA); nullptr when nothing
    // could be drawn. The caller frees the surface.
    SDL_Surface* RenderLineWithEmoji(const std::string& line, int pixelSize, uint32_t rgba);
    // Whether the line holds a code point drawn from the emoji font.
    bool HasEmoji(const std::string& line, int pixelSize);

private:
    TTF_Font* Emoji();
    int EmojiSize(int pixelSize) const;  // the drawn height of an emoji in a line of that size

    std::string path_;
    std::string emojiPath_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool ttfReady_ = false;
    std::map<int, TTF_Font*> fonts_;
};

// Finds a font file for a family name through fontconfig (then known paths); "" when none.
std::string FindFontFile(const std::string& family);

}  // namespace pomelu
