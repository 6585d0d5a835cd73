// A new player's first minutes, played by taps at screen points: a pace a pet can be kept at, taps that
// go to one thing, Back and taps outside that close what is open.
#include <gtest/gtest.h>

#include "platform/sdl/SdlSurfaceTarget.h"
#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

void ExpectCleanRun(const PlayResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.ErrorLines().empty()) << r.Log();
    EXPECT_FALSE(r.LogHas("[Script]")) << r.Log();  // every scripted tap found its element
}

const char* const kMinutes[] = {"minute 1", "minute 5", "minute 10", "minute 15", "minute 20", "minute 25"};

// The relaxed pace: the pet stays fed through the half hour on its own, the first pat within a minute
// of the room opening (the room note is at 13 s, the pat at 17 s).
TEST(FirstMinutes, AtTheRelaxedPaceOnePetStaysFedForHalfAnHour) {
    TestWorld w;
    const fs::path data = w.dataDir() / "relaxed";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("relaxed-half-hour.jsonl"), "--seed 3 --run-seconds 1900");
    ExpectCleanRun(r);
    EXPECT_TRUE(r.OnScreen("room", "BottomPanel/ToolsButton")) << r.Screen("room");
    EXPECT_EQ(r.TextAt("patted", "ToolUsePanel/Instruction"), "小白很喜欢被摸摸！");
    EXPECT_EQ(r.TextAt("paid", "HeartCounter/Count"), "1");
    for (const char* note : kMinutes) {
        SCOPED_TRACE(note);
        const std::string forecast = r.TextAt(note, "SelectedPetInfo/SatietyForecast");
        EXPECT_NE(forecast.find("后饿了"), std::string::npos) << forecast;  // never hungry yet
    }
    EXPECT_EQ(r.TextAt("bowl", "SelectedFoodInfo/Status"), "满满一碗");
    ASSERT_TRUE(r.save.is_object()) << r.err;
    ASSERT_EQ(r.save["petsData"].size(), 1u);
    EXPECT_GT(r.save["petsData"][0]["satiety"].get<int>(), 30);  // above even the eating threshold
    for (const auto& bowl : r.save["worldData"]["foods"]) EXPECT_EQ(bowl["isEmpty"], false);
    // The choice lives beside the save; save.json keeps its format.
    EXPECT_EQ(Json::parse(Slurp(data / "settings.json"))["pace"], "relaxed");
    EXPECT_FALSE(r.save["playerData"].contains("pace"));
}

// The same half hour at the standard pace cannot be kept up: the pet drains 1 satiety every 2 s, 900
// in half an hour, while a bowl gives 35 (25 + 5 x tasty 3 - 5) and lasts about 70 s; that is 26 bowls,
// 24 refills after the two free ones, 120 hearts at 5 a refill. A pat pays 1 heart and each play makes
// the pet bored for 2 minutes with a chance of 0.3 at its start and again at its end, so patting earns
// about 1 heart in 25 s at best (4 hearts in 100 s, measured in a window): some 70 hearts in 30 minutes,
// and energy drains 1 a second, so the pet sleeps (and refuses pats) for a third of the time.
TEST(FirstMinutes, AtTheStandardPaceThePetIsHungryAndTheBowlsEmptyWithinMinutes) {
    TestWorld w;
    const fs::path data = w.dataDir() / "standard";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("standard-half-hour.jsonl"), "--seed 3 --run-seconds 1900");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("paid", "HeartCounter/Count"), "1");
    for (const char* note : {"minute 10", "minute 15", "minute 20", "minute 25"})
        EXPECT_EQ(r.TextAt(note, "SelectedPetInfo/SatietyForecast"), "已经饿了") << note;
    EXPECT_EQ(r.TextAt("bowl", "SelectedFoodInfo/Status"), "被吃光啦");
    ASSERT_TRUE(r.save.is_object()) << r.err;
    EXPECT_LE(r.save["petsData"][0]["satiety"].get<int>(), 5);
    EXPECT_LT(r.save["playerData"]["heartCurrency"].get<int>(), 5);  // not even one refill
    for (const auto& bowl : r.save["worldData"]["foods"]) EXPECT_EQ(bowl["isEmpty"], true);
    EXPECT_EQ(Json::parse(Slurp(data / "settings.json"))["pace"], "standard");
}

