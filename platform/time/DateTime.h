#pragma once
// Local wall-clock date-time with one-second text stamps "yyyy-MM-dd HH:mm:ss".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pomelu {

class DateTime {
public:
    // The minimum value (0001-01-01 00:00:00) means "unset" wherever a stamp may be absent.
    constexpr DateTime() = default;
    static constexpr DateTime MinValue() { return DateTime(); }
    // Returns nullopt for an impossible date or time (2023-02-30, 24:00:00, year 0).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             double second = 0);
    static DateTime FromMicros(int64_t microsSinceEpoch) { DateTime d; d.micros_ = microsSinceEpoch; return d; }

    // Exactly "yyyy-MM-dd HH:mm:ss" with ASCII digits; anything else (other layout, extra text,
    // impossible date) is nullopt.
    static std::optional<DateTime> ParseStamp(std::string_view text);
    std::string ToStamp() const;                 // "yyyy-MM-dd HH:mm:ss"
    std::string Format(std::string_view pattern) const;  // yyyy MM dd HH mm ss, other chars copied

    int Year() const; int Month() const; int Day() const;
    int Hour() const; int Minute() const; int Second() const;
    int64_t Micros() const { return micros_; }   // since 0001-01-01 00:00:00
    bool IsMin() const { return micros_ == 0; }

    // Clamped to 0001-01-01 00:00:00 .. 9999-12-31 23:59:59, so every result still formats as a stamp.
    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from `from` to `to` (negative when `to` is earlier).
    static double SecondsBetween(DateTime from, DateTime to) { return (to.micros_ - from.micros_) / 1e6; }

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t micros_ = 0;
};

}  // namespace pomelu
