// Whole-game playthroughs of the real program, headless, each from its script under playthroughs/: what
// the player ends up with in save.json, a log without errors, and the panels on screen along the way.
#include <gtest/gtest.h>

#include "tests/app/Playthrough.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

void ExpectCleanRun(const PlayResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.ErrorLines().empty()) << r.Log();
    EXPECT_FALSE(r.LogHas("[Script]")) << r.Log();  // every scripted tap found its element
}

const Json& OnlyPet(const PlayResult& r) {
    static const Json none;
    if (!r.save.is_object() || r.save["petsData"].size() != 1) return none;
    return r.save["petsData"][0];
}

TEST(Playthrough, ANewPlayersFirstMinutes) {
    TestWorld w;
    const fs::path data = w.dataDir() / "new";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("new-player.jsonl"), "--seed 3");
    ExpectCleanRun(r);

    // Title flow: consent, the TapTap sheet, then the title with its start button.
    EXPECT_TRUE(r.OnScreen("consent", "PrivacyConsent/Card/AgreeButton")) << r.Screen("consent");
    EXPECT_TRUE(r.OnScreen("sign-in", "TapTapSignIn/Sheet/AdultAccount")) << r.Screen("sign-in");
    EXPECT_TRUE(r.OnScreen("title", "StartButton")) << r.Screen("title");
    EXPECT_FALSE(r.OnScreen("title", "TapTapSignIn/Sheet")) << r.Screen("title");
    EXPECT_TRUE(r.LogHas("合规认证通过")) << r.Log();
    // The room, uncovered, with its bottom bar.
    EXPECT_TRUE(r.OnScreen("room", "BottomPanel/ToolsButton")) << r.Screen("room");
    EXPECT_EQ(r.TextAt("room", "HeartCounter/Count"), "0");
    // Patting: the instruction, then the cat's delight and a heart. The tap was the tool's: it opened
    // no panel over the pet.
    EXPECT_EQ(r.TextAt("patting", "ToolUsePanel/Instruction"), "点击一只宠物来摸摸它");
    EXPECT_EQ(r.TextAt("patted", "ToolUsePanel/Instruction"), "小白很喜欢被摸摸！");
    EXPECT_FALSE(r.OnScreen("patted", "SelectedPetInfo")) << r.Screen("patted");
    EXPECT_EQ(r.TextAt("paid", "HeartCounter/Count"), "1");
    EXPECT_EQ(r.TextAt("paid", "HeartMessage(Clone)/Amount"), "+1");
    // Its head in the pet row selects it; renamed from its info panel.
    EXPECT_EQ(r.TextAt("selected", "SelectedPetInfo/Name"), "小白");
    EXPECT_TRUE(r.OnScreen("edit", "PetInfoEditDialog/Card/ConfirmButton")) << r.Screen("edit");
    EXPECT_EQ(r.TextAt("renamed", "SelectedPetInfo/Name"), "雪球");
    EXPECT_FALSE(r.OnScreen("renamed", "PetInfoEditDialog/Card")) << r.Screen("renamed");
    // The toy mouse placed on the floor; the toolkit comes back when its time is up.
    EXPECT_EQ(r.TextAt("mouse placed", "ToolUsePanel/Instruction"), "玩具老鼠已放好，等宠物过来玩吧");
    EXPECT_TRUE(r.OnScreen("after mouse", "ToolkitPanel/UseButton")) << r.Screen("after mouse");
    // The shop lists the three pets; one heart buys none of them.
    for (const char* item : {"cat_brown_001", "dog_001", "cat_white_001"})
        EXPECT_TRUE(r.OnScreen("shop", std::string("HeartShop/Panel/Scroll/Content/") + item)) << item;
    EXPECT_EQ(r.TextAt("shop tapped", "HeartCounter/Count"), "1");
    EXPECT_EQ(r.TextAt("shop tapped", "ToastMessage(Clone)/Text"), "爱心货币不足，需要60个爱心，当前只有1个");
    EXPECT_FALSE(r.OnScreen("shop tapped", "HeartShop/ConfirmDialog")) << r.Screen("shop tapped");
    EXPECT_FALSE(r.OnScreen("shop closed", "HeartShop/Panel")) << r.Screen("shop closed");
    // Minutes later the bowl is empty; a refill costs more hearts than the player has.
    EXPECT_EQ(r.TextAt("bowl", "SelectedFoodInfo/Status"), "被吃光啦");
    EXPECT_TRUE(r.OnScreen("bowl", "SelectedFoodInfo/RefillButton")) << r.Screen("bowl");
    EXPECT_EQ(r.TextAt("bowl refilled", "ToastMessage(Clone)/Text"), "爱心不足，无法添加食物！");
    // Watering, music, settings and back to the title with the save summary.
    EXPECT_TRUE(r.OnScreen("plant", "SelectedPlantInfo/WaterButton")) << r.Screen("plant");
    EXPECT_TRUE(r.OnScreen("speaker", "SelectedSpeakerInfo/PlayPauseButton")) << r.Screen("speaker");
    EXPECT_TRUE(r.LogHas("[SelectedSpeakerInfo] 播放/暂停: 播放")) << r.Log();
    EXPECT_EQ(r.TextAt("settings", "SystemSettingsPanel/Window/Group/SelectedPetName"), "雪球");
    EXPECT_TRUE(r.OnScreen("back at the title", "StartButton")) << r.Screen("back at the title");
    EXPECT_NE(r.TextAt("back at the title", "SaveInfoPanel/SaveInfoText").find("宠物 1 只"), std::string::npos)
        << r.Screen("back at the title");
    EXPECT_FALSE(r.OnScreen("back at the title", "BottomPanel")) << r.Screen("back at the title");

    // The save holds it all.
    ASSERT_TRUE(r.save.is_object()) << r.err;
    const Json& pet = OnlyPet(r);
    EXPECT_EQ(pet.value("displayName", ""), "雪球");
    EXPECT_EQ(pet.value("prefabName", ""), "Pet_CatWhite");
    EXPECT_EQ(r.save["playerData"]["heartCurrency"], 1);
    EXPECT_EQ(r.save["playerData"]["selectedDynamicIslandPetId"], "pet_001");
    EXPECT_EQ(r.save["worldData"]["plants"][0]["healthLevel"], 100);  // watered back up
    EXPECT_EQ(r.save["worldData"]["speakers"][0]["wasPlaying"], true);
    for (const auto& bowl : r.save["worldData"]["foods"]) EXPECT_EQ(bowl["isEmpty"], true);
}

