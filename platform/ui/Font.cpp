#include "platform/ui/Font.h"

#include <string_view>

#include "platform/render/FontMetrics.h"
#include "platform/ui/Utf8.h"

namespace pomelu {

namespace {
bool IsWide(char32_t cp) { return cp >= 0x1100 && (cp <= 0x115F || (cp >= 0x2E80 && cp <= 0xFFEF) || cp >= 0x20000); }
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t'; }
// A line may break before or after a wide (CJK) character, and at spaces.
bool BreaksAround(char32_t cp) { return IsWide(cp); }
// Never at the start of a line: closing brackets and quotes, sentence and clause marks, the iteration
// and prolonged-sound marks, the ellipsis.
bool IsClosing(char32_t cp) {
    static constexpr std::u32string_view kClosing =
        U"。，、．！？；：）」』】》〉〕］｝”’〃々〞ー～…‥・·%％‰!),.:;?]}>";
    return kClosing.find(cp) != std::u32string_view::npos;
}
// Never at the end of a line: opening brackets and quotes.
bool IsOpening(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"（「『【《〈〔［｛“‘([{<";
    return kOpening.find(cp) != std::u32string_view::npos;
}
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
        if (maxWidth <= 0) lines.emplace_back(para);
        else WrapParagraph(para, pixelSize, maxWidth, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

void FontLibrary::WrapParagraph(std::string_view para, int pixelSize, float maxWidth, std::vector<std::string>& out) {
    const auto off = utf8::Offsets(para);
    const size_t n = off.size() - 1;
    std::vector<char32_t> cps(n);
    std::vector<float> adv(n);
    for (size_t i = 0; i < n; ++i) {
        cps[i] = utf8::Decode(para, off[i]);
        adv[i] = Advance(cps[i], pixelSize);
    }
    // Whether a new line may start at character i (0 < i < n).
    auto mayBreak = [&](size_t i) {
        const char32_t prev = cps[i - 1], cur = cps[i];
        if (IsSpace(cur) || IsClosing(cur) || IsOpening(prev)) return false;
        return IsSpace(prev) || BreaksAround(prev) || BreaksAround(cur);
    };
    auto width = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) w += adv[k];
        return w;
    };
    std::vector<size_t> starts{0};
    size_t lineStart = 0, lastBreak = 0;
    float w = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > lineStart && mayBreak(i)) lastBreak = i;
        if (w + adv[i] > maxWidth && i > lineStart && !IsSpace(cps[i])) {
            size_t cut = lastBreak > lineStart ? lastBreak : i;  // a word longer than the line is cut
            if (IsClosing(cps[i])) {
                // Closing punctuation hangs past the edge with the character before it.
                cut = i + 1;
                while (cut < n && (IsClosing(cps[cut]) || IsSpace(cps[cut]))) ++cut;
            }
            if (cut >= n) break;
            starts.push_back(cut);
            if (cut > i) {
                lineStart = lastBreak = cut;
                w = 0;
                i = cut - 1;
                continue;
            }
            lineStart = lastBreak = cut;
            w = width(lineStart, i);
        }
        w += adv[i];
    }
    // A last line of one character (and its punctuation) takes one more from the line above, when that
    // line keeps two and the longer last line still fits.
    if (starts.size() >= 2) {
        const size_t last = starts.back(), prevStart = starts[starts.size() - 2];
        size_t visible = 0;
        for (size_t k = last; k < n; ++k)
            if (!IsSpace(cps[k]) && !IsClosing(cps[k])) ++visible;
        if (visible <= 1) {
            for (size_t j = last - 1; j >= prevStart + 2; --j) {
                if (!mayBreak(j)) continue;
                if (width(j, n) <= maxWidth) starts.back() = j;
                break;
            }
        }
    }
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t a = starts[k], b = k + 1 < starts.size() ? starts[k + 1] : n;
        std::string_view line = para.substr(off[a], off[b] - off[a]);
        if (k + 1 < starts.size())
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        out.emplace_back(line);
    }
}

}  // namespace pomelu
