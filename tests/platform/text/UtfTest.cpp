/*
 * Checks UTF-8 decoding, repair, UTF-16 conversion and the measuring of text in code points,
 * grapheme clusters and display cells. Malformed input is never an error here: the decoding and
 * repairing calls turn it into U+FFFD, and the tests fix how many marks each broken sequence
 * yields. Positions passed to and returned from the decoding and grapheme calls are byte offsets,
 * while lengths and substring arguments count code points.
 */
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

namespace pomelu {
namespace {

// U+FFFD as its three UTF-8 bytes. Being a std::string, it can be joined with literals by + in the
// tables below.
const std::string FFFD = "\xEF\xBF\xBD";

TEST(Utf, DecodeNextReadsEachEncodingLength) {
    const std::string text = "a\xC3\xA9\xE5\xB0\x8F\xF0\x9F\x90\xB1";  // a é 小 🐱
    size_t pos = 0;
    bool valid = false;
    const char32_t expected[] = {U'a', U'é', U'小', U'🐱'};
    // Byte offsets after encodings of one, two, three and four bytes: 1, 1+2=3, 3+3=6, 6+4=10.
    // DecodeNext moves pos itself, so each call continues where the last one stopped.
    const size_t ends[] = {1, 3, 6, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DecodeNext(text, pos, &valid), expected[i]);
        EXPECT_TRUE(valid);
        EXPECT_EQ(pos, ends[i]);
    }
    // Since pos stays put at the end, a decoding loop has to stop by comparing pos with the size.
    EXPECT_EQ(DecodeNext(text, pos, &valid), REPLACEMENT_CHARACTER);  // at the end: no progress, no crash
    EXPECT_FALSE(valid);
    EXPECT_EQ(pos, text.size());
}

// Each maximal ill-formed subsequence is one U+FFFD; the byte that breaks a sequence starts the next one.
TEST(Utf, IllFormedInputIsReplacedPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string input;
        std::string sanitized;
    };
    // E0 must be followed by A0 to BF, so in E0 80 AF the lead fails alone and the other two bytes
    // are stray continuations: three marks. F0 9F 90 is a correct beginning that merely stops
    // short, so it gets one. Literals such as "a\x80" "b" are split because a hex escape would
    // otherwise swallow the following b as another digit.
    const Case cases[] = {
        {"lone continuation", "a\x80" "b", "a" + FFFD + "b"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", FFFD + FFFD + FFFD + FFFD},
        {"overlong slash", "\xC0\xAF", FFFD + FFFD},
        {"overlong three-byte", "\xE0\x80\xAF", FFFD + FFFD + FFFD},
        {"surrogate encoded", "\xED\xA0\x80", FFFD + FFFD + FFFD},
        {"past U+10FFFF", "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
        {"truncated at end", "ok\xE5\xB0", "ok" + FFFD},
        {"truncated before ASCII", "\xF0\x9F\x90" "x", FFFD + "x"},
        {"truncated before lead", "\xE5\xE5\xB0\x8F", FFFD + "\xE5\xB0\x8F"},
        {"valid edges", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SanitizeUtf8(c.input), c.sanitized);
        // Text is valid exactly when sanitizing leaves it unchanged, so the table needs no
        // separate column for validity.
        EXPECT_EQ(IsValidUtf8(c.input), c.input == c.sanitized);
        EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.input)));
        // Utf8Length counts each broken sequence as one, the same as the U+FFFD that replaces it.
        EXPECT_EQ(Utf8Length(c.input), Utf8Length(c.sanitized));
    }
}

TEST(Utf, Utf16RoundTripWithSurrogatePairs) {
    const std::string text = "Pomelu 小白 🐱🐶 \xF4\x8F\xBF\xBF";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Pomelu 小白 🐱🐶 \U0010FFFF");
    // Counted in UTF-16 units: 7 for "Pomelu ", 2 for the name, 1 space, 4 for the two emoji, 1
    // space and 2 for the last character make 17.
    EXPECT_EQ(wide.size(), 17u);  // two pairs for the emoji, one for U+10FFFF
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
}

TEST(Utf, UnpairedSurrogatesBecomeReplacement) {
    // Together these two units encode U+1F431, the cat. Only high followed by low forms a pair; in
    // the reverse order each is unpaired and gets its own mark, and an ordinary character after a
    // lone high unit is kept.
    const char16_t high = 0xD83D, low = 0xDC31;
    EXPECT_EQ(Utf16ToUtf8(std::u16string{high, low}), "🐱");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{high}), FFFD);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{low, high}), FFFD + FFFD);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{high, u'x'}), FFFD + "x");
}

TEST(Utf, LengthAndSubstringCountCodePoints) {
    // Six code points in 13 bytes. A start at or past the end gives empty text, where
    // std::string::substr would throw for 99, and a count that is too large stops at the end.
    const std::string text = "小白abc🐱";
    EXPECT_EQ(Utf8Length(text), 6u);
    EXPECT_EQ(Utf8Substr(text, 0, 2), "小白");
    EXPECT_EQ(Utf8Substr(text, 2, 3), "abc");
    EXPECT_EQ(Utf8Substr(text, 5), "🐱");
    EXPECT_EQ(Utf8Substr(text, 1, 100), "白abc🐱");
    EXPECT_EQ(Utf8Substr(text, 6), "");
    EXPECT_EQ(Utf8Substr(text, 99, 1), "");
    EXPECT_EQ(Utf8Substr(text, 0, 0), "");
    EXPECT_EQ(Utf8Substr("a\xE5\xB0" "b", 1, 1), "\xE5\xB0");  // a broken sequence is one unit, kept as is
}

