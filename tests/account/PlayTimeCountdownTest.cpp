// A minor's countdown in the room: the badge's minutes, the three warnings once each at their time,
// bedtime once before the end, and nothing at all when play is not limited.
#include <gtest/gtest.h>

#include <optional>

#include "account/PlayTimeCountdown.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// A root with the countdown, a pill below it and the text below the pill. Awake is called by hand
// once badge and label point at them.
struct Countdown {
    TestWorld w;
    PlayTimeCountdown* countdown = nullptr;
    GameObject* pill = nullptr;
    Text* text = nullptr;

    Countdown() {
        GameObject* root = w.Create("PlayTimeBadge");
        pill = w.Create("Pill", &root->transform());
        GameObject* label = w.Create("Text", &pill->transform());
        text = label->AddComponent<Text>();
        countdown = root->AddComponent<PlayTimeCountdown>();
        countdown->badge = Ref<GameObject>(pill);
        countdown->label = Ref<GameObject>(label);
        countdown->Awake();
    }
    // Counts reminder lines over the whole log, so the result is a running total and not the
    // number since the last step; each match adds 1.
    int Warnings() {
        int n = 0;
        for (const auto& e : w.log().entries) n += e.text.find("[PlayTimeCountdown] 提醒") != std::string::npos;
        return n;
    }
};

// A started minute counts as a whole one: 61 seconds show 2, 60 show 1 and 0.4 still shows 1. Zero
// and negative values show 0.
TEST(PlayTimeCountdown, MinutesReadRoundedUp) {
    struct Case { double seconds; int minutes; } cases[] = {{1200, 20}, {1197, 20}, {1140.5, 20}, {600, 10},
                                                            {599, 10}, {61, 2}, {60, 1}, {0.4, 1}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(MinutesLeftShown(c.seconds), c.minutes) << c.seconds;
}

TEST(PlayTimeCountdown, WarnsAtTenFiveAndOneMinuteAndPutsThePetsToBedOnce) {
    Countdown c;
    EXPECT_FALSE(c.pill->activeSelf());
    // left is the time remaining, and warnings is the total so far. 600.5 rounds up to 11 minutes
    // and stays silent, exactly 600 warns, and 599 must not warn again. The jump from 61 to 59.9
    // passes the one-minute mark without landing on it. From 5 seconds on the badge switches to
    // the bedtime text.
    struct Step { double left; const char* badge; int warnings; bool bedtime; } steps[] = {
        {1197, "今日还可玩 20 分钟", 0, false},
        {600.5, "今日还可玩 11 分钟", 0, false},
        {600, "今日还可玩 10 分钟", 1, false},
        {599, "今日还可玩 10 分钟", 1, false},  // once
        {300, "今日还可玩 5 分钟", 2, false},
        {61, "今日还可玩 2 分钟", 2, false},
        {59.9, "今日还可玩 1 分钟", 3, false},
        {5.1, "今日还可玩 1 分钟", 3, false},
        {5, "宠物们睡觉啦", 3, true},
        {0, "宠物们睡觉啦", 3, true},
    };
    for (const auto& s : steps) {
        c.countdown->Advance(s.left);
        EXPECT_TRUE(c.pill->activeSelf()) << s.left;
        EXPECT_EQ(c.text->text, s.badge) << s.left;
        EXPECT_EQ(c.Warnings(), s.warnings) << s.left;
        EXPECT_EQ(c.countdown->IsBedtime(), s.bedtime) << s.left;
    }
    // Two steps, 5 and 0, are at bedtime, yet the message may be logged just once.
    int bedtimes = 0;
    for (const auto& e : c.w.log().entries) bedtimes += e.text.find("今日游戏时间到了") != std::string::npos;
    EXPECT_EQ(bedtimes, 1);
}

TEST(PlayTimeCountdown, AdmittedLateGivesOnlyTheWarningsStillAhead) {
    Countdown c;
    c.countdown->Advance(240);  // four minutes left at admission: the 10 and 5 minute times are past
    EXPECT_EQ(c.Warnings(), 0);
    // Advance takes the seconds left, not the seconds passed, so this is the one-minute mark and
    // gives the one warning still ahead.
    c.countdown->Advance(60);
    EXPECT_EQ(c.Warnings(), 1);
}

TEST(PlayTimeCountdown, UnlimitedPlayShowsNothing) {
    Countdown c;
    // Repeated, because an absent limit must stay silent on later updates as well as on the first.
    for (int i = 0; i < 3; ++i) c.countdown->Advance(std::nullopt);
    EXPECT_FALSE(c.pill->activeSelf());
    EXPECT_EQ(c.Warnings(), 0);
    EXPECT_FALSE(c.countdown->IsBedtime());
    c.w.Step();  // the frame update asks the platform, which limits no one here
    EXPECT_FALSE(c.pill->activeSelf());
}

}  // namespace
}  // namespace pomelu::test
