#pragma once
// The play-time rules the simulated account service applies to minors: play only inside a daily window
// (20:00-21:00) on Fridays, Saturdays, Sundays and public holidays, within a daily budget, and no play
// at all below a minimum age. The holiday calendar and the numbers are data (Data/TapTapComplianceRules).
#include <optional>
#include <set>
#include <string>

#include "platform/data/Json.h"
#include "platform/time/DateTime.h"

namespace pomelu {

enum class AgeGroup { Adult, Minor, BelowMinimumAge, Unknown };

enum class ComplianceVerdict {
    Allowed,           // may play now
    PeriodRestricted,  // not at this time of day / on this day
    DurationLimited,   // no play time left today
    AgeLimited,        // too young for this game
    NeedsRealName,     // age unknown: real-name verification first
};

struct ComplianceRules {
    static constexpr const char* RESOURCE_PATH = "Data/TapTapComplianceRules";

    int windowStartMinute = 20 * 60;   // minutes after midnight, inclusive
    int windowEndMinute = 21 * 60;     // exclusive
    std::set<int> playWeekdays{5, 6, 7};  // ISO weekdays: 1 Monday .. 7 Sunday
    std::set<std::string> holidays;       // "yyyy-MM-dd"
    int minorDailySeconds = 60 * 60;
    int minimumAge = 8;
    int adultAge = 18;

    // Reads the data; missing keys keep their defaults. False with `error` on a malformed value.
    static bool FromJson(const Json& json, ComplianceRules& out, std::string& error);

    AgeGroup GroupOf(int age) const;  // a negative age is unknown
    bool IsHoliday(DateTime when) const;
    bool IsPlayDay(DateTime when) const;
    // A play day and inside the window.
    bool InPlayWindow(DateTime when) const;
    ComplianceVerdict Evaluate(AgeGroup group, DateTime now, double playedTodaySeconds) const;
    // Seconds from `now` until the window closes (0 outside it).
    double SecondsUntilWindowEnds(DateTime now) const;
    // When the next window opens after `now` (today's when it is still to come), looked for up to a
    // year ahead; none when there is no play day in that year.
    std::optional<DateTime> NextWindowStart(DateTime now) const;
    // "3月12日（周五）20:00", "4月5日（周一，节假日）20:00"; the day's words for a player.
    std::string WindowStartText(DateTime start) const;
};

// ISO weekday of a date: 1 Monday .. 7 Sunday.
int IsoWeekday(DateTime when);
// "yyyy-MM-dd".
std::string DateKey(DateTime when);

}  // namespace pomelu