TEST(Playthrough, AReturningPlayerAfterEightHoursAway) {
    TestWorld w;
    const fs::path data = w.dataDir() / "back";
    WriteClientSettings(data);
    PlayResult first = Play(data, PlaythroughScript("returning-first.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(first);
    ASSERT_TRUE(first.save.is_object()) << first.err;
    const Json before = OnlyPet(first);
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(before["isBored"], true) << "the pat leaves the dog bored";
    const Json widgetBefore = Json::parse(Slurp(data / "device" / "widget_data.json"), nullptr, false);
    ASSERT_TRUE(widgetBefore.is_object());
    EXPECT_EQ(widgetBefore["lastUpdateTime"].get<std::string>().substr(0, 16), "2027-03-10 09:00");

    PlayResult back = Play(data, PlaythroughScript("returning-back.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(back);
    // Straight to the title (the sign-in is remembered), which shows the morning's save.
    EXPECT_FALSE(back.OnScreen("title", "TapTapSignIn/Sheet")) << back.Screen("title");
    EXPECT_FALSE(back.OnScreen("title", "PrivacyConsent/Card")) << back.Screen("title");
    EXPECT_EQ(std::regex_replace(back.TextAt("title", "SaveInfoPanel/SaveInfoText"), StampPattern(), "<time>"),
              "上次保存：<time>　宠物 1 只");
    EXPECT_NE(back.TextAt("title", "SaveInfoPanel/SaveInfoText").find("2027-03-10 09:00"), std::string::npos);
    EXPECT_TRUE(back.OnScreen("room", "BottomPanel/ToolsButton")) << back.Screen("room");
    // Eight hours took their toll: the dog's needs are charged, its boredom is over, the plant wilts.
    ASSERT_TRUE(back.save.is_object()) << back.err;
    const Json after = OnlyPet(back);
    EXPECT_LT(after["energy"].get<int>(), before["energy"].get<int>() - 30) << after.dump();
    EXPECT_EQ(after["isBored"], false) << after.dump();
    EXPECT_EQ(after["lastEnergyUpdateTime"].get<std::string>().substr(0, 16), "2027-03-10 17:00");
    EXPECT_LT(back.save["worldData"]["plants"][0]["healthLevel"].get<int>(), 50);
    EXPECT_EQ(back.TextAt("plant", "SelectedPlantInfo/Status"), "快要枯萎");
    EXPECT_TRUE(back.OnScreen("plant", "SelectedPlantInfo/WaterButton")) << back.Screen("plant");
    // The home-screen widget's record is brought up to date with the charged needs.
    const Json widget = Json::parse(Slurp(data / "device" / "widget_data.json"), nullptr, false);
    ASSERT_TRUE(widget.is_object());
    EXPECT_EQ(widget["lastUpdateTime"].get<std::string>().substr(0, 16), "2027-03-10 17:00");
    EXPECT_EQ(widget["selectedPetData"]["petName"], "旺财");
    EXPECT_LT(widget["selectedPetData"]["energy"].get<int>(), widgetBefore["selectedPetData"]["energy"].get<int>());
    EXPECT_EQ(widget["selectedPetData"]["isBored"], false);
}

TEST(Playthrough, AMinorIsRefusedOnAWeekdayMorning) {
    TestWorld w;
    const fs::path data = w.dataDir() / "minor";
    WriteClientSettings(data);
    PlayResult r = Play(data, PlaythroughScript("minor-refused.jsonl"), "--seed 3 --platform android-sim");
    ExpectCleanRun(r);
    EXPECT_EQ(r.TextAt("refused", "TapTapNotice/Card/Title"), "健康游戏提示");
    EXPECT_NE(r.TextAt("refused", "TapTapNotice/Card/Body").find("20:00-21:00"), std::string::npos) << r.Screen("refused");
    EXPECT_TRUE(r.LogHas("Code: 1030")) << r.Log();
    // After the notice the title offers only another sign-in: no start, no room, no save.
    EXPECT_TRUE(r.OnScreen("after the notice", "LoginPanel/RetryLoginButton")) << r.Screen("after the notice");
    EXPECT_FALSE(r.OnScreen("after the notice", "StartButton")) << r.Screen("after the notice");
    EXPECT_FALSE(r.OnScreen("quit", "BottomPanel")) << r.Screen("quit");
    EXPECT_FALSE(r.LogHas("[GameInitializer]")) << r.Log();
    EXPECT_TRUE(r.save.is_null() || r.save["petsData"].empty()) << r.save.dump();
}

}  // namespace
}  // namespace pomelu::test
