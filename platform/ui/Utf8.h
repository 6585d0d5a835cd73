#pragma once
// Code-point helpers for UTF-8 strings (invalid bytes count as one character each).
#include <string>
#include <string_view>
#include <vector>

namespace pomelu::utf8 {

// Byte length of the sequence starting with this byte (1 for invalid bytes).
inline size_t SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Byte offsets of each character's start, plus the end.
inline std::vector<size_t> Offsets(std::string_view s) {
    std::vector<size_t> out;
    size_t i = 0;
    while (i < s.size()) {
        out.push_back(i);
        i += SeqLen(static_cast<unsigned char>(s[i]));
        if (i > s.size()) i = s.size();
    }
    out.push_back(s.size());
    return out;
}

inline int Count(std::string_view s) { return static_cast<int>(Offsets(s).size()) - 1; }

// Characters [from, to) of s.
inline std::string Sub(std::string_view s, int from, int to) {
    auto off = Offsets(s);
    int n = static_cast<int>(off.size()) - 1;
    from = std::max(0, std::min(from, n));
    to = std::max(from, std::min(to, n));
    return std::string(s.substr(off[from], off[to] - off[from]));
}

// The code point at byte i (U+FFFD for invalid sequences).
inline char32_t Decode(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = SeqLen(c);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    if (i + n > s.size()) return 0xFFFD;
    char32_t cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) return 0xFFFD;
        cp = (cp << 6) | (cc & 0x3F);
    }
    return cp;
}

}  // namespace pomelu::utf8
