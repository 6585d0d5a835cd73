// Playthroughs of a return to the room: the welcome-back card after a long absence (from the save and
// from the background), nothing for a short one, and a clock set back before the last save.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/Json.h"
#include "platform/time/DateTime.h"
#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

constexpr const char* kCard = "WelcomeBackCard/Card";
constexpr const char* kAway = "WelcomeBackCard/Card/Away";
constexpr const char* kPets = "WelcomeBackCard/Card/PetsFrame/Pets";

void ExpectCleanRun(const PlayResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.ErrorLines().empty()) << r.Log();
    EXPECT_FALSE(r.LogHas("[Script]")) << r.Log();
}

// The log lines of this run only (pomelu.log keeps the earlier runs in the same folder).
std::vector<std::string> ThisRun(const PlayResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.log) {
        if (l.find("[App] Pomelu 启动") != std::string::npos) out.clear();
        out.push_back(l);
    }
    return out;
}

int CardsShown(const PlayResult& r, const std::string& text = "[WelcomeBackCard] 欢迎回来") {
    int n = 0;
    for (const auto& l : ThisRun(r)) n += l.find(text) != std::string::npos;
    return n;
}

struct Morning {
    fs::path data;
    Json pet;  // the dog as the morning's session saved it
};

// The morning's first session (a dog, 09:00 on a Wednesday) in its own data folder.
Morning PlayMorning(TestWorld& w, const std::string& name) {
    Morning m{w.dataDir() / name, {}};
    WriteClientSettings(m.data);
    PlayResult first = Play(m.data, PlaythroughScript("returning-first.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(first);
    if (first.save.is_object() && first.save["petsData"].size() == 1) m.pet = first.save["petsData"][0];
    return m;
}

TEST(AwayStory, EightHoursAwayAreToldOnceWithTheChargedFigures) {
    TestWorld w;
    Morning m = PlayMorning(w, "eight");
    ASSERT_TRUE(m.pet.is_object());
    PlayResult back = Play(m.data, PlaythroughScript("returning-back.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(back);
    EXPECT_TRUE(back.OnScreen("room", kCard)) << back.Screen("room");
    EXPECT_EQ(back.TextAt("room", kAway), "你离开了 8小时");
    // Eight hours at the standard pace empty both needs: the card says so with the morning's figures.
    EXPECT_EQ(back.TextAt("room", kPets), "旺财 饱腹 " + std::to_string(m.pet["satiety"].get<int>()) + " → 0　精力 " +
                                              std::to_string(m.pet["energy"].get<int>()) + " → 0");
    EXPECT_EQ(back.TextAt("room", "WelcomeBackCard/Card/Now"), "旺财又饿又困，正等着你呢");
    EXPECT_EQ(back.TextAt("room", "WelcomeBackCard/Card/AdviceChip/Advice"), "食盆是满的，它们会自己去吃");
    EXPECT_FALSE(back.OnScreen("welcomed", kCard)) << back.Screen("welcomed");  // a tap closed it
    EXPECT_EQ(CardsShown(back), 1);

    // A minute later: a new start, nothing to tell.
    PlayResult again = Play(m.data, PlaythroughScript("returning-again.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(again);
    EXPECT_TRUE(again.OnScreen("room", "BottomPanel/ToolsButton")) << again.Screen("room");
    EXPECT_FALSE(again.OnScreen("room", kCard)) << again.Screen("room");
    EXPECT_EQ(CardsShown(again), 0);
}

TEST(AwayStory, AClockSetBackChargesNothingAndSaysSoOnce) {
    TestWorld w;
    Morning m = PlayMorning(w, "clock");
    ASSERT_TRUE(m.pet.is_object());
    PlayResult r = Play(m.data, PlaythroughScript("clock-set-back.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("room", kAway), "这次离开了多久没能算出来（设备时间比上次保存时早），宠物们的状态没有变");
    const std::string satiety = std::to_string(m.pet["satiety"].get<int>());
    const std::string energy = std::to_string(m.pet["energy"].get<int>());
    EXPECT_EQ(r.TextAt("room", kPets), "旺财 饱腹 " + satiety + " → " + satiety + "　精力 " + energy + " → " + energy);
    EXPECT_FALSE(r.OnScreen("closed", kCard)) << r.Screen("closed");  // back (Esc) closed it
    EXPECT_EQ(CardsShown(r), 1);
    // The next start a minute on counts from this session's own save: no card.
    PlayResult next = Play(m.data, PlaythroughScript("clock-set-back-next.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(next);
    EXPECT_FALSE(next.OnScreen("room", kCard)) << next.Screen("room");
    EXPECT_EQ(CardsShown(next, "没能算出来"), 0);
}

TEST(AwayStory, ABackgroundTripOfTenMinutesIsToldAndOneOfAMinuteIsNot) {
    TestWorld w;
    Morning m = PlayMorning(w, "trip");
    ASSERT_TRUE(m.pet.is_object());
    PlayResult r = Play(m.data, PlaythroughScript("background-trip.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("room", kAway), "你离开了 30分钟");
    EXPECT_FALSE(r.OnScreen("welcomed", kCard)) << r.Screen("welcomed");  // a tap on the dim
    EXPECT_EQ(r.TextAt("after ten minutes", kAway), "你离开了 10分钟");
    EXPECT_FALSE(r.OnScreen("closed", kCard)) << r.Screen("closed");
    EXPECT_FALSE(r.OnScreen("after a minute", kCard)) << r.Screen("after a minute");
    EXPECT_EQ(CardsShown(r), 2);
    // The absence last told is kept beside the save.
    Json settings = Json::parse(Slurp(m.data / "settings.json"), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings["pace"], "standard");
    EXPECT_EQ(settings["welcomeBack"]["toldFor"].get<std::string>().rfind("pause 2027-03-10 09:3", 0), 0u)
        << settings.dump();
}


TEST(AwayStory, TheWidgetOfNoonIsDrawnHungryAtOne) {
    TestWorld w;
    Morning m = PlayMorning(w, "widget");
    ASSERT_TRUE(m.pet.is_object());
    // The dog as the game left it at noon: satiety 60, full energy, the relaxed pace.
    Json save = Json::parse(Slurp(m.data / "save.json"));
    for (auto& pet : save["petsData"]) {
        pet["satiety"] = 60;
        pet["energy"] = 100;
        for (const char* k : {"lastEnergyUpdateTime", "lastSatietyUpdateTime", "lastBoredomCheckTime"})
            pet[k] = "2027-03-10 12:00:00";
    }
    std::ofstream(m.data / "save.json") << save.dump(2);
    std::ofstream(m.data / "settings.json") << R"({"pace": "relaxed"})";

    PlayResult noon = Play(m.data, PlaythroughScript("widget-noon.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(noon);
    Json record = Json::parse(Slurp(m.data / "device" / "widget_data.json"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    const Json& pet = record["selectedPetData"];
    EXPECT_EQ(pet["satiety"], 60);
    EXPECT_EQ(pet["snapshotTime"], "2027-03-10 12:00:00");
    EXPECT_EQ(pet["hungryAt"], "2027-03-10 12:55:00");  // 55 points, one a minute at the relaxed pace
    EXPECT_EQ(pet["tiredAt"], "2027-03-10 12:47:30");
    EXPECT_EQ(CardsShown(noon, "[模拟设备] 小组件画面: 饿了"), 0);

    PlayResult one = Play(m.data, PlaythroughScript("widget-one.jsonl"),
                          "--seed 3 --platform android-sim --widget-preview");
    ExpectCleanRun(one);
    EXPECT_EQ(CardsShown(one, "[模拟设备] 小组件画面: 饿了"), 1) << one.Log();
}


TEST(AwayStory, APetsDayIsSampledEachMinuteKeptAcrossRunsAndDrawnWithTheTimeAway) {
    TestWorld w;
    Morning m = PlayMorning(w, "day");
    ASSERT_TRUE(m.pet.is_object());
    PlayResult r = Play(m.data, PlaythroughScript("day-chart.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    Json settings = Json::parse(Slurp(m.data / "settings.json"), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    ASSERT_TRUE(settings["petDays"]["pet_001"].is_string());
    std::vector<long long> minutes;
    std::istringstream ring(settings["petDays"]["pet_001"].get<std::string>());
    for (std::string sample; ring >> sample;) minutes.push_back(std::stoll(sample.substr(0, sample.find(':'))));
    ASSERT_GE(minutes.size(), 4u);  // the morning's minute and this session's three
    const long long morning = DateTime::ParseStamp("2027-03-10 09:00:00")->Micros() / 60000000;
    EXPECT_EQ(minutes[0], morning);  // from the run before
    for (size_t i = 1; i < minutes.size(); ++i) EXPECT_GT(minutes[i], minutes[i - 1]);
    EXPECT_EQ(settings["pace"], "standard");  // the other settings stay
    // 09:33: the last two half hours hold samples, everything before is shaded as away.
    const std::string plot = "SelectedPetInfo/DayChart/Plot/";
    EXPECT_TRUE(r.OnScreen("panel", plot + "Column47/Energy")) << r.Screen("panel");
    EXPECT_TRUE(r.OnScreen("panel", plot + "Column46/Satiety")) << r.Screen("panel");
    EXPECT_FALSE(r.OnScreen("panel", plot + "Column46/Away")) << r.Screen("panel");
    EXPECT_TRUE(r.OnScreen("panel", plot + "Column45/Away")) << r.Screen("panel");
    EXPECT_TRUE(r.OnScreen("panel", plot + "Column0/Away")) << r.Screen("panel");
}

}  // namespace
}  // namespace pomelu::test
