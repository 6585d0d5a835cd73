/*
 * Decides whether a player may play now, from an age group, the clock and the time already played
 * today. FromJson reads the rules: a daily window, the weekdays and holidays it applies to, a
 * daily allowance and two age limits. GroupOf turns an age into the group that Evaluate takes, and
 * only minors are then held to the window and the allowance. The window queries share one test of
 * the play day, so the verdict, the time left and the next start agree. Times are taken as passed
 * in; no clock is read here.
 */
#include "platform/taptap/ComplianceRules.h"

#include <cstdint>

namespace pomelu {

namespace {
constexpr int64_t MICROS_PER_DAY = 86'400'000'000LL;

// "20:00" -> 1200; -1 when malformed.
int ParseClock(const std::string& text) {
    // Both hour digits are required: "9:00" is refused, "09:00" gives 540.
    if (text.size() != 5 || text[2] != ':') return -1;
    for (int i : {0, 1, 3, 4})
        if (text[i] < '0' || text[i] > '9') return -1;
    int h = (text[0] - '0') * 10 + (text[1] - '0');
    int m = (text[3] - '0') * 10 + (text[4] - '0');
    // "24:00" is let through as 1440 so that a window can run to the end of the day; "24:01" is
    // not.
    if (h > 24 || m > 59 || (h == 24 && m != 0)) return -1;
    return h * 60 + m;
}
}  // namespace

// Monday is 1 and Sunday 7, the numbering playWeekdays uses. Day 8 gives 8 % 7 + 1 = 2, a Tuesday.
int IsoWeekday(DateTime when) {
    // Day 0 (0001-01-01) of the proleptic Gregorian calendar is a Monday.
    return static_cast<int>((when.Micros() / MICROS_PER_DAY) % 7) + 1;
}

// The same text form as the entries of `holidays`, so a holiday is found by comparing strings.
std::string DateKey(DateTime when) { return when.Format("yyyy-MM-dd"); }

// All or nothing: values gather in a fresh `r`, and `out` is written only once everything has
// passed, so a failed load leaves the old rules standing. A missing key keeps its default, and an
// unknown key is ignored.
bool ComplianceRules::FromJson(const Json& json, ComplianceRules& out, std::string& error) {
    if (!json.is_object()) {
        error = "规则不是JSON对象";
        return false;
    }
    ComplianceRules r;
    for (auto [key, target] : {std::pair{"windowStart", &r.windowStartMinute}, std::pair{"windowEnd", &r.windowEndMinute}}) {
        if (!json.contains(key)) continue;
        const Json& v = json[key];
        int minute = v.is_string() ? ParseClock(v.get<std::string>()) : -1;
        if (minute < 0) {
            error = std::string(key) + " 应为 \"HH:mm\"";
            return false;
        }
        *target = minute;
    }
    // Checked after both ends are read, so a file giving only one is measured against the other's
    // default. A window across midnight can't be expressed: 22:00 to 02:00 is 1320 to 120 and is
    // refused.
    if (r.windowEndMinute <= r.windowStartMinute) {
        error = "windowEnd 应晚于 windowStart";
        return false;
    }
    if (json.contains("playWeekdays")) {
        const Json& days = json["playWeekdays"];
        if (!days.is_array()) {
            error = "playWeekdays 应为数组";
            return false;
        }
        // The list replaces the default days instead of adding to them; an empty array leaves only
        // holidays as play days.
        r.playWeekdays.clear();
        for (const Json& d : days) {
            // The type is tested first because get<int> throws on a string.
            if (!d.is_number_integer() || d.get<int>() < 1 || d.get<int>() > 7) {
                error = "playWeekdays 的值应为 1-7";
                return false;
            }
            r.playWeekdays.insert(d.get<int>());
        }
    }
    if (json.contains("holidays")) {
        const Json& list = json["holidays"];
        if (!list.is_array()) {
            error = "holidays 应为数组";
            return false;
        }
        for (const Json& d : list) {
            // A time is added because the date is checked by parsing it as a full stamp; the bare
            // date is what gets stored.
            if (!d.is_string() || !DateTime::ParseStamp(d.get<std::string>() + " 00:00:00")) {
                error = "holidays 的值应为 \"yyyy-MM-dd\": " + d.dump();
                return false;
            }
            r.holidays.insert(d.get<std::string>());
        }
    }
    // minorDailySeconds holds minutes from here until the multiplication below.
    for (auto [key, target] : {std::pair{"minorDailyMinutes", &r.minorDailySeconds}, std::pair{"minimumAge", &r.minimumAge},
                               std::pair{"adultAge", &r.adultAge}}) {
        if (!json.contains(key)) continue;
        const Json& v = json[key];
        if (!v.is_number_integer() || v.get<int>() < 0) {
            error = std::string(key) + " 应为非负整数";
            return false;
        }
        *target = v.get<int>();
    }
    // Only a value from the file is in minutes; the default is already in seconds and must not be
    // scaled. 90 becomes 5400.
    if (json.contains("minorDailyMinutes")) r.minorDailySeconds *= 60;
    out = std::move(r);
    return true;
}

// A negative age means not known. An age equal to adultAge is already adult, and one equal to
// minimumAge is a minor.
AgeGroup ComplianceRules::GroupOf(int age) const {
    if (age < 0) return AgeGroup::Unknown;
    if (age >= adultAge) return AgeGroup::Adult;
    if (age < minimumAge) return AgeGroup::BelowMinimumAge;
    return AgeGroup::Minor;
}

bool ComplianceRules::IsHoliday(DateTime when) const { return holidays.count(DateKey(when)) != 0; }

// A holiday can add a play day but not take one away.
bool ComplianceRules::IsPlayDay(DateTime when) const {
    return playWeekdays.count(IsoWeekday(when)) != 0 || IsHoliday(when);
}

// The end is exclusive: with 20:00 to 21:00, minutes 1200 to 1259 are inside and 1260 is out.
bool ComplianceRules::InPlayWindow(DateTime when) const {
    if (!IsPlayDay(when)) return false;
    int minute = when.Hour() * 60 + when.Minute();
    return minute >= windowStartMinute && minute < windowEndMinute;
}

// With an end of 21:00, 20:59:30 gives 75600 - 75570 = 30. Outside the window the result is 0.
double ComplianceRules::SecondsUntilWindowEnds(DateTime now) const {
    if (!InPlayWindow(now)) return 0;
    double secondsOfDay = now.Hour() * 3600.0 + now.Minute() * 60.0 + now.Second();
    return windowEndMinute * 60.0 - secondsOfDay;
}

// Strictly later than `now`: during or after today's window the search moves on to a later day. It
// looks up to 366 days ahead and gives nullopt when no play day turns up, as with no weekdays and
// no coming holidays.
std::optional<DateTime> ComplianceRules::NextWindowStart(DateTime now) const {
    auto midnight = DateTime::FromParts(now.Year(), now.Month(), now.Day());
    if (!midnight) return std::nullopt;
    for (int day = 0; day <= 366; ++day) {
        const DateTime start = midnight->AddDays(day).AddSeconds(windowStartMinute * 60.0);
        if (now < start && IsPlayDay(start)) return start;
    }
    return std::nullopt;
}

std::string ComplianceRules::WindowStartText(DateTime start) const {
    static const char* const kWeekdays[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    std::string day = kWeekdays[IsoWeekday(start) - 1];
    if (IsHoliday(start)) day += "，节假日";
    return std::to_string(start.Month()) + "月" + std::to_string(start.Day()) + "日（" + day + "）" +
           start.Format("HH:mm");
}

// The window is tested before the allowance, so a minor who is outside it and has also used up the
// time gets PeriodRestricted. Reaching the allowance exactly already counts as used up.
ComplianceVerdict ComplianceRules::Evaluate(AgeGroup group, DateTime now, double playedTodaySeconds) const {
    switch (group) {
        case AgeGroup::Adult: return ComplianceVerdict::Allowed;
        case AgeGroup::Unknown: return ComplianceVerdict::NeedsRealName;
        case AgeGroup::BelowMinimumAge: return ComplianceVerdict::AgeLimited;
        case AgeGroup::Minor: break;
    }
    if (!InPlayWindow(now)) return ComplianceVerdict::PeriodRestricted;
    if (playedTodaySeconds >= minorDailySeconds) return ComplianceVerdict::DurationLimited;
    return ComplianceVerdict::Allowed;
}

}  // namespace pomelu
