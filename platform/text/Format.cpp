/*
 * Expands templates such as "{0,-5:F2}" against typed arguments and converts numbers to text by
 * its own rules. FormatArgs copies literal text and passes the inside of each placeholder to
 * Expand, which parses it, has FormatValue convert the argument and pads the result. A nullopt
 * from any of these steps travels back to FormatArgs, which then leaves the placeholder in the
 * output as written.
 */
#include "platform/text/Format.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "platform/text/Utf.h"

namespace pomelu {
namespace {

constexpr int MAX_PRECISION = 99;
constexpr int MAX_WIDTH = 1000;

std::string SpecialFloat(double v) {
    // NaN is tested first because it compares false with 0 and would otherwise come out as
    // "Infinity".
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Shortest round-trip text. Scientific ("1.5E+20", "1E-05") below 1e-4 and from 1e15 (1e7 for float).
std::string ShortestText(double v, bool isFloat) {
    if (!std::isfinite(v)) return SpecialFloat(v);
    // fmt's shortest round-trip text ("1.5", "1e+20", "0.0001", "1.5e-05"), read as digits and a
    // decimal exponent (not every standard library the game is built with has the floating to_chars).
    const std::string text = isFloat ? fmt::format("{}", static_cast<float>(v)) : fmt::format("{}", v);
    std::string_view sci(text);
    bool neg = !sci.empty() && sci[0] == '-';
    if (neg) sci.remove_prefix(1);
    const size_t e = sci.find('e');
    int exp = 0;
    if (e != std::string_view::npos) {
        std::string_view expText = sci.substr(e + 1);
        if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
        // from_chars accepts a minus but not a plus, hence the strip above. Without an exponent
        // part exp stays 0.
        std::from_chars(expText.data(), expText.data() + expText.size(), exp);
    }
    const std::string_view mantissa = sci.substr(0, e);
    const size_t point = mantissa.find('.');
    const int wholeDigits = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    std::string digits;
    for (char ch : mantissa)
        if (ch != '.') digits += ch;
    exp += wholeDigits - 1;  // the exponent of the first digit
    // Leading zeros move the exponent down: "0.0015" gives digits "00015" and exponent 0, then
    // "15" and -3. The loop stops before the last digit, so zero keeps one digit.
    size_t lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    exp -= static_cast<int>(lead);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") exp = 0;

    std::string out = neg ? "-" : "";
    const int limit = isFloat ? 7 : 15;
    // The bounds apply to the first digit's exponent: 0.0001 (-4) stays plain, while a double of
    // 1e15 becomes "1E+15".
    if (exp < -4 || exp >= limit) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exp < 0 ? "E-" : "E+";
        int a = exp < 0 ? -exp : exp;
        // The exponent has at least two digits: "E-05", but "E+100".
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exp < 0) {
        out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else {
        const size_t intLen = static_cast<size_t>(exp) + 1;
        // Puts back zeros stripped above: 1500 arrives as "15" with exponent 3, so intLen is 4 and
        // two zeros are added.
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return out;
}

// Adds one unit in the last place of a non-negative decimal text ("1.29" -> "1.30", "9.9" -> "10.0").
void IncrementDecimal(std::string& s) {
    // Walks from the right, turning each 9 into 0 and carrying on. Only a text made up entirely of
    // nines reaches the insert below.
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '.') continue;
        if (s[i] < '9') { ++s[i]; return; }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
}

// True when |v| * 10^decimals lies exactly halfway between two integers.
bool IsHalfwayAt(double a, int decimals) {
    // Zero would leave m at 0 and the loop below would never end. The value must also be finite,
    // which FixedText checks first.
    if (a == 0) return false;
    int e = 0;
    double f = std::frexp(a, &e);                      // a = f * 2^e, f in [0.5, 1)
    auto m = static_cast<uint64_t>(std::ldexp(f, 53));  // a = m * 2^(e - 53), exactly
    int tz = 0;
    while ((m & 1) == 0) { m >>= 1; ++tz; }
    // a * 10^d * 2 = m * 5^d * 2^(tz + e - 53 + 1 + d): an odd integer only when that power is zero.
    return tz + (e - 53) + 1 + decimals == 0;
}

// Fixed-point text of a double, rounded half away from zero on its exact value.
std::string FixedText(double v, int decimals) {
    if (!std::isfinite(v)) return SpecialFloat(v);
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    std::string s;
    if (IsHalfwayAt(a, decimals)) {
        // Ties are rounded here instead of by fmt: 0.125 at two decimals is written "0.125", cut
        // to "0.12" and raised to "0.13". With no decimals, 2.5 goes through "2." and "2" to "3".
        s = fmt::format("{:.{}f}", a, decimals + 1);  // exact: the expansion ends with this '5'
        s.pop_back();
        if (decimals == 0) s.pop_back();  // the '.'
        IncrementDecimal(s);
    } else {
        s = fmt::format("{:.{}f}", a, decimals);
    }
    // The sign comes from the value, not the rounded text, so -0.001 at two decimals gives
    // "-0.00".
    return neg ? "-" + s : s;
}

// Callers check IsInteger first, since any kind other than Signed is read from the unsigned field.
std::string Magnitude(const FormatArg& a, bool& neg) {
    if (a.kind == FormatArg::Kind::Signed) {
        neg = a.i < 0;
        // Negating in unsigned arithmetic also works for the lowest signed value, whose signed
        // negation would overflow.
        uint64_t m = neg ? 0 - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i);
        return std::to_string(m);
    }
    neg = false;
    return std::to_string(a.u);
}

bool IsInteger(const FormatArg& a) { return a.kind == FormatArg::Kind::Signed || a.kind == FormatArg::Kind::Unsigned; }

// "1234567.89" -> "1,234,567.89" (sign kept in front).
std::string Group(std::string s) {
    size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    // Inserting from right to left keeps the remaining positions valid. The bound counts from
    // after the sign, so "-123" gets no comma while "-1234" becomes "-1,234".
    for (size_t i = end; i > start + 3; i -= 3) s.insert(i - 3, 1, ',');
    return s;
}

// Number of decimals from a format's digits ("" -> fallback); nullopt when not a small number.
std::optional<int> Precision(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    // The limit is on characters, not on the value, so "F005" is refused although 5 is in range.
    if (digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n <= MAX_PRECISION ? std::optional<int>(n) : std::nullopt;
}

// The formatted value, or nullopt when the value does not take this format.
std::optional<std::string> FormatValue(const FormatArg& a, std::string_view format) {
    using K = FormatArg::Kind;
    if (a.kind == K::Text || a.kind == K::Bool || a.kind == K::Char) return ToDisplayString(a);  // format ignored
    if (format.empty()) return ToDisplayString(a);
    const char letter = format[0];
    const auto digits = format.substr(1);
    switch (letter) {
        case 'G': case 'g':
            // A precision after G is not supported, so "{0:G5}" stays in the text for a number.
            if (!digits.empty()) return std::nullopt;
            return ToDisplayString(a);
        case 'D': case 'd': {
            if (!IsInteger(a)) return std::nullopt;
            auto n = Precision(digits, 0);
            if (!n) return std::nullopt;
            bool neg = false;
            std::string m = Magnitude(a, neg);
            // Zeros are counted without the sign: -5 with D3 gives "-005".
            if (m.size() < static_cast<size_t>(*n)) m.insert(0, static_cast<size_t>(*n) - m.size(), '0');
            return neg ? "-" + m : m;
        }
        case 'F': case 'f': case 'N': case 'n': {
            auto n = Precision(digits, 2);
            if (!n) return std::nullopt;
            std::string s;
            // Integers skip the conversion to double, so large 64-bit values keep every digit. The
            // decimals are plain zeros: 5 with F2 gives "5.00".
            if (IsInteger(a)) {
                bool neg = false;
                s = Magnitude(a, neg);
                if (*n > 0) s += "." + std::string(static_cast<size_t>(*n), '0');
                if (neg) s.insert(0, 1, '-');
            } else {
                s = FixedText(a.d, *n);
            }
            // Infinity and NaN must not reach Group, which would put commas between their letters.
            if ((letter == 'N' || letter == 'n') && (IsInteger(a) || std::isfinite(a.d))) s = Group(std::move(s));
            return s;
        }
        case 'X': case 'x': {
            if (!IsInteger(a)) return std::nullopt;
            auto n = Precision(digits, 0);
            if (!n) return std::nullopt;
            uint64_t v = a.u;
            if (a.kind == K::Signed) {
                v = static_cast<uint64_t>(a.i);
                // Drops the sign extension above the argument's own width, so an 8-bit -1 prints
                // "FF". At 64 bits the shift would be undefined, and there is nothing to drop.
                if (a.bits < 64) v &= (uint64_t{1} << a.bits) - 1;
            }
            std::string s = letter == 'X' ? fmt::format("{:X}", v) : fmt::format("{:x}", v);
            if (s.size() < static_cast<size_t>(*n)) s.insert(0, static_cast<size_t>(*n) - s.size(), '0');
            return s;
        }
        default:
            return std::nullopt;
    }
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Expands the inside of one "{...}" ("0", "1:D3", "0,-5:F2"); nullopt when it is not a usable placeholder.
std::optional<std::string> Expand(std::string_view inside, std::span<const FormatArg> args) {
    size_t p = 0;
    size_t index = 0;
    if (p >= inside.size() || !IsDigit(inside[p])) return std::nullopt;
    while (p < inside.size() && IsDigit(inside[p])) {
        if (p >= 6) return std::nullopt;  // no call has a million arguments
        index = index * 10 + static_cast<size_t>(inside[p] - '0');
        ++p;
    }
    auto skipSpaces = [&] { while (p < inside.size() && inside[p] == ' ') ++p; };
    skipSpaces();
    int width = 0;
    bool left = false;
    if (p < inside.size() && inside[p] == ',') {
        ++p;
        skipSpaces();
        if (p < inside.size() && inside[p] == '-') { left = true; ++p; }
        if (p >= inside.size() || !IsDigit(inside[p])) return std::nullopt;
        while (p < inside.size() && IsDigit(inside[p])) {
            width = width * 10 + (inside[p] - '0');
            // Checking after each digit keeps width from overflowing; 1000 is accepted and 1001 is
            // not.
            if (width > MAX_WIDTH) return std::nullopt;
            ++p;
        }
        skipSpaces();
    }
    std::string_view format;
    if (p < inside.size()) {
        if (inside[p] != ':') return std::nullopt;
        // Everything after the colon belongs to the format, spaces included. An empty format, as
        // in "{0:}", gives the plain display text.
        format = inside.substr(p + 1);
    }
    if (index >= args.size()) return std::nullopt;
    auto value = FormatValue(args[index], format);
    if (!value) return std::nullopt;
    // Width is a minimum measured by Utf8Length, not by bytes, and longer values are not cut.
    // "{0,5:F1}" with 2.5 gives two spaces and "2.5".
    const size_t len = Utf8Length(*value);
    if (len < static_cast<size_t>(width)) {
        std::string pad(static_cast<size_t>(width) - len, ' ');
        *value = left ? *value + pad : pad + *value;
    }
    return value;
}

}  // namespace

std::string ToDisplayString(const FormatArg& a) {
    using K = FormatArg::Kind;
    switch (a.kind) {
        case K::Signed: return std::to_string(a.i);
        case K::Unsigned: return std::to_string(a.u);
        // The flag makes ShortestText narrow the value back to float, so 0.1f prints as "0.1"
        // without the extra digits of its double form.
        case K::Float: return ShortestText(a.d, true);
        case K::Double: return ShortestText(a.d, false);
        case K::Bool: return a.b ? "True" : "False";
        case K::Char: return std::string(1, a.c);
        case K::Text: return std::string(a.text);
    }
    return {};
}

// Appended values are not scanned again, so braces inside an argument come out unchanged.
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    size_t i = 0;
    while (i < fmt.size()) {
        const char ch = fmt[i];
        if (ch == '}') {
            out += '}';  // "}}" is one brace; a lone one stays as written
            i += (i + 1 < fmt.size() && fmt[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t end = fmt.find_first_of("{}", i + 1);
        if (end == std::string_view::npos || fmt[end] == '{') {
            // No closing brace before the next opening one: keep the text up to it.
            const size_t stop = end == std::string_view::npos ? fmt.size() : end;
            out.append(fmt.substr(i, stop - i));
            // Resuming at the inner brace lets it open its own placeholder: "{a {0}" keeps "{a "
            // and expands "{0}". The search began at i + 1, so this always moves forward.
            i = stop;
            continue;
        }
        if (auto value = Expand(fmt.substr(i + 1, end - i - 1), args)) {
            out += *value;
        } else {
            out.append(fmt.substr(i, end - i + 1));
        }
        i = end + 1;
    }
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text would match at every position without advancing, so the loop would
    // never end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // Continues after the match in the source, so replacements are not searched and matches do
        // not overlap: "aaa" with "aa" to "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace pomelu
