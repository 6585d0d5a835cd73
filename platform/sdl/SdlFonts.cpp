/*
 * Finds a CJK text font and a colour emoji font on disk, opens them through SDL_ttf, and measures
 * and draws lines that mix the two. The constructor settles the text font's path; Get then opens
 * one face per pixel size and keeps it, while the emoji face is opened once, at one fixed size,
 * when first needed. IsEmoji decides which font a code point comes from, and Advance, HasEmoji and
 * RenderLineWithEmoji rely on it, so measuring and drawing pick the same font. An empty path_ is
 * the state in which Get yields no face.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/text/Utf.h"

#include "platform/core/Engine.h"

#ifdef POMELU_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace pomelu {

namespace {
constexpr const char* kFamily = "WenQuanYi Micro Hei";
// FindFontFile falls back to these whatever family it was asked for, so a caller wanting another
// kind of font must check what came back.
constexpr const char* kKnownPaths[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

constexpr const char* kEmojiFamily = "Noto Color Emoji";
constexpr const char* kEmojiPaths[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
};
constexpr int kEmojiStrike = 109;  // the colour emoji font's bitmap size
// Joiners and variation selectors shape emoji; they take no room of their own.
bool Invisible(char32_t cp) { return cp == 0xFE0F || cp == 0xFE0E || cp == 0x200D; }

// Without a current engine there is no log to write to, and the message is dropped.
void Report(LogLevel level, const std::string& text) {
    if (Engine* e = Engine::Current()) e->log().Write(level, text);
}
}  // namespace

std::string FindFontFile([[maybe_unused]] const std::string& family) {
#ifdef POMELU_HAVE_FONTCONFIG
    if (FcInit()) {
        std::string found;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        // Both substitutions have to run on the pattern before FcFontMatch, which expects the
        // configuration's rules and the defaults to be filled in.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            FcChar8* matchedFamily = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<char*>(file);
            // A fallback face without CJK glyphs is worse than the known paths below.
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                family != reinterpret_cast<char*>(matchedFamily))
                found.clear();
            // The strings read from the match belong to it; found already holds its own copy of
            // the path.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        if (!found.empty()) return found;
    }
#endif
    // With an error code, exists() reports an unreadable path as false instead of throwing.
    std::error_code ec;
    for (const char* p : kKnownPaths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

SdlFonts::SdlFonts() {
    path_ = FindFontFile(kFamily);
    if (path_.empty()) {
        Report(LogLevel::Warning, "[UI] 未找到中文字体，文字无法显示");
        return;
    }
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Report(LogLevel::Error, std::string("[UI] 字体库初始化失败: ") + TTF_GetError());
        // Clearing the path makes Get return nullptr from here on, so no face is opened with an
        // uninitialised library.
        path_.clear();
    }
}

SdlFonts::~SdlFonts() {
    // Faces must be closed before TTF_Quit. A size that failed to open is stored as nullptr, hence
    // the test.
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (emoji_) TTF_CloseFont(emoji_);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlFonts::Get(int pixelSize) {
    if (path_.empty() || pixelSize <= 0) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    if (!font) Report(LogLevel::Error, "[UI] 无法打开字体 " + path_ + ": " + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failure is cached too, so a size that cannot be opened is tried and logged once rather
    // than on each call.
    fonts_[pixelSize] = font;
    return font;
}

TTF_Font* SdlFonts::Emoji() {
    // The flag is set before the first attempt, so a missing font costs one search and one
    // warning; later calls return the stored result, nullptr included.
    if (emojiTried_) return emoji_;
    emojiTried_ = true;
    if (!ttfReady_) return nullptr;
    emojiPath_ = FindFontFile(kEmojiFamily);
    // FindFontFile may answer with a CJK fallback such as wqy-microhei.ttc. A path without "Emoji"
    // in it is therefore discarded and the emoji paths are tried, which are exempt from this name
    // test.
    if (emojiPath_.empty() || emojiPath_.find("Emoji") == std::string::npos) {
        emojiPath_.clear();
        std::error_code ec;
        for (const char* p : kEmojiPaths)
            if (std::filesystem::exists(p, ec)) {
                emojiPath_ = p;
                break;
            }
    }
    if (emojiPath_.empty()) {
        Report(LogLevel::Warning, "[UI] 未找到表情字体，表情符号无法显示");
        return nullptr;
    }
    emoji_ = TTF_OpenFont(emojiPath_.c_str(), kEmojiStrike);
    if (!emoji_) Report(LogLevel::Warning, "[UI] 无法打开表情字体 " + emojiPath_ + ": " + TTF_GetError());
    return emoji_;
}

// Emoji are drawn a tenth larger than the text size, rounded: 20 gives 22, 16 gives 17.6 and so
// 18. The result is at least 1, which keeps later scaling valid.
int SdlFonts::EmojiSize(int pixelSize) const { return std::max(1, static_cast<int>(pixelSize * 1.1f + 0.5f)); }

bool SdlFonts::IsEmoji(char32_t cp, int pixelSize) {
    if (cp < 0x2000 || Invisible(cp)) return false;
    TTF_Font* text = Get(pixelSize);
    // The text font wins whenever it has the glyph, so symbols it covers stay in the text colour.
    // The emoji font is consulted last.
    if (text && TTF_GlyphIsProvided32(text, static_cast<Uint32>(cp))) return false;
    TTF_Font* emoji = Emoji();
    return emoji && TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(cp));
}

bool SdlFonts::HasEmoji(const std::string& line, int pixelSize) {
    for (size_t i = 0; i < line.size();) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        // Works on UTF-8 lead bytes: 0xE2 is the first that can encode U+2000, so smaller ones are
        // skipped undecoded by their sequence length of 1, 2 or 3 bytes.
        if (b < 0xE2) {  // nothing below U+2000 is drawn from the emoji font
            i += b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
            continue;
        }
        if (IsEmoji(DecodeNext(line, i), pixelSize)) return true;
    }
    return false;
}

// Splits the line into pieces, renders each to its own surface, then copies them side by side.
// Pieces that fail to render are left out; the result is nullptr if none remain.
SDL_Surface* SdlFonts::RenderLineWithEmoji(const std::string& line, int pixelSize, uint32_t rgba) {
    TTF_Font* text = Get(pixelSize);
    TTF_Font* emoji = Emoji();
    if (!text) return nullptr;
    const SDL_Color colour{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                           static_cast<Uint8>(rgba)};
    // Runs of text and of emoji, each drawn on its own.
    struct Piece { SDL_Surface* surface; bool emoji; };
    std::vector<Piece> pieces;
    const int size = EmojiSize(pixelSize);
    std::string run;
    // Must run before an emoji is added and once after the loop, or text would land out of order
    // or the tail be lost.
    auto flushText = [&] {
        if (run.empty()) return;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(text, run.c_str(), colour)) pieces.push_back({s, false});
        run.clear();
    };
    for (size_t i = 0; i < line.size();) {
        const char32_t cp = DecodeNext(line, i);
        if (Invisible(cp)) continue;
        if (!emoji || !IsEmoji(cp, pixelSize)) {
            AppendUtf8(run, cp);
            continue;
        }
        flushText();
        // Emoji keep their own colours; of the requested colour just the alpha is applied, after
        // scaling.
        SDL_Surface* big = TTF_RenderGlyph32_Blended(emoji, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
        if (!big) continue;
        SDL_Surface* src = SDL_ConvertSurfaceFormat(big, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(big);
        if (!src) continue;
        // Halve first, then the last step: a smoother picture than one large jump.
        while (src->h >= size * 2) {
            // For a glyph 128 high and a target of 22, this goes 128, 64, 32 and stops, since 32
            // is below 44. If a halving fails, the last good surface goes on to the final step.
            SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, src->w / 2), std::max(1, src->h / 2), 32,
                                                               SDL_PIXELFORMAT_ARGB8888);
            if (!half || SDL_SoftStretchLinear(src, nullptr, half, nullptr) != 0) {
                if (half) SDL_FreeSurface(half);
                break;
            }
            SDL_FreeSurface(src);
            src = half;
        }
        // Width follows the height to keep the proportions: 34x32 scaled to 22 high becomes 34 *
        // 22 / 32 = 23 wide.
        const int w = std::max(1, src->w * size / std::max(1, src->h));
        SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, size, 32, SDL_PIXELFORMAT_ARGB8888);
        if (fit && SDL_SoftStretchLinear(src, nullptr, fit, nullptr) == 0) {
            if (colour.a < 255) SDL_SetSurfaceAlphaMod(fit, colour.a);
            pieces.push_back({fit, true});
        } else if (fit) {
            SDL_FreeSurface(fit);
        }
        SDL_FreeSurface(src);
    }
    flushText();
    if (pieces.empty()) return nullptr;
    const int textH = TTF_FontHeight(text);
    int width = 0, height = textH;
    for (auto& p : pieces) {
        width += p.surface->w;
        height = std::max(height, p.surface->h);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        int x = 0;
        for (auto& p : pieces) {
            // Text keeps its line box; an emoji sits centred on it.
            const int y = p.emoji ? (height - p.surface->h) / 2 : (height - textH) / 2;
            SDL_Rect dst{x, y, p.surface->w, p.surface->h};
            // Copies pixels with their alpha unchanged; blending them onto the transparent canvas
            // would alter the soft edges.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(p.surface, nullptr, out, &dst);
            x += p.surface->w;
        }
    }
    // The pieces are freed even when the output surface could not be made.
    for (auto& p : pieces) SDL_FreeSurface(p.surface);
    return out;
}

// Returns 0 for joiners and variation selectors, and -1 when no font can give a measure, so
// callers must tell the two apart.
float SdlFonts::Advance(char32_t cp, int pixelSize) {
    int minx, maxx, miny, maxy, a = 0;
    if (Invisible(cp)) return 0;
    if (IsEmoji(cp, pixelSize)) {
        TTF_Font* emoji = Emoji();
        if (emoji && TTF_GlyphMetrics32(emoji, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0) {
            const int strikeH = std::max(1, TTF_FontHeight(emoji));
            // The face is open at its fixed size, so its advance is scaled to the drawn height:
            // 136 at a font height of 128 and pixel size 20 gives 136 * 22 / 128 = 23.375.
            return static_cast<float>(a) * static_cast<float>(EmojiSize(pixelSize)) / static_cast<float>(strikeH);
        }
    }
    // Also reached when the emoji font gave no metrics.
    TTF_Font* font = Get(pixelSize);
    if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0)
        return static_cast<float>(a);
    return -1;
}

// Returns -1 when there is no face at this size, as Advance does.
float SdlFonts::LineSkip(int pixelSize) {
    if (TTF_Font* font = Get(pixelSize)) return static_cast<float>(TTF_FontLineSkip(font));
    return -1;
}

}  // namespace pomelu
