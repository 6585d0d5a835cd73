#include "platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "platform/core/Engine.h"

#ifdef POMELU_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace pomelu {

namespace {
constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kKnownPaths[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

void Report(LogLevel level, const std::string& text) {
    if (Engine* e = Engine::Current()) e->log().Write(level, text);
}
}  // namespace

std::string FindFontFile(const std::string& family) {
#ifdef POMELU_HAVE_FONTCONFIG
    if (FcInit()) {
        std::string found;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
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
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        if (!found.empty()) return found;
    }
#endif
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
        path_.clear();
    }
}

SdlFonts::~SdlFonts() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlFonts::Get(int pixelSize) {
    if (path_.empty() || pixelSize <= 0) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    if (!font) Report(LogLevel::Error, "[UI] 无法打开字体 " + path_ + ": " + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[pixelSize] = font;
    return font;
}

float SdlFonts::Advance(char32_t cp, int pixelSize) {
    int minx, maxx, miny, maxy, a = 0;
    TTF_Font* font = Get(pixelSize);
    if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0)
        return static_cast<float>(a);
    return -1;
}

float SdlFonts::LineSkip(int pixelSize) {
    if (TTF_Font* font = Get(pixelSize)) return static_cast<float>(TTF_FontLineSkip(font));
    return -1;
}

}  // namespace pomelu
