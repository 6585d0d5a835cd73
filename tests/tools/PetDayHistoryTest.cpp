// A pet's day: the ring of minute samples in settings.json (bounded to 24 hours, in time order, kept
// across a restart beside the other settings) and the chart's half-hour columns with the away times.
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/PlayerSettings.h"
#include "platform/io/Files.h"
#include "tests/support/TestWorld.h"
#include "tools/PetDayHistory.h"

namespace pomelu {
namespace {

using test::TestWorld;

DateTime At(int day, int h, int m) { return *DateTime::FromParts(2027, 3, day, h, m, 0); }

TEST(PetDayHistory, TheRingKeepsAtMostTheLastDayOfMinutes) {
    PetDayHistory h;
    DateTime t = At(10, 0, 0);
    for (int i = 0; i < 26 * 60; ++i) h.Sample("pet_001", t.AddSeconds(60.0 * i), 50, 60);
    const auto& ring = h.Samples("pet_001");
    const DateTime last = t.AddSeconds(60.0 * (26 * 60 - 1));
    ASSERT_EQ(ring.size(), static_cast<size_t>(PetDayHistory::WINDOW_MINUTES));
    EXPECT_EQ(ring.back().minute, MinuteOf(last));
    EXPECT_EQ(ring.front().minute, MinuteOf(last) - PetDayHistory::WINDOW_MINUTES + 1);
    // A second sample in the same minute replaces the first.
    h.Sample("pet_001", last.AddSeconds(20), 10, 20);
    EXPECT_EQ(ring.size(), static_cast<size_t>(PetDayHistory::WINDOW_MINUTES));
    EXPECT_EQ(ring.back().energy, 10);
    // A clock set back drops what lies after it; a pet quiet for a day is dropped by another's sample.
    h.Sample("pet_002", last.AddSeconds(-3600), 70, 70);
    EXPECT_EQ(h.Samples("pet_001").back().minute, MinuteOf(last.AddSeconds(-3600)));
    h.Sample("pet_002", last.AddSeconds(86400), 70, 70);
    EXPECT_TRUE(h.Samples("pet_001").empty());
    EXPECT_EQ(h.Samples("pet_002").size(), 1u);
}

TEST(PetDayHistory, SurvivesARestartBesideTheOtherSettingsAndSkipsDamagedEntries) {
    TestWorld w;
    std::ofstream(w.dataDir() / "settings.json") << R"({"pace": "relaxed", "laterChoice": {"x": 1},
        "petDays": {"pet_009": "5:1:1 bad 4:2:2 6:300:0 7:1 8:-1:3", "pet_010": [1, 2]}})";
    PlayerSettings::Get().Reload();
    PetDayHistory& h = PetDayHistory::Get();
    h.Load();
    const auto& old = h.Samples("pet_009");
    ASSERT_EQ(old.size(), 2u);  // "bad", the one out of order, the short and the negative one skipped
    EXPECT_TRUE(h.Samples("pet_010").empty());
    EXPECT_EQ(old[1].energy, 100);
    EXPECT_EQ(old[1].satiety, 0);
    // A full day of four pets stays small.
    PetDayHistory full;
    for (int pet = 0; pet < 4; ++pet)
        for (int i = 0; i < 24 * 60; ++i)
            full.Sample("pet_00" + std::to_string(pet), At(10, 0, 0).AddSeconds(60.0 * i), 100, 100);
    EXPECT_LT(DumpPretty(full.ToJson()).size(), 120u * 1024);
    h.Sample("pet_001", At(10, 12, 0), 80, 60);
    ASSERT_TRUE(h.Save());
    PetDayHistory again;
    PlayerSettings::Get().Reload();
    again.Load();
    ASSERT_EQ(again.Samples("pet_001").size(), 1u);
    EXPECT_EQ(again.Samples("pet_001")[0].satiety, 60);
    Json file = Json::parse(ReadAllText((w.dataDir() / "settings.json").string()).value);
    EXPECT_EQ(file["pace"], "relaxed");
    EXPECT_EQ(file["laterChoice"]["x"], 1);
}

TEST(PetDayChartColumns, AveragesEachHalfHourAndShadesTheOnesWithoutSamples) {
    PetDayHistory h;
    const DateTime now = At(10, 12, 0);
    // 11:00-11:29 played (energy 40, then 60), 11:30-11:59 away, 12:00 played again.
    for (int m = 0; m < 30; ++m) h.Sample("p", At(10, 11, m), m < 15 ? 40 : 60, 50);
    h.Sample("p", now, 90, 10);
    auto cols = DayChartColumns(h.Samples("p"), now, 48);
    ASSERT_EQ(cols.size(), 48u);
    // The last column ends with the current minute; 11:00-11:30 is the third from the end.
    EXPECT_FALSE(cols[47].away);
    EXPECT_EQ(cols[47].energy, 90);
    EXPECT_TRUE(cols[46].away);
    EXPECT_FALSE(cols[45].away);
    EXPECT_EQ(cols[45].energy, 50);
    EXPECT_EQ(cols[45].satiety, 50);
    int away = 0;
    for (const auto& c : cols) away += c.away;
    EXPECT_EQ(away, 46);
}

}  // namespace
}  // namespace pomelu
