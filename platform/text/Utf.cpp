/*
 * Decodes UTF-8 one code point at a time and builds validation, UTF-16 conversion, code point
 * slicing, cell widths and grapheme clusters on that single step. DecodeNext moves its position by
 * at least one byte while input remains, so the loops that call it terminate even on ill-formed
 * text. Sorted range tables answer the questions about character classes through a binary search.
 * NextGraphemeEnd combines those answers with a little state to find cluster boundaries, and the
 * counting, backward search and display width functions walk the text with it. Nothing is kept
 * between calls, and positions are byte offsets, not character indexes.
 */
#include "platform/text/Utf.h"

#include <algorithm>
#include <iterator>

namespace pomelu {
namespace {

bool InRange(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

struct Range {
    char32_t lo, hi;
};

// Finds the first range that starts after c, so the range just before it is the only one that can
// hold c. This needs tables that are sorted and do not overlap. With ZERO_WIDTH, 0x0487 lands on
// the range starting at 0x0591 and the one before, 0x0483..0x0489, contains it; 0x0370 falls back
// to 0x0300..0x036F and is rejected.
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

// Grapheme_Extend beyond the zero-width table: spacing marks of common scripts, emoji modifiers, tags.
constexpr Range EXTEND[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0903},
    {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0981, 0x0983},
    {0x09BC, 0x09BC},   {0x09BE, 0x09CD},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECE},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
    {0x200C, 0x200C},   {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},   {0xFF9E, 0xFF9F},   {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// Extended_Pictographic (emoji and the symbols that may take an emoji presentation), sorted.
constexpr Range PICTOGRAPHIC[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x2388, 0x2388},   {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},
    {0x25AA, 0x25AB},   {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2605},
    {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},   {0x2714, 0x2714},
    {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},   {0x2728, 0x2728},   {0x2733, 0x2734},
    {0x2744, 0x2744},   {0x2747, 0x2747},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27A1, 0x27A1},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299},
    {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F}, {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA}, {0x1F400, 0x1F53D},
    {0x1F546, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F}, {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F},
    {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F}, {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF}, {0x1F90C, 0x1F93A},
    {0x1F93C, 0x1F945}, {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

constexpr char32_t ZWJ = 0x200D;
constexpr char32_t EMOJI_PRESENTATION = 0xFE0F;
constexpr char32_t KEYCAP = 0x20E3;

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsPictographic(char32_t c) { return InTable(c, std::begin(PICTOGRAPHIC), std::end(PICTOGRAPHIC)); }
// ZWJ is tested separately because EXTEND holds its neighbour 0x200C but not 0x200D.
bool IsExtend(char32_t c) { return c == ZWJ || InTable(c, std::begin(EXTEND), std::end(EXTEND)); }
// CR and LF fall under this test as well, so NextGraphemeEnd has to handle the CR LF pair before
// it asks.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

// Hangul letter classes: leading consonant, vowel, trailing consonant, and the precomposed
// syllables without (LV) or with (LVT) a trailing consonant.
enum class Jamo { None, L, V, T, LV, LVT };
Jamo JamoOf(char32_t c) {
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::T;
    // Precomposed syllables come in runs of 28: one without a trailing consonant, then 27 with
    // one. So 0xAC00 gives remainder 0 and is LV, while 0xAC01 gives 1 and is LVT.
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::LV : Jamo::LVT;
    return Jamo::None;
}

// Tells whether b continues the syllable that a belongs to. A precomposed syllable acts like its
// last letter: LV accepts what a vowel accepts, and LVT accepts only more trailing consonants.
bool JamoJoins(Jamo a, Jamo b) {
    switch (a) {
        case Jamo::L: return b == Jamo::L || b == Jamo::V || b == Jamo::LV || b == Jamo::LVT;
        case Jamo::LV:
        case Jamo::V: return b == Jamo::V || b == Jamo::T;
        case Jamo::LVT:
        case Jamo::T: return b == Jamo::T;
        case Jamo::None: return false;
    }
    return false;
}

}  // namespace

char32_t DecodeNext(std::string_view s, size_t& pos, bool* valid) {
    // Shared failure exit: skips the bytes that were consumed, clears the flag if the caller asked
    // for one, and yields the replacement character.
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
    // Narrowed for four lead bytes. After 0xE0 and 0xF0 the raised lower bound refuses overlong
    // forms, after 0xED the reduced upper bound refuses surrogates, and after 0xF4 it refuses
    // values past U+10FFFF.
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t cp;
    // Picks the number of continuation bytes and keeps the payload bits of the lead byte. Stray
    // continuation bytes, 0xC0, 0xC1 and 0xF5 upwards match no branch and are consumed alone as
    // one error.
    if (InRange(b0, 0xC2, 0xDF)) { need = 1; cp = b0 & 0x1F; }
    else if (b0 == 0xE0) { need = 2; lo = 0xA0; cp = b0 & 0x0F; }
    else if (InRange(b0, 0xE1, 0xEC) || InRange(b0, 0xEE, 0xEF)) { need = 2; cp = b0 & 0x0F; }
    else if (b0 == 0xED) { need = 2; hi = 0x9F; cp = b0 & 0x0F; }
    else if (b0 == 0xF0) { need = 3; lo = 0x90; cp = b0 & 0x07; }
    else if (InRange(b0, 0xF1, 0xF3)) { need = 3; cp = b0 & 0x07; }
    else if (b0 == 0xF4) { need = 3; hi = 0x8F; cp = b0 & 0x07; }
    else return fail(1);

    size_t used = 1;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. A byte that does not
    // fit is not consumed, so E2 82 41 gives one U+FFFD for the first two bytes and the next call
    // still reads the 'A'.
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
    // Replaced before the length is chosen, so the branches below see only encodable values and
    // the output stays well-formed.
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

// The result can be longer than the input, since a single bad byte becomes the three bytes of
// U+FFFD; the reserve is only a starting size.
std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        bool ok = false;
        const char32_t c = DecodeNext(s, pos, &ok);
        // Valid sequences are copied as their original bytes rather than encoded again.
        if (ok) out.append(s.substr(start, pos - start));
        else AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: a code point never takes more UTF-16 units than it took UTF-8 bytes.
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const char32_t c = DecodeNext(s, pos);
        if (c >= 0x10000) {
            // The 20 bits left after subtracting 0x10000 are split ten and ten. U+1F600 leaves
            // 0xF600, which gives 0xD83D and 0xDC00 + 0x200 = 0xDE00.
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
        // The bound on i + 1 must be tested before the next unit is read, as a high surrogate may
        // be the last unit of the text.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            // The low surrogate was used up here; without this step the loop would read it again
            // as a lone one.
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

// Counts code points, not clusters, so a cut may separate a base from its combining marks. A start
// past the end leaves pos at the size of the text and gives an empty string, and the default count
// runs to the end.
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
    // Must come before the wide test, because some marks lie inside wide ranges: 0x3099 is in
    // 0x3041..0x3247 and would otherwise count 2.
    if (InTable(c, std::begin(ZERO_WIDTH), std::end(ZERO_WIDTH))) return 0;
    if (InTable(c, std::begin(WIDE), std::end(WIDE))) return 2;
    return 1;
}

// Reads the first code point, then extends the cluster while the next one joins it. pos must be a
// cluster start, since nothing before it is examined; starting in the middle of a flag or a ZWJ
// sequence would give different boundaries.
size_t NextGraphemeEnd(std::string_view s, size_t pos) {
    if (pos >= s.size()) return s.size();
    char32_t prev = DecodeNext(s, pos);
    if (prev == U'\r' && pos < s.size() && s[pos] == '\n') return pos + 1;
    if (IsControl(prev)) return pos;
    bool pictographSeen = IsPictographic(prev);  // a pictograph followed by extends only, so far
    bool zwjAfterPictograph = false;             // ... and then a ZWJ: the next pictograph joins
    int regionalIndicators = IsRegionalIndicator(prev) ? 1 : 0;
    while (pos < s.size()) {
        // Decodes with a copy of the position, so a code point that does not join is left for the
        // next cluster.
        size_t next = pos;
        const char32_t c = DecodeNext(s, next);
        // A code point joins as an extender or ZWJ, as the next Hangul letter, as a pictograph
        // after pictograph plus ZWJ, or as the second regional indicator. The count must be
        // exactly 1, so four indicators in a row form two flags instead of one long cluster.
        const bool joins = !IsControl(c) &&
                           (IsExtend(c) || JamoJoins(JamoOf(prev), JamoOf(c)) ||
                            (zwjAfterPictograph && IsPictographic(c)) ||
                            (regionalIndicators == 1 && IsRegionalIndicator(prev) && IsRegionalIndicator(c)));
        if (!joins) break;
        // Only a ZWJ that follows a pictograph can link another one. For U+1F468 U+200D U+1F469
        // the ZWJ sets zwjAfterPictograph and the second pictograph joins; after a letter plus ZWJ
        // the pictograph starts a new cluster. A second ZWJ in a row drops the link, because
        // pictographSeen was cleared by the first.
        if (c == ZWJ) {
            zwjAfterPictograph = pictographSeen;
            pictographSeen = false;
        } else if (IsExtend(c)) {
            zwjAfterPictograph = false;
        } else {
            pictographSeen = IsPictographic(c);
            zwjAfterPictograph = false;
        }
        if (IsRegionalIndicator(c)) ++regionalIndicators;
        prev = c;
        pos = next;
    }
    return pos;
}

// Walks clusters from the start of the text, because whether a position is a boundary can depend
// on everything before it, as in a row of regional indicators. The cost therefore grows with pos.
size_t PreviousGraphemeStart(std::string_view s, size_t pos) {
    pos = std::min(pos, s.size());
    size_t start = 0;
    while (start < pos) {
        const size_t end = NextGraphemeEnd(s, start);
        // The first cluster that reaches pos is the answer, also when pos falls inside it. A
        // position past the end was clamped to the size, so it gives the last cluster.
        if (end >= pos) return start;
        start = end;
    }
    return 0;
}

size_t GraphemeCount(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) pos = NextGraphemeEnd(s, pos);
    return n;
}

// Expects a single cluster, as cut by NextGraphemeEnd. Takes the widest code point rather than a
// sum, so a leading jamo of width 2 followed by a vowel of width 1 still takes 2 cells.
int GraphemeWidth(std::string_view cluster) {
    size_t pos = 0;
    const char32_t base = DecodeNext(cluster, pos);
    if (cluster.empty()) return 0;
    int width = CodePointWidth(base);
    int regionalIndicators = IsRegionalIndicator(base) ? 1 : 0;
    // Digits, # and * count as bases because keycaps are built on them: '1' U+FE0F U+20E3 takes 2
    // cells, while a plain '1' takes 1.
    const bool emojiBase = IsPictographic(base) || (base >= U'0' && base <= U'9') || base == U'#' || base == U'*';
    while (pos < cluster.size()) {
        const char32_t c = DecodeNext(cluster, pos);
        if (IsRegionalIndicator(c)) ++regionalIndicators;
        if ((c == EMOJI_PRESENTATION || c == KEYCAP || c == ZWJ || (c >= 0x1F3FB && c <= 0x1F3FF)) && emojiBase)
            return 2;
        width = std::max(width, CodePointWidth(c));
    }
    // One regional indicator alone has width 1, so a flag pair needs this rule to become 2.
    if (regionalIndicators >= 2) return 2;
    return std::min(width, 2);
}

// For example, 'e' with U+0301 adds 1 and U+4E2D adds 2, giving 3 for the two together.
int DisplayWidth(std::string_view s) {
    int w = 0;
    for (size_t pos = 0; pos < s.size();) {
        const size_t end = NextGraphemeEnd(s, pos);
        w += GraphemeWidth(s.substr(pos, end - pos));
        pos = end;
    }
    return w;
}

bool IsStrippedFromNames(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Stripped characters leave no gap, so a tab between two letters simply joins them. The result may
// be empty when the input held nothing else.
std::string SanitizeName(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const size_t start = pos;
        bool ok = false;
        const char32_t c = DecodeNext(s, pos, &ok);
        // Ill-formed bytes are recognised by the flag, not by the returned value, since a genuine
        // U+FFFD in the input decodes to the same code point.
        if (!ok) AppendUtf8(out, REPLACEMENT_CHARACTER);
        else if (!IsStrippedFromNames(c)) out.append(s.substr(start, pos - start));
    }
    return out;
}

}  // namespace pomelu
