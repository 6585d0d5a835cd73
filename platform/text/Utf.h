#pragma once
// UTF-8 / UTF-16 helpers. Ill-formed input never fails: each maximal ill-formed subsequence reads as
// one U+FFFD (the Unicode recommended practice), so lengths, substrings and conversions all agree.
#include <cstddef>
#include <string>
#include <string_view>

namespace pomelu {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point at byte `pos` and moves `pos` past it; U+FFFD (valid=false) for ill-formed bytes.
// At or past the end returns U+FFFD with valid=false and leaves `pos` at the end.
char32_t DecodeNext(std::string_view text, size_t& pos, bool* valid = nullptr);
// Appends the UTF-8 bytes of a code point; surrogates and values past U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view text);
std::string SanitizeUtf8(std::string_view text);  // ill-formed bytes -> U+FFFD, the rest unchanged

std::u16string Utf8ToUtf16(std::string_view text);     // surrogate pairs above U+FFFF
std::string Utf16ToUtf8(std::u16string_view text);     // unpaired surrogates -> U+FFFD

size_t Utf8Length(std::string_view text);  // code points
// Up to `count` code points starting at code point `start` (bytes copied as they are).
std::string Utf8Substr(std::string_view text, size_t start, size_t count = std::string_view::npos);

// Terminal-style cell width of one code point: 0 for controls and combining marks, 2 for East Asian
// wide/fullwidth, else 1.
int CodePointWidth(char32_t codePoint);

// Grapheme clusters (what a player sees as one character): a base with its combining marks, a Hangul
// syllable in jamo, an emoji with its modifiers and variation selector, emoji joined by ZWJ, a pair of
// regional indicators (a flag). Returns the byte offset where the cluster starting at `pos` ends.
size_t NextGraphemeEnd(std::string_view text, size_t pos);
// Byte offset where the cluster ending at (or containing the byte before) `pos` starts.
size_t PreviousGraphemeStart(std::string_view text, size_t pos);
size_t GraphemeCount(std::string_view text);
// Cells one cluster takes: an emoji sequence (ZWJ family, flag, keycap, emoji + U+FE0F) is one wide
// glyph (2); a combining mark adds nothing; otherwise the widest code point of the cluster.
int GraphemeWidth(std::string_view cluster);
// Sum of GraphemeWidth over the clusters of `text`.
int DisplayWidth(std::string_view text);

// Text a player typed for a name or a short description, made safe to store and show: ill-formed bytes
// become U+FFFD; C0 and C1 controls (NEL included), DEL and the bidi controls (U+200E/U+200F,
// U+202A..U+202E, U+2066..U+2069) are removed. ZWJ and variation selectors stay (emoji need them).
std::string SanitizeName(std::string_view text);
bool IsStrippedFromNames(char32_t codePoint);

}  // namespace pomelu
