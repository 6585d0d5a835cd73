// Playthroughs of a minor's play time in the room: the time left in the top bar, the warnings at their
// minutes, bedtime and the save at the end of the hour, and the notice naming the next allowed hour.
#include <gtest/gtest.h>

#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// Paths below the canvas, spelled as the interface tree prints them. TextAt compares the whole
// path, so the "(Clone)" of a spawned toast has to be there.
constexpr const char* kBadge = "PlayTimeBadge/Pill/Text";
constexpr const char* kToast = "ToastMessage(Clone)/Text";
constexpr const char* kNotice = "TapTapNotice/Card/Body";

// Uses EXPECT throughout, so a test goes on to its own checks after a failure here. The exit code
// is -1 when the program ended other than by exiting.
void ExpectCleanRun(const PlayResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.ErrorLines().empty()) << r.Log();
    EXPECT_FALSE(r.LogHas("[Script]")) << r.Log();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PlayTime, AMinorAdmittedAtTwentyFortyPlaysTwentyMinutesAndThePetsGoToBed) {
    TestWorld w;
    const fs::path data = w.dataDir() / "friday";
    // Has to come before Play, as the program finds these settings in its data folder when it
    // starts.
    WriteClientSettings(data);
    // Play already passes --run-seconds 900, so this later flag has to win. From 20:40 to 21:00 is
    // 1200 seconds, and 1300 leaves time for the notice and the save.
    PlayResult r = Play(data, PlaythroughScript("minor-evening.jsonl"), "--seed 3 --platform android-sim --run-seconds 1300");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("admitted", kBadge), "今日还可玩 20 分钟") << r.Screen("admitted");
    // 20:50, 20:55 and 20:59 by the game's clock.
    EXPECT_EQ(r.TextAt("ten minutes left", kBadge), "今日还可玩 10 分钟");
    EXPECT_EQ(r.TextAt("ten minutes left", kToast), "今日还可以玩 10 分钟，和宠物们好好玩吧");
    EXPECT_EQ(r.TextAt("five minutes left", kToast), "还可以玩 5 分钟，宠物们快要睡觉了");
    EXPECT_EQ(r.TextAt("one minute left", kToast), "还有 1 分钟，宠物们要去睡觉啦");
    EXPECT_EQ(r.TextAt("bedtime", kToast), "宠物们去睡觉啦，晚安！");
    EXPECT_EQ(r.TextAt("bedtime", kBadge), "宠物们睡觉啦");
    EXPECT_TRUE(r.LogHas("[PlayTimeCountdown] 今日游戏时间到了: 1 只宠物已睡下")) << r.Log();
    // At 21:00 the room is saved and left; the notice names Saturday.
    EXPECT_TRUE(r.LogHas("Code: 1030")) << r.Log();
    // Searches within the text, because the notice's body may say more than this line.
    EXPECT_TRUE(Has(r.TextAt("the hour is over", kNotice), "下次可以玩的时间：3月13日（周六）20:00"))
        << r.Screen("the hour is over");
    // OnScreen is also false for a note that was never reached; the notice found just above shows
    // that this one was.
    EXPECT_FALSE(r.OnScreen("the hour is over", "BottomPanel")) << r.Screen("the hour is over");
    // Without a save file the value is null, and unreadable JSON is no object either, so both stop
    // here before anything is indexed.
    ASSERT_TRUE(r.save.is_object()) << r.err;
    ASSERT_EQ(r.save["petsData"].size(), 1u);
    EXPECT_EQ(r.save["petsData"][0]["displayName"], "旺财");
    for (const auto& bowl : r.save["worldData"]["foods"]) EXPECT_EQ(bowl["isEmpty"], false);  // full for the night
}

TEST(PlayTime, OnTheSundayBeforeAHolidayMondayTheNoticeNamesThatMonday) {
    TestWorld w;
    const fs::path data = w.dataDir() / "sunday";
    WriteClientSettings(data);
    // Two minutes are left at admission, about 120 seconds, so Play's own limit of 900 is enough.
    PlayResult r = Play(data, PlaythroughScript("minor-sunday.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("admitted", kBadge), "今日还可玩 2 分钟") << r.Screen("admitted");
    EXPECT_TRUE(r.LogHas("[PlayTimeCountdown] 今日游戏时间到了")) << r.Log();
    EXPECT_TRUE(Has(r.TextAt("the hour is over", kNotice), "下次可以玩的时间：4月5日（周一，节假日）20:00"))
        << r.Screen("the hour is over");
}

TEST(PlayTime, AMinorRefusedOnAWednesdayIsToldTheComingFriday) {
    TestWorld w;
    const fs::path data = w.dataDir() / "wednesday";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("minor-refused.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    // Refused on Wednesday 10 March, so the next allowed evening is two days on, not the next day.
    EXPECT_TRUE(Has(r.TextAt("refused", kNotice), "下次可以玩的时间：3月12日（周五）20:00")) << r.Screen("refused");
}

TEST(PlayTime, AnAdultSeesNoCountdown) {
    TestWorld w;
    const fs::path data = w.dataDir() / "adult";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("returning-first.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    // Proves that the "room" note was recorded. Without it, the missing badge below would pass
    // even if the room had never opened.
    EXPECT_TRUE(r.OnScreen("room", "BottomPanel/ToolsButton")) << r.Screen("room");
    EXPECT_FALSE(r.OnScreen("room", "PlayTimeBadge/Pill")) << r.Screen("room");
    // The log covers the whole run, so this also rules out a countdown that started after the
    // "room" note.
    EXPECT_FALSE(r.LogHas("[PlayTimeCountdown]")) << r.Log();
}

}  // namespace
}  // namespace pomelu::test