// With 摸摸 in use a tap on the sleeping cat is the tool's: the refusal shows at the top, no panel opens
// over it, and it is still there 2.3 s later. The picture shows its card with the text on it.
TEST(FirstMinutes, PattingASleepingPetLeavesTheRefusalReadable) {
    TestWorld w;
    const fs::path data = w.dataDir() / "sleeping";
    WriteClientSettings(data);
    const fs::path shot = w.dataDir() / "refusal.png";
    PlayResult r = Play(data, PlaythroughScript("sleeping-pet.jsonl"), "--seed 3 --screenshot '" + shot.string() + "'");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("asleep", "SelectedPetInfo/EnergyForecast"), "正在睡觉");
    EXPECT_EQ(r.TextAt("patting", "ToolUsePanel/Instruction"), "点击一只宠物来摸摸它");
    for (const char* note : {"refused", "still readable"}) {
        SCOPED_TRACE(note);
        EXPECT_EQ(r.TextAt(note, "PetMessage/Message"), "小白 正在睡觉呢，别打扰ta的美梦~");
        EXPECT_FALSE(r.OnScreen(note, "SelectedPetInfo")) << r.Screen(note);
        EXPECT_FALSE(r.OnScreen(note, "SelectedPetInfo/Name")) << r.Screen(note);
    }
    // In the picture the message card (pale) carries dark text, uncovered.
    std::string error;
    auto png = LoadPng(shot.string(), &error);
    ASSERT_TRUE(png) << error;
    int pale = 0, dark = 0;
    for (int y = 140; y < 185; ++y)
        for (int x = 135; x < 400; ++x) {
            auto p = png->Pixel(x, y);
            int sum = p[0] + p[1] + p[2];
            pale += sum > 3 * 225;
            dark += sum < 3 * 110;
        }
    EXPECT_GT(pale, 5000);
    EXPECT_GT(dark, 300);
}

TEST(FirstMinutes, BackAndTapsOutsideCloseWhatIsOpen) {
    TestWorld w;
    const fs::path data = w.dataDir() / "back";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("back-closes.jsonl"), "--seed 3");
    ExpectCleanRun(r);
    struct Step {
        const char* note;
        const char* element;
        bool shown;
    };
    const Step steps[] = {
        {"toolkit", "ToolkitPanel/UseButton", true},
        {"toolkit closed", "ToolkitPanel/UseButton", false},
        {"shop", "HeartShop/Panel", true},
        {"shop closed", "HeartShop/Panel", false},
        {"settings", "SystemSettingsPanel/Window", true},
        {"settings closed", "SystemSettingsPanel/Window", false},
        {"pet panel", "SelectedPetInfo/Name", true},
        {"edit", "PetInfoEditDialog/Card", true},
        {"edit closed", "PetInfoEditDialog/Card", false},
        {"edit closed", "SelectedPetInfo/Name", true},  // Back closed the dialog only
        {"shop over panel", "HeartShop/Panel", true},
        {"shop closed first", "HeartShop/Panel", false},
        {"shop closed first", "SelectedPetInfo/Name", true},
        {"all closed", "SelectedPetInfo/Name", false},
        {"edit again", "PetInfoEditDialog/Card", true},
        {"edit tapped outside", "PetInfoEditDialog/Card", false},
        {"settings again", "SystemSettingsPanel/Window", true},
        {"settings tapped outside", "SystemSettingsPanel/Window", false},
        {"bar while settings", "SystemSettingsPanel/Window", false},
        {"bar while settings", "ToolkitPanel/UseButton", true},
        {"settings closed by the bar", "SystemSettingsPanel/Window", false},
    };
    for (const Step& s : steps)
        EXPECT_EQ(r.OnScreen(s.note, s.element), s.shown) << s.note << ": " << s.element << "\n" << r.Screen(s.note);
    // Back put everything away: the bottom bar is there again.
    EXPECT_TRUE(r.OnScreen("all closed", "BottomPanel/ToolsButton")) << r.Screen("all closed");
}

TEST(FirstMinutes, BackOnTheTitleAsksBeforeQuitting) {
    TestWorld w;
    const fs::path data = w.dataDir() / "title";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("title-back.jsonl"), "--seed 3");
    ExpectCleanRun(r);
    const char* const question = "QuitConfirmPanel/Card/QuitButton";
    EXPECT_TRUE(r.OnScreen("quit asked", question)) << r.Screen("quit asked");
    EXPECT_EQ(r.TextAt("quit asked", "QuitConfirmPanel/Card/Title"), "要离开小屋吗？");
    for (const char* note : {"quit closed", "stayed", "dim tapped"}) {
        EXPECT_FALSE(r.OnScreen(note, question)) << note << "\n" << r.Screen(note);
        EXPECT_TRUE(r.OnScreen(note, "StartButton")) << note;
    }
    EXPECT_TRUE(r.OnScreen("first pet", "PetSelectionPanel/Card/ConfirmButton")) << r.Screen("first pet");
    EXPECT_FALSE(r.OnScreen("first pet closed", "PetSelectionPanel/Card")) << r.Screen("first pet closed");
    EXPECT_FALSE(r.OnScreen("first pet closed", question));
    // The quit button ends the run through the normal quit path, before the script's own end.
    EXPECT_EQ(r.screens.count("never reached"), 0u);
    EXPECT_TRUE(r.LogHas("Pomelu 退出")) << r.Log();
    EXPECT_FALSE(r.save.is_object());  // nothing to save on the title of a new player
}

}  // namespace
}  // namespace pomelu::test
