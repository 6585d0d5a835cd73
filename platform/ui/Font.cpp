#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/ui/Utf8.h"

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

bool IsWide(char32_t cp) { return cp >= 0x1100 && (cp <= 0x115F || (cp >= 0x2E80 && cp <= 0xFFEF) || cp >= 0x20000); }
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t'; }
// A line may break before or after a wide (CJK) character, and at spaces.
bool BreaksAround(char32_t cp) { return IsWide(cp); }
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

FontLibrary::FontLibrary(Engine& engine) : engine_(engine) {
    path_ = FindFontFile(kFamily);
    if (path_.empty()) {
        engine_.log().Warning("[UI] 未找到中文字体，文字无法显示");
        return;
    }
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        engine_.log().Error(std::string("[UI] 字体库初始化失败: ") + TTF_GetError());
        path_.clear();
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize) {
    if (path_.empty() || pixelSize <= 0) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    if (!font) engine_.log().Error("[UI] 无法打开字体 " + path_ + ": " + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[pixelSize] = font;
    return font;
}

float FontLibrary::Advance(char32_t cp, int pixelSize) {
    auto key = std::make_pair(pixelSize, cp);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    float adv;
    int minx, maxx, miny, maxy, a = 0;
    TTF_Font* font = Get(pixelSize);
    if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0) adv = static_cast<float>(a);
    else adv = pixelSize * (IsWide(cp) ? 1.0f : 0.5f);  // no font: a fixed estimate
    advances_[key] = adv;
    return adv;
}

float FontLibrary::LineWidth(std::string_view text, int pixelSize) {
    float w = 0;
    auto off = utf8::Offsets(text);
    for (size_t i = 0; i + 1 < off.size(); ++i) w += Advance(utf8::Decode(text, off[i]), pixelSize);
    return w;
}

float FontLibrary::LineHeight(int pixelSize) {
    if (TTF_Font* font = Get(pixelSize)) return static_cast<float>(TTF_FontLineSkip(font));
    return pixelSize * 1.2f;
}

std::vector<std::string> FontLibrary::WrapLines(std::string_view text, int pixelSize, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0) {
            lines.emplace_back(para);
        } else {
            auto off = utf8::Offsets(para);
            size_t n = off.size() - 1;
            size_t lineStart = 0;  // character index
            float width = 0;
            size_t lastBreak = 0;  // character index a new line may start at (0: none yet)
            for (size_t i = 0; i < n; ++i) {
                char32_t cp = utf8::Decode(para, off[i]);
                float adv = Advance(cp, pixelSize);
                if (i > lineStart && (BreaksAround(cp) || IsSpace(utf8::Decode(para, off[i - 1])) ||
                                      BreaksAround(utf8::Decode(para, off[i - 1]))))
                    lastBreak = i;
                if (width + adv > maxWidth && i > lineStart && !IsSpace(cp)) {
                    size_t cut = lastBreak > lineStart ? lastBreak : i;  // a word longer than the line is cut
                    std::string_view line = para.substr(off[lineStart], off[cut] - off[lineStart]);
                    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                    lines.emplace_back(line);
                    lineStart = cut;
                    width = 0;
                    for (size_t k = lineStart; k < i; ++k) width += Advance(utf8::Decode(para, off[k]), pixelSize);
                    lastBreak = lineStart;
                }
                width += adv;
            }
            std::string_view last = para.substr(off[lineStart]);
            lines.emplace_back(last);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace pomelu
