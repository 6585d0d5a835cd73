/*
 * Checks when the Android bridge sends a widget record, what the record holds and what happens
 * when the Java side fails. Each test fills the save in a WidgetWorld, lets Instance() create the
 * bridge and steps the world once, which runs the bridge's start and its first push. Later pushes
 * come from the timer, a written save, a forced sync or a refresh intent, and they are counted in
 * fake->widgetRecords. The save, launch intent and simulated failures that the first pass should
 * meet must therefore be set before that first step.
 */
#include "widgets/AndroidDataBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/android/NoAndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/GameObject.h"
#include "tests/widgets/WidgetWorld.h"
#include "widgets/AndroidAnimationHelper.h"
#include "widgets/AndroidWidgetPlugin.h"

namespace pomelu {
namespace {

using ::testing::ElementsAre;
using test::WidgetWorld;

// Gives the keys in iteration order, so comparing with ElementsAre checks the order of the fields
// as well as their names.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

class AndroidBridgeTest : public ::testing::Test {
protected:
    // Whatever the first pass should see has to be in `ww` before this call; on return one record
    // has normally been pushed, so a later push is number two, at index 1.
    AndroidDataBridge* StartBridge() {
        auto* bridge = AndroidDataBridge::Instance();
        ww.w.Step();  // Start: initialise and the first pass
        return bridge;
    }
    WidgetWorld ww;
};

// The first pet is used only when the chosen id is empty. An id that matches no pet is sent as it
// stands with an empty name, so "pet_404" does not turn into "pet_001".
TEST_F(AndroidBridgeTest, FirstPassAlwaysPushesAndUnchangedPassesPushNothing) {
    struct Case { const char* name; bool pets; const char* widgetPet; const char* sentId; const char* sentName; };
    const Case cases[] = {
        {"no pets, no widget pet", false, "", "", ""},
        {"widget pet chosen", true, "pet_002", "pet_002", "小白"},
        {"no widget pet: the first pet", true, "", "pet_001", "橘子"},
        {"widget pet names no pet", true, "pet_404", "pet_404", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since a bridge that has already pushed would compare
        // against its earlier record and the first-pass rule could not be seen.
        WidgetWorld w;
        if (c.pets) {
            w.AddPet("pet_001", "Pet_CatBrown", "橘子", 2);
            w.AddPet("pet_002", "Pet_CatWhite", "小白", 5);
        }
        w.save().playerData.selectedDynamicIslandPetId = c.widgetPet;
        AndroidDataBridge::Instance();
        w.w.Step();
        ASSERT_EQ(w.fake->widgetRecords.size(), 1u);
        Json r = w.Record(0);
        EXPECT_EQ(r["widgetEnabled"], true);
        EXPECT_EQ(r["selectedPetId"], c.sentId);
        EXPECT_EQ(r["selectedPetData"]["petName"], c.sentName);
        EXPECT_EQ(w.save().playerData.selectedDynamicIslandPetId, c.widgetPet);  // the save is not changed
        // Ten seconds cover several timer passes, and the count staying at 1 shows that they
        // compared the data and sent nothing.
        w.w.RunFor(10);
        EXPECT_EQ(w.fake->widgetRecords.size(), 1u);
    }
}

// An id without a pet still yields a full record: the pet fields are present with neutral values
// such as energy 0, so a reader finds the same keys in both cases.
TEST_F(AndroidBridgeTest, RecordKeysInOrderAndAnEmptyPetRecordWhenNoPet) {
    ww.save().playerData.selectedDynamicIslandPetId = "pet_404";
    StartBridge();
    Json r = ww.Record(0);
    EXPECT_THAT(Keys(r), ElementsAre("widgetEnabled", "selectedPetId", "selectedPetData", "lastUpdateTime"));
    EXPECT_THAT(Keys(r["selectedPetData"]), ElementsAre("petId", "petName", "prefabName", "energy", "satiety", "isBored",
                                                       "purchaseDate", "ageInDays", "introduction", "lastUpdateTime",
                                                       // the forecast, after the fixed fields
                                                       "snapshotTime", "hungryAt", "tiredAt", "satietyDrainInterval",
                                                       "satietyDrainValue", "energyDrainInterval", "energyDrainValue"));
    EXPECT_EQ(r["selectedPetData"]["energy"], 0);
    EXPECT_EQ(r["selectedPetData"]["isBored"], false);
    EXPECT_EQ(r["lastUpdateTime"], ww.w.clock().Now().ToStamp());
    EXPECT_NE(ww.fake->widgetRecords[0].find("\n"), std::string::npos);  // pretty-printed
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Warning, "[AndroidDataBridge] 找不到宠物数据，宠物ID: pet_404"));
}

// The warning is logged once for the first push and once for the forced one. The timer passes
// during the 5 s in between add neither a record nor a warning, so an unknown id does not fill the
// log.
TEST_F(AndroidBridgeTest, UnknownWidgetPetIsSentOnlyWhenForcedOrChanged) {
    ww.save().playerData.selectedDynamicIslandPetId = "pet_404";
    auto* bridge = StartBridge();
    ww.w.RunFor(5);
    EXPECT_EQ(ww.fake->widgetRecords.size(), 1u);
    bridge->ForceSyncNow();
    EXPECT_EQ(ww.fake->widgetRecords.size(), 2u);
    EXPECT_EQ(ww.w.log().Count("找不到宠物数据"), 2);
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 强制同步数据"));
}

TEST_F(AndroidBridgeTest, ShownChangesArePushedWithinOneInterval) {
    // Refers to the same record as petsData[0], so the energy drop made below shows through it. It
    // is last read before the second AddPet, which may move the records.
    PetSaveData& pet = ww.AddPet("pet_001", "Pet_Dog", "旺财", 1);
    auto* bridge = StartBridge();
    ASSERT_EQ(ww.fake->widgetRecords.size(), 1u);

    // lastUpdateTime moves on with the clock but is left out of the comparison; if it counted,
    // each pass would push.
    ww.w.RunFor(4.5);  // only lastUpdateTime would differ
    EXPECT_EQ(ww.fake->widgetRecords.size(), 1u);

    ww.save().petsData[0].energy -= 1;
    // A little more than one timer interval, so one pass is sure to have seen the edit.
    ww.w.RunFor(2.05);
    ASSERT_EQ(ww.fake->widgetRecords.size(), 2u);
    EXPECT_EQ(ww.Record(1)["selectedPetData"]["energy"], pet.energy);

    ww.save().petsData[0].displayName = "大黄";
    ww.w.RunFor(2.05);
    ASSERT_EQ(ww.fake->widgetRecords.size(), 3u);
    EXPECT_EQ(ww.Record(2)["selectedPetData"]["petName"], "大黄");

    ww.AddPet("pet_002", "Pet_CatWhite", "小白");
    ww.save().playerData.selectedDynamicIslandPetId = "pet_002";  // another widget pet
    ww.w.RunFor(2.05);
    ASSERT_EQ(ww.fake->widgetRecords.size(), 4u);
    EXPECT_EQ(ww.Record(3)["selectedPetId"], "pet_002");
    EXPECT_EQ(bridge->lastSyncedPetId(), "pet_002");
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 宠物数据: 名字=小白, 精力=100, 饱食=100, 年龄=1天"));
}

TEST_F(AndroidBridgeTest, AWrittenSaveIsPushedAtOnceAsWhenTheGameQuits) {
    // The write made as the game pauses or quits has no timer pass after it: the widget follows the write.
    ww.AddPet("pet_001", "Pet_Dog", "旺财", 1);
    StartBridge();
    ASSERT_EQ(ww.fake->widgetRecords.size(), 1u);
    ww.save().petsData[0].energy = 3;
    ww.save().petsData[0].isBored = true;
    // There is no step between Save and the count, so the push has to happen inside the save call
    // and not in a timer pass.
    ASSERT_TRUE(ww.saves->Save());
    ASSERT_EQ(ww.fake->widgetRecords.size(), 2u);
    EXPECT_EQ(ww.Record(1)["selectedPetData"]["energy"], 3);
    EXPECT_EQ(ww.Record(1)["selectedPetData"]["isBored"], true);
    ASSERT_TRUE(ww.saves->Save());  // nothing new to show
    EXPECT_EQ(ww.fake->widgetRecords.size(), 2u);
}

// A missing save is a state to be shown, not a reason to stop: the widget gets one empty record,
// and the passes after it find nothing changed. The energy of 10 set while sync was off never
// reaches a record, because the save is gone before sync is switched on again.
TEST_F(AndroidBridgeTest, DisabledSyncAndMissingSave) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    auto* bridge = StartBridge();
    bridge->enableAndroidSync = false;
    ww.save().petsData[0].energy = 10;
    ww.w.RunFor(5);
    EXPECT_EQ(ww.fake->widgetRecords.size(), 1u);

