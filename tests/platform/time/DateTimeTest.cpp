/*
 * Checks a calendar date and time that is held as a count of microseconds and has no time zone.
 * Values are built by At or read from stamps, then compared through their fields, stamps or
 * differences in seconds. Parsing and FromParts return an optional that is empty for an impossible
 * date, while arithmetic has no such failure result and stays within years 1 to 9999. None of the
 * tests reads the system clock, so the results do not depend on when they run.
 */
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

namespace pomelu {
namespace {

// Bad parts record a failure but still return the default value, so a table under construction
// never dereferences an empty optional. ASSERT_TRUE cannot be used here because it needs a
// function returning void.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
    auto t = DateTime::FromParts(y, mo, d, h, mi, s);
    EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
    return t.value_or(DateTime());
}

TEST(DateTime, ParsesExactStampsAndReadsTheFieldsBack) {
    struct Case {
        const char* stamp;
        int y, mo, d, h, mi, s;
    };
    const Case cases[] = {
        {"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59},  // leap year
        {"2000-02-29 00:00:00", 2000, 2, 29, 0, 0, 0},     // divisible by 400
        {"2023-12-31 12:30:05", 2023, 12, 31, 12, 30, 5},
        {"2026-01-01 00:00:00", 2026, 1, 1, 0, 0, 0},
        {"0001-01-01 00:00:01", 1, 1, 1, 0, 0, 1},
        {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59},
        {"1970-01-01 08:00:00", 1970, 1, 1, 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        auto t = DateTime::ParseStamp(c.stamp);
        // Stops the test here, since the lines below dereference t.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->Year(), c.y);
        EXPECT_EQ(t->Month(), c.mo);
        EXPECT_EQ(t->Day(), c.d);
        EXPECT_EQ(t->Hour(), c.h);
        EXPECT_EQ(t->Minute(), c.mi);
        EXPECT_EQ(t->Second(), c.s);
        EXPECT_EQ(t->ToStamp(), c.stamp);
        // Ties the two ways of building a value together: the parser and FromParts must reach the
        // same instant, not just print alike.
        EXPECT_EQ(*t, At(c.y, c.mo, c.d, c.h, c.mi, c.s));
    }
}

// Anything but exactly "yyyy-MM-dd HH:mm:ss" with ASCII digits and a real date is absent.
TEST(DateTime, RejectsEverythingElse) {
    // Many of these are exactly 19 characters long, so checking the length alone would let them
    // in. A lenient number reader would also accept the sign in "+023" or the space in "12: 0".
    // 1900 is no leap year, being divisible by 100 but not by 400. The last string gives its
    // length explicitly so that the null byte stays in it as the final character.
    const std::string rejected[] = {
        // impossible dates and times
        "2023-02-29 12:00:00", "1900-02-29 12:00:00", "2023-02-30 12:00:00", "2023-04-31 12:00:00",
        "2023-13-01 12:00:00", "2023-00-10 12:00:00", "2023-01-00 12:00:00", "0000-01-01 00:00:00",
        "2023-01-01 24:00:00", "2023-01-01 23:60:00", "2023-01-01 23:59:60",
        // other layouts
        "2023/01/01 12:00:00", "2023-01-01T12:00:00", "2023-1-1 12:00:00", "2023-01-01 12:00",
        "2023-01-01", "01/02/2023 12:00:00", "2023-01-01 12:00:00.5", "2023-01-01 12:00:00Z",
        "2023-01-01 12:00:00+08:00", "20230101 120000",
        // whitespace
        "", " ", " 2023-01-01 12:00:00", "2023-01-01 12:00:00 ", "2023-01-01\t12:00:00",
        "2023-01-01  12:00:00", "2023-01-01 12:00:00\n", "2023-01-01 12: 0:00",
        // signs, letters and non-ASCII digits
        "+023-01-01 12:00:00", "-023-01-01 12:00:00", "2023-01-01 12:00:0x", "２０２３-01-01 12:00:00",
        "٢٠٢٣-01-01 12:00:00", "2023-01-01 12:00:0\xD9\xA0", std::string("2023-01-01 12:00:0\0", 19),
    };
    for (const auto& text : rejected) EXPECT_FALSE(DateTime::ParseStamp(text).has_value()) << "'" << text << "'";
}

// Out-of-range parts are refused, not carried over: minute 60 does not become the next hour.
// Seconds may have a fraction but must be at least 0 and below 60.
TEST(DateTime, FromPartsRejectsImpossibleValues) {
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, -1));
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 0, 60));
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 0, 0, 60.0));
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 0, 0, -0.5));
    EXPECT_TRUE(DateTime::FromParts(2023, 1, 1, 0, 0, 59.999));
}

TEST(DateTime, EveryDayOfACenturyRoundTrips) {
    DateTime day = At(1999, 12, 31, 7, 8, 9);
    // Matches the starting day, so the first pass satisfies neither day rule and is let through by
    // i == 0. After that, a return to day 1 is accepted from day 28 on, the length of the shortest
    // month.
    int lastDay = 31;
    // 37332 steps, a little over 102 years, so the walk passes both 2000, a leap year, and 2100,
    // which is not. It ends in March 2102, which the year check after the loop confirms.
    for (int i = 0; i < 366 * 102; ++i) {
        const std::string stamp = day.ToStamp();
        auto back = DateTime::ParseStamp(stamp);
        ASSERT_TRUE(back.has_value()) << stamp;
        ASSERT_EQ(*back, day) << stamp;
        // Calendar days advance one at a time: the next day is 1 or the previous + 1.
        ASSERT_TRUE(day.Day() == lastDay + 1 || (day.Day() == 1 && lastDay >= 28) || i == 0) << stamp;
        lastDay = day.Day();
        day = day.AddDays(1);
    }
    EXPECT_EQ(day.Year(), 2102);
}

