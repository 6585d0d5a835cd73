#pragma once
// Composite formatting for player texts: "{0}", "{1:D3}", "{0:F2}", "{0,5}", "{{" and "}}".
// Formats: D[n] (integers, zero-padded), F[n] fixed decimals (half away from zero), N[n] with "," groups,
// X[n]/x[n] hex (integers), G (same as none); texts, chars and bools ignore the format. Never throws: a placeholder that is malformed, out of range
// or has a format its value does not take is kept exactly as written.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pomelu {

// One argument of Format, captured by value (text arguments are viewed, not copied).
struct FormatArg {
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, Text };

    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T v) : kind(Kind::Signed), i(v), bits(sizeof(T) * 8) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) : kind(Kind::Unsigned), u(v), bits(sizeof(T) * 8) {}
    FormatArg(bool v) : kind(Kind::Bool), b(v) {}
    FormatArg(float v) : kind(Kind::Float), d(v) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(char ch) : kind(Kind::Char), c(ch) {}
    FormatArg(const char* s) : kind(Kind::Text), text(s ? std::string_view(s) : std::string_view()) {}
    FormatArg(std::string_view s) : kind(Kind::Text), text(s) {}
    FormatArg(const std::string& s) : kind(Kind::Text), text(s) {}

    Kind kind;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    bool b = false;
    char c = 0;
    std::string_view text;
    int bits = 64;  // width of the integer type, for hex of negative values
};

// Formats `fmt` with the given arguments (rules above).
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

// Format("pet_{0:D3}", 7) == "pet_007"; Format("{0:F2}", 1.005) == "1.00"; Format("{0}", 2.0) == "2".
template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(fmt, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

// The text plain "{0}" gives for one value: shortest round-trip numbers ("1.5", "2", "1E+20"), "True"/"False".
std::string ToDisplayString(const FormatArg& arg);

// Replaces every occurrence of `from` with `to` (left to right, non-overlapping); an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace pomelu