    // The save is gone (deleted): the widget is given its empty state once, and the log says so once.
    ww.saves->ClearCurrentSaveData();
    bridge->enableAndroidSync = true;
    ww.w.RunFor(10);
    EXPECT_EQ(ww.w.log().Count("[AndroidDataBridge] 存档数据不可用，小组件显示空状态"), 1);
    ASSERT_EQ(ww.fake->widgetRecords.size(), 2u);
    EXPECT_EQ(ww.Record(1)["selectedPetId"], "");
    EXPECT_EQ(ww.Record(1)["selectedPetData"]["petId"], "");
    // A new save shows on the widget again at the next pass.
    ww.saves->SetCurrentSaveData(SaveData());
    // AddPet fills the current save, so it has to follow SetCurrentSaveData. The id is the one
    // used before, but the push still happens because the bridge last sent the empty state.
    ww.AddPet("pet_001", "Pet_CatWhite", "雪球");
    ww.w.RunFor(2.1);
    ASSERT_EQ(ww.fake->widgetRecords.size(), 3u);
    EXPECT_EQ(ww.Record(2)["selectedPetData"]["petName"], "雪球");
}

TEST_F(AndroidBridgeTest, RefreshIntentForcesAPushAfterOneSecond) {
    ww.AddPet("pet_001", "Pet_CatBrown", "橘子");
    // The intent is looked at while the bridge starts, so it must be in place before StartBridge.
    ww.fake->SetLaunchIntent(SimulatedAndroidDevice::RefreshIntent(1767225600000, "widget_click"));
    StartBridge();
    ASSERT_EQ(ww.fake->widgetRecords.size(), 1u);
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 检测到小组件刷新请求"));
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 刷新来源: widget_click, 时间戳: 1767225600000"));
    // The delay is checked from both sides: at 0.9 s nothing has been sent, at 1.1 s the forced
    // record is there.
    ww.w.RunFor(0.9);
    EXPECT_EQ(ww.fake->widgetRecords.size(), 1u);
    ww.w.RunFor(0.2);
    ASSERT_EQ(ww.fake->widgetRecords.size(), 2u);  // nothing changed, sent all the same
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 执行延迟强制刷新"));
    EXPECT_EQ(ww.Record(1)["selectedPetId"], "pet_001");
}

