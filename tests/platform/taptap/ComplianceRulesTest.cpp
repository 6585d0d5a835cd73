// The minors' play-time rules, on the shipped holiday calendar.
#include <gtest/gtest.h>

#include "platform/data/Json.h"
#include "platform/io/Files.h"
#include "platform/taptap/ComplianceRules.h"

namespace pomelu {
namespace {

ComplianceRules ShippedRules() {
    auto text = ReadAllText(std::string(POMELU_SOURCE_DIR) + "/resources/Data/TapTapComplianceRules.json");
    EXPECT_TRUE(text.ok) << text.error;
    ComplianceRules rules;
    std::string error;
    EXPECT_TRUE(ComplianceRules::FromJson(Json::parse(text.value), rules, error)) << error;
    return rules;
}

DateTime At(const char* stamp) { return *DateTime::ParseStamp(stamp); }

TEST(ComplianceRules, DecidesByAgeDayHourAndBudget) {
    const ComplianceRules rules = ShippedRules();
    using V = ComplianceVerdict;
    struct Case { const char* what; AgeGroup group; const char* now; double played; V expected; };
    const Case cases[] = {
        {"minor, Friday 19:59", AgeGroup::Minor, "2026-01-09 19:59:59", 0, V::PeriodRestricted},
        {"minor, Friday 20:00", AgeGroup::Minor, "2026-01-09 20:00:00", 0, V::Allowed},
        {"minor, Friday 20:59", AgeGroup::Minor, "2026-01-09 20:59:59", 0, V::Allowed},
        {"minor, Friday 21:00", AgeGroup::Minor, "2026-01-09 21:00:00", 0, V::PeriodRestricted},
        {"minor, Saturday 20:30", AgeGroup::Minor, "2026-01-10 20:30:00", 0, V::Allowed},
        {"minor, Sunday 20:30", AgeGroup::Minor, "2026-01-11 20:30:00", 0, V::Allowed},
        {"minor, Tuesday 20:30", AgeGroup::Minor, "2026-01-13 20:30:00", 0, V::PeriodRestricted},
        {"minor, National Day on a Thursday 20:30", AgeGroup::Minor, "2026-10-01 20:30:00", 0, V::Allowed},
        {"minor, an ordinary Thursday 20:30", AgeGroup::Minor, "2026-10-15 20:30:00", 0, V::PeriodRestricted},
        {"minor, holiday but 10:00", AgeGroup::Minor, "2026-10-01 10:00:00", 0, V::PeriodRestricted},
        {"minor, budget used up", AgeGroup::Minor, "2026-01-10 20:30:00", 3600, V::DurationLimited},
        {"minor, one second of budget left", AgeGroup::Minor, "2026-01-10 20:30:00", 3599, V::Allowed},
        {"adult, Tuesday 03:00", AgeGroup::Adult, "2026-01-13 03:00:00", 0, V::Allowed},
        {"adult, Friday 19:59", AgeGroup::Adult, "2026-01-09 19:59:00", 0, V::Allowed},
        {"adult, long play", AgeGroup::Adult, "2026-01-13 23:59:59", 100000, V::Allowed},
        {"below minimum age, allowed hour", AgeGroup::BelowMinimumAge, "2026-01-10 20:30:00", 0, V::AgeLimited},
        {"unknown age", AgeGroup::Unknown, "2026-01-10 20:30:00", 0, V::NeedsRealName},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.Evaluate(c.group, At(c.now), c.played), c.expected) << c.what;
}

TEST(ComplianceRules, WeekdaysAgesAndTheEndOfTheWindow) {
    const ComplianceRules rules = ShippedRules();
    EXPECT_EQ(IsoWeekday(At("2026-01-05 12:00:00")), 1);  // Monday
    EXPECT_EQ(IsoWeekday(At("2026-01-09 12:00:00")), 5);
    EXPECT_EQ(IsoWeekday(At("2026-01-11 12:00:00")), 7);
    EXPECT_EQ(IsoWeekday(At("2024-02-29 12:00:00")), 4);
    EXPECT_EQ(rules.GroupOf(-1), AgeGroup::Unknown);
    EXPECT_EQ(rules.GroupOf(7), AgeGroup::BelowMinimumAge);
    EXPECT_EQ(rules.GroupOf(8), AgeGroup::Minor);
    EXPECT_EQ(rules.GroupOf(17), AgeGroup::Minor);
    EXPECT_EQ(rules.GroupOf(18), AgeGroup::Adult);
    EXPECT_DOUBLE_EQ(rules.SecondsUntilWindowEnds(At("2026-01-10 20:30:00")), 1800);
    EXPECT_DOUBLE_EQ(rules.SecondsUntilWindowEnds(At("2026-01-13 20:30:00")), 0);
}

TEST(ComplianceRules, MalformedDataIsRefusedWithAReason) {
    struct Case { const char* json; const char* reason; };
    const Case cases[] = {
        {R"({"windowStart": "8pm"})", "windowStart"},
        {R"({"windowStart": "21:00", "windowEnd": "20:00"})", "windowEnd"},
        {R"({"playWeekdays": [0]})", "playWeekdays"},
        {R"({"holidays": ["2026-02-30"]})", "holidays"},
        {R"({"minorDailyMinutes": -5})", "minorDailyMinutes"},
        {R"([])", "JSON"},
    };
    for (const Case& c : cases) {
        ComplianceRules rules;
        std::string error;
        EXPECT_FALSE(ComplianceRules::FromJson(Json::parse(c.json), rules, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    ComplianceRules rules;
    std::string error;
    ASSERT_TRUE(ComplianceRules::FromJson(Json::parse(R"({"minorDailyMinutes": 90, "holidays": ["2026-03-03"]})"), rules, error));
    EXPECT_EQ(rules.minorDailySeconds, 90 * 60);
    EXPECT_TRUE(rules.IsHoliday(At("2026-03-03 09:00:00")));
    EXPECT_EQ(rules.windowStartMinute, 20 * 60);
}


TEST(ComplianceRules, TheNextWindowComesFromTheWeekdaysAndTheHolidayCalendar) {
    const ComplianceRules rules = ShippedRules();
    struct Case { const char* now; const char* next; const char* text; } cases[] = {
        {"2027-03-10 10:00:00", "2027-03-12 20:00:00", "3月12日（周五）20:00"},           // a Wednesday
        {"2027-03-12 19:00:00", "2027-03-12 20:00:00", "3月12日（周五）20:00"},           // later the same day
        {"2027-03-12 20:00:00", "2027-03-13 20:00:00", "3月13日（周六）20:00"},           // the hour has begun
        {"2027-03-12 21:00:00", "2027-03-13 20:00:00", "3月13日（周六）20:00"},
        {"2027-03-14 21:00:00", "2027-03-19 20:00:00", "3月19日（周五）20:00"},           // Sunday, a plain Monday
        {"2027-04-04 20:59:59", "2027-04-05 20:00:00", "4月5日（周一，节假日）20:00"},    // Sunday before a holiday
        {"2026-10-06 21:00:00", "2026-10-07 20:00:00", "10月7日（周三，节假日）20:00"},
    };
    for (const auto& c : cases) {
        auto next = rules.NextWindowStart(At(c.now));
        ASSERT_TRUE(next.has_value()) << c.now;
        EXPECT_EQ(next->ToStamp(), c.next) << c.now;
        EXPECT_EQ(rules.WindowStartText(*next), c.text) << c.now;
    }
    ComplianceRules never;
    never.playWeekdays.clear();
    EXPECT_FALSE(never.NextWindowStart(At("2027-03-10 10:00:00")).has_value());
}

}  // namespace
}  // namespace pomelu
