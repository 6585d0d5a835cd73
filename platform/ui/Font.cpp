#include "platform/ui/Font.h"

#include "platform/render/FontMetrics.h"
#include "platform/ui/Utf8.h"

namespace pomelu {

namespace {
bool IsWide(char32_t cp) { return cp >= 0x1100 && (cp <= 0x115F || (cp >= 0x2E80 && cp <= 0xFFEF) || cp >= 0x20000); }
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t'; }
// A line may break before or after a wide (CJK) character, and at spaces.
bool BreaksAround(char32_t cp) { return IsWide(cp); }
const std::string kNoFont;
}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() = default;

void FontLibrary::SetMetrics(std::shared_ptr<FontMetrics> metrics) {
    metrics_ = std::move(metrics);
    advances_.clear();
    ++version_;
}

const std::string& FontLibrary::fontPath() const { return metrics_ ? metrics_->fontPath() : kNoFont; }

float FontLibrary::Advance(char32_t cp, int pixelSize) {
    auto key = std::make_pair(pixelSize, cp);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    float adv = metrics_ && pixelSize > 0 ? metrics_->Advance(cp, pixelSize) : -1;
    if (adv < 0) adv = pixelSize * (IsWide(cp) ? 1.0f : 0.5f);  // no font: a fixed estimate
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
    float skip = metrics_ && pixelSize > 0 ? metrics_->LineSkip(pixelSize) : -1;
    return skip >= 0 ? skip : pixelSize * 1.2f;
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