// In each case the one record is the ordinary first push, which also survives an intent that
// cannot be read. The third case holds a real refresh intent, so only the failing getIntent call
// keeps the refresh from happening.
TEST_F(AndroidBridgeTest, OtherLaunchesDoNotRefresh) {
    struct Case { const char* name; std::optional<LaunchIntent> intent; const char* failure; };
    const Case cases[] = {
        {"no intent", std::nullopt, ""},
        {"another action", LaunchIntent{"android.intent.action.MAIN", {}, {}}, ""},
        {"intent unreadable", SimulatedAndroidDevice::RefreshIntent(1), "java.lang.SecurityException: denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetWorld w;
        w.fake->SetLaunchIntent(c.intent);
        if (*c.failure) w.fake->FailCall("PomeluActivity.getIntent", c.failure);
        AndroidDataBridge::Instance();
        w.w.RunFor(3);
        EXPECT_EQ(w.fake->widgetRecords.size(), 1u);
        EXPECT_FALSE(w.w.log().Contains("检测到小组件刷新请求"));
        // Compared with a bool so that the error is required in the failing case and forbidden in
        // the others.
        EXPECT_EQ(w.w.log().Contains(LogLevel::Error, "[AndroidDataBridge] 检查刷新Intent失败: java.lang.SecurityException"),
                  *c.failure != 0);
    }
}

// Uses a suite name of its own because gtest does not let TEST and TEST_F share a suite.
TEST(AndroidBridgeOffAndroid, LogsOneInitialisationErrorAndNeverSyncs) {
    WidgetWorld w;
    // The runtime is swapped before the bridge exists, so initialisation itself fails. The bridge
    // then stays quiet: ten seconds of passes add no second error and never reach the plugin.
    AndroidServices::Of(w.w.engine()).SetRuntime(std::make_unique<NoAndroidRuntime>());
    w.AddPet("pet_001", "Pet_Dog", "旺财");
    auto* bridge = AndroidDataBridge::Instance();
    w.w.RunFor(10);
    EXPECT_FALSE(bridge->isInitialized());
    EXPECT_EQ(w.w.log().Count("[AndroidDataBridge] 初始化失败: "), 1);
    EXPECT_FALSE(w.w.log().Contains("[AndroidWidgetPlugin]"));
    EXPECT_FALSE(w.w.log().Contains("数据已同步"));
}

// A constructor that throws is remembered. Later calls only warn that the plugin is not
// initialised, and the questions get their neutral answers, false and "{}".
TEST_F(AndroidBridgeTest, PluginFailures) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.fake->FailCall("AndroidWidgetPlugin.<init>", "java.lang.ClassNotFoundException: plugin");
    auto* bridge = StartBridge();
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Error, "[AndroidWidgetPlugin] 插件初始化失败: java.lang.ClassNotFoundException"));
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Warning, "[AndroidWidgetPlugin] 插件未初始化"));
    bridge->ForceSyncNow();
    EXPECT_EQ(ww.fake->CallsTo("<init>").size(), 1u);  // never retried
    EXPECT_FALSE(AndroidWidgetPlugin::IsWidgetSupported());
    EXPECT_EQ(AndroidWidgetPlugin::GetDeviceInfo(), "{}");
}