// A surrogate and the first value above U+10FFFF each still append one mark, so a bad value leaves
// a visible trace instead of vanishing.
TEST(Utf, AppendUtf8RejectsNonScalarValues) {
    std::string out;
    AppendUtf8(out, U'小');
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "小" + FFFD + FFFD);
}

TEST(Utf, DisplayWidthCountsWideCharactersTwice) {
    struct Case {
        std::string text;
        int width;
    };
    // Controls and zero-width characters take no cells, so "a\tb" is 2. Fullwidth brackets count
    // double like ideographs: 2 + 4 + 2 = 8.
    const Case cases[] = {
        {"abc", 3},       {"小白", 4},     {"ＡＢ", 4},    {"ｱｲ", 2},  // halfwidth katakana stay narrow
        {"한글", 4},      {"🐱", 2},       {"e\xCC\x81", 1},               // e + combining acute
        {"a\tb", 2},      {"\xE2\x80\x8B", 0},  {"", 0},   {"（你好）", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

// What a player sees as one glyph counts once, by the cells it takes.
TEST(Utf, DisplayWidthCountsGraphemeClusters) {
    struct Case {
        const char* label;
        std::string text;
        size_t clusters;
        int width;
    };
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // The family is seven code points, four people and three joiners, yet one cluster of two
    // cells. Regional indicators pair up from the left, so four make two flags and a single one
    // stays narrow. A joiner between plain letters attaches to the first without merging them. The
    // last row adds up to 2 + 2 + 1 + 1 = 6 cells in four clusters.
    const Case cases[] = {
        {"ZWJ family", family, 1, 2},
        {"flag", "\U0001F1E8\U0001F1F3", 1, 2},
        {"two flags", "\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5", 2, 4},
        {"lone regional indicator", "\U0001F1E8", 1, 1},
        {"combining accent", "e\u0301", 1, 1},
        {"accent after ideograph", "\u5C0F\u0301", 1, 2},
        {"skin tone", "\U0001F44D\U0001F3FD", 1, 2},
        {"heart with emoji presentation", "\u2764\uFE0F", 1, 2},
        {"keycap", "1\uFE0F\u20E3", 1, 2},
        {"hangul jamo", "\u1100\u1161\u11A8", 1, 2},
        {"plain Chinese", "\u5C0F\u72D7\u72D7", 3, 6},
        {"cat and ZWJ to text stays two", "a\u200Db", 2, 2},
        {"CR LF", "\r\n", 1, 0},
        {"family and name", "\u5C0F" + family + "ab", 4, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraphemeCount(c.text), c.clusters) << c.label;
        EXPECT_EQ(DisplayWidth(c.text), c.width) << c.label;
    }
}

TEST(Utf, GraphemeBoundariesStepOverWholeClusters) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string text = "a" + family + "e\u0301";
    // The family takes 18 bytes, three emoji of four and two joiners of three, so it ends at
    // offset 19.
    const size_t familyEnd = 1 + family.size();
    EXPECT_EQ(NextGraphemeEnd(text, 0), 1u);
    EXPECT_EQ(NextGraphemeEnd(text, 1), familyEnd);
    EXPECT_EQ(NextGraphemeEnd(text, familyEnd), text.size());
    EXPECT_EQ(NextGraphemeEnd(text, text.size()), text.size());
    EXPECT_EQ(PreviousGraphemeStart(text, text.size()), familyEnd);
    EXPECT_EQ(PreviousGraphemeStart(text, familyEnd), 1u);
    // Offset 17 falls inside the bytes of the last emoji, not even on a code point boundary, and
    // the search still goes back to the start of the whole cluster.
    EXPECT_EQ(PreviousGraphemeStart(text, familyEnd - 2), 1u);  // inside the family
    EXPECT_EQ(PreviousGraphemeStart(text, 1), 0u);
    EXPECT_EQ(PreviousGraphemeStart(text, 0), 0u);
}

TEST(Utf, SanitizeNameStripsInvisibleControls) {
    struct Case {
        const char* label;
        std::string typed;
        std::string stored;
    };
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // Removed characters leave no space behind, not even a tab or newline. Joiners and
    // presentation selectors are invisible too but must stay, or the family would fall apart into
    // four glyphs. The C0 row passes its length of 8 because the embedded null would otherwise end
    // the string after "a".
    const Case cases[] = {
        {"NEL", "\u5C0F\u0085\u72D7", "\u5C0F\u72D7"},
        {"right-to-left override", "\u202Eabc", "abc"},
        {"all bidi embeddings and isolates", "\u202A\u202B\u202C\u202Da\u2066\u2067\u2068\u2069\u200E\u200F",
         "a"},
        {"C0 controls and DEL", std::string("a\0b\tc\nd\x7F", 8), "abcd"},
        {"C1 controls", "x\u0080\u009Fy", "xy"},
        {"ZWJ family kept", family, family},
        {"flag kept", "\U0001F1E8\U0001F1F3", "\U0001F1E8\U0001F1F3"},
        {"combining accent kept", "e\u0301", "e\u0301"},
        {"emoji presentation kept", "\u2764\uFE0F", "\u2764\uFE0F"},
        {"plain Chinese kept", "\u5C0F\u767D\u732B", "\u5C0F\u767D\u732B"},
        {"ill-formed bytes", "a\xFF", "a" + FFFD},
    };
    for (const auto& c : cases) EXPECT_EQ(SanitizeName(c.typed), c.stored) << c.label;
}

}  // namespace
}  // namespace pomelu
