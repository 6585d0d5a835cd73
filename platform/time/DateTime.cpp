/*
 * Converts between calendar fields, text stamps and a single count of microseconds since
 * 0001-01-01. FromParts validates the fields and builds the count; ParseStamp checks the layout
 * and leaves the range checks to it. The getters and Format go the other way, splitting the count
 * into whole days, which CivilFromDays turns into a date, and a remainder for the time of day. No
 * time zone is applied anywhere.
 */
#include "platform/time/DateTime.h"


namespace pomelu {
namespace {

// The LL suffixes keep the product in 64 bits; 86,400,000,000 does not fit in 32.
constexpr int64_t MICROS_PER_DAY = 86400LL * 1000000LL;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1..12, as it indexes the table directly; FromParts checks the month before calling.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // Counts the leap days of completed years only; the current year's leap day enters through
    // DaysInMonth. 2024-03-01 gives 2023 * 365 + 505 - 20 + 5 = 738885, plus 31 + 29, which is
    // 738945.
    int64_t yy = y - 1;
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
    return days + (d - 1);
}
// Inverse of DaysFromCivil for days of 0 or more: peels off 400-year, 100-year, 4-year and
// single-year blocks, then months.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    // 400-year cycles hold 146097 days.
    int64_t cycles = days / 146097;
    int64_t rem = days % 146097;
    y = static_cast<int>(cycles * 400 + 1);
    // The last century of a cycle, and the last year of a 4-year block, is one day longer, so its
    // final day divides to 4 and is pulled back to 3. Day 146096 becomes 400-12-31 this way
    // instead of spilling into year 401.
    int64_t c = rem / 36524; if (c == 4) c = 3; rem -= c * 36524; y += static_cast<int>(c * 100);
    int64_t q = rem / 1461; rem -= q * 1461; y += static_cast<int>(q * 4);
    int64_t yr = rem / 365; if (yr == 4) yr = 3; rem -= yr * 365; y += static_cast<int>(yr);
    m = 1;
    while (rem >= DaysInMonth(y, m)) { rem -= DaysInMonth(y, m); ++m; }
    d = static_cast<int>(rem) + 1;
}
// Reads exactly n digits without a bounds check, so the caller must have checked the length. Signs
// and spaces are refused.
bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, double second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second >= 60) return std::nullopt;
    // A fraction of a second is kept down to the microsecond; anything finer is cut off.
    int64_t micros = DaysFromCivil(year, month, day) * MICROS_PER_DAY +
                     (static_cast<int64_t>(hour) * 3600 + minute * 60) * 1000000LL +
                     static_cast<int64_t>(second * 1e6);
    return FromMicros(micros);
}

DateTime DateTime::AddSeconds(double s) const {
    static const int64_t maxMicros = FromParts(9999, 12, 31, 23, 59, 59)->micros_;
    // Whole-second values survive the trip through double exactly: they are multiples of 64
    // microseconds and stay below 2^59.
    double target = static_cast<double>(micros_) + s * 1e6;
    if (!(target > 0)) return MinValue();  // also NaN
    // Compared as doubles before the cast, because converting an out-of-range double to an integer
    // is undefined.
    if (target >= static_cast<double>(maxMicros)) return FromMicros(maxMicros);
    return FromMicros(static_cast<int64_t>(target));
}

std::optional<DateTime> DateTime::ParseStamp(std::string_view s) {
    // yyyy-MM-dd HH:mm:ss  (19 characters, fixed positions)
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, se;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
        !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, se);
}

int DateTime::Year() const { int y, m, d; CivilFromDays(micros_ / MICROS_PER_DAY, y, m, d); return y; }
int DateTime::Month() const { int y, m, d; CivilFromDays(micros_ / MICROS_PER_DAY, y, m, d); return m; }
int DateTime::Day() const { int y, m, d; CivilFromDays(micros_ / MICROS_PER_DAY, y, m, d); return d; }
// Time of day comes from remainders: 13:05:09 is 47,109,000,000 microseconds into the day, which
// gives hour 13, then minute 5 and second 9.
int DateTime::Hour() const { return static_cast<int>((micros_ % MICROS_PER_DAY) / 3600000000LL); }
int DateTime::Minute() const { return static_cast<int>((micros_ % 3600000000LL) / 60000000LL); }
int DateTime::Second() const { return static_cast<int>((micros_ % 60000000LL) / 1000000LL); }

// Drops any fraction of a second, so parsing the stamp back gives the start of that second.
std::string DateTime::ToStamp() const { return Format("yyyy-MM-dd HH:mm:ss"); }

namespace {
// `value` in at least `width` characters, zero-padded after any sign (as printf's %0*d).
void AppendPadded(std::string& out, int value, int width) {
    char digits[12];
    int n = 0;
    // Negated as unsigned, since the smallest int has no positive counterpart.
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    // The sign uses up one place of the width: -5 in width 3 gives "-05".
    if (value < 0) {
        out += '-';
        --width;
    }
    for (int i = n; i < width; ++i) out += '0';
    while (n) out += digits[--n];
}
}  // namespace

// Stamps are written for every pet whenever the save is brought up to date: digits are written
// directly rather than through printf.
std::string DateTime::Format(std::string_view p) const {
    int y, mo, d;
    CivilFromDays(micros_ / MICROS_PER_DAY, y, mo, d);
    std::string out;
    out.reserve(p.size() + 4);
    for (size_t i = 0; i < p.size();) {
        // Tokens are case-sensitive, MM for month and mm for minute. A partial token such as a
        // single "M" matches nothing and is copied as it stands.
        auto take = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        if (take("yyyy")) { AppendPadded(out, y, 4); i += 4; }
        else if (take("MM")) { AppendPadded(out, mo, 2); i += 2; }
        else if (take("dd")) { AppendPadded(out, d, 2); i += 2; }
        else if (take("HH")) { AppendPadded(out, Hour(), 2); i += 2; }
        else if (take("mm")) { AppendPadded(out, Minute(), 2); i += 2; }
        else if (take("ss")) { AppendPadded(out, Second(), 2); i += 2; }
        else { out += p[i]; ++i; }
    }
    return out;
}

}  // namespace pomelu