// The first call creates the plugin, so the failures set afterwards hit the single methods and not
// the constructor. Each one is caught and logged by the plugin, and the caller gets false, "{}" or
// simply a return.
TEST_F(AndroidBridgeTest, PluginMethodFailuresGiveNeutralAnswers) {
    EXPECT_TRUE(AndroidWidgetPlugin::IsWidgetSupported());
    EXPECT_EQ(AndroidWidgetPlugin::GetDeviceInfo(), R"({"model":"fake"})");
    EXPECT_TRUE(ww.w.log().Contains("[AndroidWidgetPlugin] 插件初始化成功"));
    const std::pair<const char*, const char*> failing[] = {
        {"updateWidgetData", "[AndroidWidgetPlugin] 更新小组件数据失败: boom"},
        {"playPetAnimation", "[AndroidWidgetPlugin] 播放动画失败: boom"},
        {"refreshAllWidgets", "[AndroidWidgetPlugin] 刷新小组件失败: boom"},
        {"isWidgetSupported", "[AndroidWidgetPlugin] 检查小组件支持失败: boom"},
        {"getDeviceInfo", "[AndroidWidgetPlugin] 获取设备信息失败: boom"},
    };
    for (auto [method, log] : failing) ww.fake->FailCall(std::string("AndroidWidgetPlugin.") + method, "boom");
    AndroidWidgetPlugin::UpdateWidgetData("{}");
    AndroidWidgetPlugin::PlayPetAnimation("Pet_Dog", "run");
    AndroidWidgetPlugin::RefreshAllWidgets();
    EXPECT_FALSE(AndroidWidgetPlugin::IsWidgetSupported());
    EXPECT_EQ(AndroidWidgetPlugin::GetDeviceInfo(), "{}");
    for (auto [method, log] : failing) EXPECT_TRUE(ww.w.log().Contains(LogLevel::Error, log)) << method;

    // No bridge is started in this test, so Cleanup alone has to bring the live handles down to
    // zero.
    AndroidWidgetPlugin::Cleanup();
    EXPECT_FALSE(AndroidWidgetPlugin::HasPluginInstance());
    EXPECT_EQ(ww.fake->LiveHandles(), 0);
    AndroidWidgetPlugin::UpdateWidgetData("{}");
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Warning, "[AndroidWidgetPlugin] 插件未初始化"));
}