// A default-constructed value and the parsed stamp of the very first second are equal, so that
// instant cannot be told apart from an unset value.
TEST(DateTime, MinValueMeansUnset) {
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_TRUE(DateTime::MinValue().IsMin());
    EXPECT_EQ(DateTime::MinValue().ToStamp(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::ParseStamp("0001-01-01 00:00:00"), DateTime::MinValue());
    EXPECT_FALSE(At(2024, 1, 1).IsMin());
    // Same count as .NET ticks / 10 at the Unix epoch.
    EXPECT_EQ(At(1970, 1, 1).Micros(), 62135596800LL * 1000000LL);
}

TEST(DateTime, AddingCrossesDayMonthAndYearBoundaries) {
    struct Case {
        DateTime actual;
        const char* expected;
    };
    // Each row steps over a boundary or uses a fraction. 3600 * 36 + 61 seconds from noon on
    // January 1 is 36 hours, reaching midnight on January 3, plus 61 seconds: 00:01:01. Taking
    // half a second from March 1 lands on 23:59:59.5, and the stamp drops the half.
    const Case cases[] = {
        {At(2024, 2, 28, 23, 59, 59).AddSeconds(1), "2024-02-29 00:00:00"},
        {At(2023, 2, 28, 23, 59, 59).AddSeconds(1), "2023-03-01 00:00:00"},
        {At(2100, 2, 28).AddDays(1), "2100-03-01 00:00:00"},
        {At(2000, 2, 28).AddDays(1), "2000-02-29 00:00:00"},
        {At(2024, 12, 31, 23, 59, 59).AddSeconds(1), "2025-01-01 00:00:00"},
        {At(2024, 3, 1).AddSeconds(-0.5), "2024-02-29 23:59:59"},  // seconds are truncated in stamps
        {At(2024, 1, 1).AddDays(-1), "2023-12-31 00:00:00"},
        {At(2024, 1, 1, 12).AddSeconds(3600 * 36 + 61), "2024-01-03 00:01:01"},
        {At(2024, 5, 5).AddDays(0.5), "2024-05-05 12:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual.ToStamp(), c.expected);
}

TEST(DateTime, SecondsBetween) {
    struct Case {
        DateTime from, to;
        double seconds;
    };
    // Every day counts as 86400 seconds, with no daylight saving shifts. February 28 to March 1 is
    // therefore two days in 2024 but one in 2023.
    const Case cases[] = {
        {At(2024, 1, 1, 12), At(2024, 1, 1, 12, 0, 30), 30},
        {At(2024, 1, 1, 12, 0, 30), At(2024, 1, 1, 12), -30},  // earlier `to` is negative
        {At(2024, 2, 28, 12), At(2024, 3, 1, 12), 2 * 86400.0},
        {At(2023, 2, 28, 12), At(2023, 3, 1, 12), 86400.0},
        {At(2023, 1, 1), At(2024, 1, 1), 365 * 86400.0},
        {At(2024, 1, 1), At(2025, 1, 1), 366 * 86400.0},
        {At(2024, 1, 1, 0, 0, 0.25), At(2024, 1, 1, 0, 0, 1.75), 1.5},
        {At(2024, 6, 1), At(2024, 6, 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(c.from, c.to), c.seconds) << c.from.ToStamp() << " -> " << c.to.ToStamp();
    // Order looks at the fraction as well: these two values print the same stamp but are not
    // equal.
    EXPECT_LT(At(2024, 1, 1), At(2024, 1, 1, 0, 0, 0.001));
    EXPECT_GT(At(2025, 1, 1), At(2024, 12, 31, 23, 59, 59));
}

TEST(DateTime, FormatPatterns) {
    // Each part has a single digit, so missing zero padding would show at once. Month 3 and minute
    // 9 differ, which catches a mix-up of MM and mm.
    const DateTime t = At(5, 3, 7, 8, 9, 5);
    EXPECT_EQ(t.ToStamp(), "0005-03-07 08:09:05");
    EXPECT_EQ(t.Format("yyyy/MM/dd HH:mm"), "0005/03/07 08:09");
    // Text that is not a field passes through unchanged, multi-byte characters included.
    EXPECT_EQ(t.Format("HH时mm分ss秒"), "08时09分05秒");
    EXPECT_EQ(t.Format("dd.MM.yyyy"), "07.03.0005");
    EXPECT_EQ(t.Format(""), "");
}

}  // namespace
}  // namespace pomelu

TEST(DateTimeRange, ArithmeticStaysInsideTheStampRange) {
    using pomelu::DateTime;
    // Subtracting below the minimum stays at the minimum, so the result also counts as unset.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1).ToStamp(), "0001-01-01 00:00:00");
    DateTime last = *DateTime::FromParts(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(last.AddSeconds(3600).ToStamp(), "9999-12-31 23:59:59");
    // A year of 10000 would print five digits, which ParseStamp refuses. Stopping at the last
    // second of 9999 keeps each computed value readable again after it is written as a stamp.
    EXPECT_TRUE(DateTime::ParseStamp(last.AddDays(10).ToStamp()).has_value());
}
