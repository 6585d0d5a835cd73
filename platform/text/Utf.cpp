#include "platform/text/Utf.h"

#include <algorithm>
#include <iterator>

namespace pomelu {
namespace {

bool InRange(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

struct Range {
    char32_t lo, hi;
};

bool InTable(char32_t c, const Range* begin, const Range* end) {
    auto it = std::upper_bound(begin, end, c, [](char32_t v, const Range& r) { return v < r.lo; });
    return it != begin && c <= std::prev(it)->hi;
}

// Zero-width: combining marks and format characters (sorted).
constexpr Range ZERO_WIDTH[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// East Asian wide and fullwidth (sorted).
constexpr Range WIDE[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x3247},   {0x3250, 0x4DBF},   {0x4E00, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

}  // namespace

char32_t DecodeNext(std::string_view s, size_t& pos, bool* valid) {
    auto fail = [&](size_t consumed) {
        pos += consumed;
        if (valid) *valid = false;
        return REPLACEMENT_CHARACTER;
    };
    if (pos >= s.size()) {
        pos = s.size();
        return fail(0);
    }
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        if (valid) *valid = true;
        return b0;
    }
    int need;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t cp;
    if (InRange(b0, 0xC2, 0xDF)) { need = 1; cp = b0 & 0x1F; }
    else if (b0 == 0xE0) { need = 2; lo = 0xA0; cp = b0 & 0x0F; }
    else if (InRange(b0, 0xE1, 0xEC) || InRange(b0, 0xEE, 0xEF)) { need = 2; cp = b0 & 0x0F; }
    else if (b0 == 0xED) { need = 2; hi = 0x9F; cp = b0 & 0x0F; }
    else if (b0 == 0xF0) { need = 3; lo = 0x90; cp = b0 & 0x07; }
    else if (InRange(b0, 0xF1, 0xF3)) { need = 3; cp = b0 & 0x07; }
    else if (b0 == 0xF4) { need = 3; hi = 0x8F; cp = b0 & 0x07; }
    else return fail(1);

    size_t used = 1;
    for (int k = 0; k < need; ++k) {
        if (pos + used >= s.size()) return fail(used);
        const auto b = static_cast<unsigned char>(s[pos + used]);
        if (!InRange(b, k == 0 ? lo : 0x80, k == 0 ? hi : 0xBF)) return fail(used);
        cp = (cp << 6) | (b & 0x3F);
        ++used;
    }
    pos += used;
    if (valid) *valid = true;
    return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsValidUtf8(std::string_view s) {
    size_t pos = 0;
    while (pos < s.size()) {
        bool ok = false;
        DecodeNext(s, pos, &ok);
        if (!ok) return false;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        bool ok = false;
        const char32_t c = DecodeNext(s, pos, &ok);
        if (ok) out.append(s.substr(start, pos - start));
        else AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const char32_t c = DecodeNext(s, pos);
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) DecodeNext(s, pos);
    return n;
}

std::string Utf8Substr(std::string_view s, size_t start, size_t count) {
    size_t pos = 0;
    for (size_t k = 0; k < start && pos < s.size(); ++k) DecodeNext(s, pos);
    const size_t from = pos;
    for (size_t k = 0; k < count && pos < s.size(); ++k) DecodeNext(s, pos);
    return std::string(s.substr(from, pos - from));
}

int CodePointWidth(char32_t c) {
    if (c == 0) return 0;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
    if (InTable(c, std::begin(ZERO_WIDTH), std::end(ZERO_WIDTH))) return 0;
    if (InTable(c, std::begin(WIDE), std::end(WIDE))) return 2;
    return 1;
}

int DisplayWidth(std::string_view s) {
    int w = 0;
    for (size_t pos = 0; pos < s.size();) w += CodePointWidth(DecodeNext(s, pos));
    return w;
}

}  // namespace pomelu