// The plugin logs the Java exception itself and the bridge marks the pet as synced all the same,
// unlike the iOS bridge, which tries a failed store again on its next pass.
TEST_F(AndroidBridgeTest, AFailingPushKeepsTheChangeMarks) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.fake->FailCall("AndroidWidgetPlugin.updateWidgetData", "java.io.IOException: full");
    auto* bridge = StartBridge();
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Error, "[AndroidWidgetPlugin] 更新小组件数据失败: java.io.IOException: full"));
    EXPECT_EQ(bridge->lastSyncedPetId(), "pet_001");
    EXPECT_TRUE(bridge->lastWidgetEnabled());
}

// The chosen id is read at each call, so no sync pass is needed between a change and the
// animation. With no widget pet or an unknown one the template is Pet_CatBrown; there is no
// fallback to the first pet, which is a Pet_Dog here.
TEST_F(AndroidBridgeTest, PlayPetAnimationSendsTheWidgetPetsTemplate) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.AddPet("pet_002", "Pet_CatWhite", "小白");
    auto* bridge = StartBridge();
    bridge->PlayPetAnimation(AndroidAnimationHelper::GetAnimationString(AndroidAnimationType::Run));
    ww.save().playerData.selectedDynamicIslandPetId = "pet_002";
    bridge->PlayPetAnimation("laydown");
    ww.save().playerData.selectedDynamicIslandPetId = "pet_999";
    bridge->PlayPetAnimation("sit");
    using P = std::pair<std::string, std::string>;
    EXPECT_THAT(ww.fake->animations, ElementsAre(P{"Pet_CatBrown", "run"}, P{"Pet_CatWhite", "laydown"},
                                                 P{"Pet_CatBrown", "sit"}));
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 播放动画: Pet_CatWhite - laydown"));
}

// Clearing the cache also forgets the last synced id but keeps the enabled mark, so the next sync
// pushes a record although the save is unchanged.
TEST_F(AndroidBridgeTest, CacheClearingAndDiagnostics) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    auto* bridge = StartBridge();
    bridge->ClearPetDataCache();
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 已清理宠物数据缓存，共清理 1 个缓存项"));
    EXPECT_TRUE(bridge->lastWidgetEnabled());
    bridge->SyncToAndroid();  // the id now counts as changed
    EXPECT_EQ(ww.fake->widgetRecords.size(), 2u);
    ww.saves->ClearCurrentSaveData();
    bridge->ShowCurrentAndroidData();
    EXPECT_TRUE(ww.w.log().Contains("[AndroidDataBridge] 无存档数据"));
}

TEST_F(AndroidBridgeTest, OneBridgePerRunAndHandlesReleasedWithIt) {
    auto* bridge = StartBridge();
    EXPECT_TRUE(bridge->gameObject()->scene() == &ww.w.engine().scenes().PersistentScene());
    // A second bridge removes its whole game object, so `second` must not be used after the step
    // below.
    GameObject* second = ww.w.Create("Another");
    second->AddComponent<AndroidDataBridge>();
    ww.w.Step();
    EXPECT_EQ(AndroidDataBridge::Instance(), bridge);
    EXPECT_EQ(ww.w.engine().scenes().Find("Another"), nullptr);

    // Taken after the duplicate is gone, so the drop of two comes from the real bridge alone.
    const int held = ww.fake->LiveHandles();
    Destroy(bridge->gameObject());
    ww.w.Step();
    EXPECT_EQ(ww.fake->LiveHandles(), held - 2);  // its activity and player-class handles
}

// Each frame lasts 150 ms: 5 frames give 750 and 4 give 600. The value 9 is no known animation and
// takes the name "sit" but only one frame, hence 150.
TEST(AndroidAnimationHelper, NamesFramesAndDurations) {
    struct Row { int type; const char* name; int frames; int duration; };
    const Row rows[] = {{0, "sit", 5, 750}, {1, "run", 4, 600}, {2, "laydown", 2, 300}, {9, "sit", 1, 150}};
    for (const Row& r : rows) {
        auto t = static_cast<AndroidAnimationType>(r.type);
        EXPECT_EQ(AndroidAnimationHelper::GetAnimationString(t), r.name);
        EXPECT_EQ(AndroidAnimationHelper::GetAnimationFrameCount(t), r.frames);
        EXPECT_EQ(AndroidAnimationHelper::GetAnimationDuration(t), r.duration);
    }
}

}  // namespace
}  // namespace pomelu
