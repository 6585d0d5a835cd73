/*
 * Checks how the iOS bridge keeps one record in a key-value store, and the checker that reports on
 * that setup. A timer pass or an explicit sync builds the record from the save, compares it with
 * the last one stored, then sets and flushes it only if it differs. A failed flush leaves the
 * change pending for the next pass. Most tests count calls on the fake store in WidgetWorld, while
 * one puts a real file behind the same interface.
 */
#include "widgets/IOSDataBridge.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "widgets/IOSIntegrationChecker.h"
#include "tests/widgets/WidgetWorld.h"

namespace pomelu {
namespace {

using test::WidgetWorld;

class IOSBridgeTest : public ::testing::Test {
protected:
    IOSDataBridge* StartBridge() {
        auto* bridge = IOSDataBridge::Instance();
        ww.w.Step();
        return bridge;
    }
    WidgetWorld ww;
};

// The first pass is skipped only when the island is off and no widget pet is chosen; either one
// alone is enough to store. An age argument of 3 comes out as ageInDays 4, since the first day
// counts as day 1.
TEST_F(IOSBridgeTest, FirstPassStoresUnlessSwitchedOffWithoutWidgetPet) {
    struct Case { const char* name; bool island; const char* widgetPet; bool stored; };
    const Case cases[] = {
        {"island on, no widget pet", true, "", true},
        {"island off, widget pet", false, "pet_001", true},
        {"island off, no widget pet", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetWorld w;
        w.AddPet("pet_001", "Pet_CatWhite", "小白", 3);
        w.save().playerData.dynamicIslandEnabled = c.island;
        w.save().playerData.selectedDynamicIslandPetId = c.widgetPet;
        IOSDataBridge::Instance();
        w.w.Step();
        EXPECT_EQ(w.store->sets, c.stored ? 1 : 0);
        EXPECT_EQ(w.store->flushes, c.stored ? 1 : 0);
        // Nothing was stored in this case, so there is no record to read.
        if (!c.stored) continue;
        Json r = w.IosRecord();
        EXPECT_EQ(r["dynamicIslandEnabled"], c.island);
        EXPECT_EQ(r["selectedPetId"], c.widgetPet);
        // No first-pet fallback: without a widget pet the pet record stays empty.
        EXPECT_EQ(r["selectedPetData"]["petName"], *c.widgetPet ? "小白" : "");
        EXPECT_EQ(r["selectedPetData"]["ageInDays"], *c.widgetPet ? 4 : 0);
    }
}

// ForceSyncNow skips the wait but not the comparison: two calls on an unchanged save store
// nothing, whereas the Android bridge would push both times.
TEST_F(IOSBridgeTest, StoresOnlyChanges) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.save().playerData.selectedDynamicIslandPetId = "pet_001";
    auto* bridge = StartBridge();
    ASSERT_EQ(ww.store->sets, 1);
    bridge->ForceSyncNow();
    bridge->ForceSyncNow();
    ww.w.RunFor(6);  // only the update time would differ
    EXPECT_EQ(ww.store->sets, 1);

    ww.save().playerData.dynamicIslandEnabled = false;  // switched off in the settings
    bridge->ForceSyncNow();
    EXPECT_EQ(ww.store->sets, 2);
    EXPECT_EQ(ww.IosRecord()["dynamicIslandEnabled"], false);

    ww.save().petsData[0].satiety = 12;  // fed or hungry: within one interval
    ww.w.RunFor(2.05);
    EXPECT_EQ(ww.store->sets, 3);
    EXPECT_EQ(ww.IosRecord()["selectedPetData"]["satiety"], 12);
    EXPECT_FALSE(bridge->IsLiveActivityActive());
}

TEST_F(IOSBridgeTest, AFailedFlushIsRetriedOnTheNextPass) {
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.save().playerData.selectedDynamicIslandPetId = "pet_001";
    ww.store->failFlush = "No space left on device";
    StartBridge();
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Error, "[IOSDataBridge] 数据同步失败: No space left on device"));
    ww.store->failFlush.clear();
    ww.w.RunFor(2.05);
    // One failed flush and one successful retry make two; the 4.1 s after it cover further passes,
    // which find the record stored.
    EXPECT_EQ(ww.store->flushes, 2);
    ww.w.RunFor(4.1);
    EXPECT_EQ(ww.store->flushes, 2);  // stored, so nothing more
}

// The warning is tied to each disappearance of the save, not to each pass: 6 s without one logs it
// once, and it is armed again when a save returns. The record is emptied only if one had been
// stored before.
TEST_F(IOSBridgeTest, MissingSaveWarnsOnceAndADeletedSaveEmptiesTheRecord) {
    ww.saves->ClearCurrentSaveData();
    StartBridge();
    ww.w.RunFor(6);
    EXPECT_EQ(ww.w.log().Count("[IOSDataBridge] 存档数据不可用，小组件显示空状态"), 1);
    EXPECT_EQ(ww.store->sets, 0);  // nothing was written, nothing to empty

    ww.saves->SetCurrentSaveData(SaveData());
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.save().playerData.selectedDynamicIslandPetId = "pet_001";
    ww.w.RunFor(2.1);
    ASSERT_EQ(ww.IosRecord()["selectedPetData"]["petName"], "旺财");
    ww.saves->ClearCurrentSaveData();  // deleted
    ww.w.RunFor(6);
    EXPECT_EQ(ww.IosRecord()["selectedPetId"], "");
    EXPECT_EQ(ww.IosRecord()["selectedPetData"]["petId"], "");
    EXPECT_EQ(ww.w.log().Count("[IOSDataBridge] 存档数据不可用，小组件显示空状态"), 2);  // once for each absence
}

// The file-backed store the ios-sim platform uses.
TEST(IOSFileStore, RecordIsReplacedAtomicallyAndAFailedWriteIsRetried) {
    WidgetWorld ww;
    const std::string path = IosServices::DefaultStorePath(ww.w.dataDir().string());
    // The file store replaces the fake one before the bridge is created, so the first pass already
    // writes to disk.
    IosServices::Of(ww.w.engine()).SetStore(std::make_unique<FileKeyValueStore>(path, &ww.w.engine().log()));
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    ww.save().playerData.selectedDynamicIslandPetId = "pet_001";
    auto* bridge = IOSDataBridge::Instance();
    ww.w.Step();
    ASSERT_TRUE(Exists(path));
    const std::string first = ReadAllText(path).value;
    EXPECT_NE(first.find("旺财"), std::string::npos);

    // A reader that opened the old file keeps a complete old file: the new one comes by rename.
    const std::string oldLink = path + ".reader";
    // The link names the same file data as `path`. Writing in place would show through it, while a
    // rename only gives `path` a new file and leaves the link on the old text.
    std::filesystem::create_hard_link(path, oldLink);
    ww.save().petsData[0].displayName = "大黄";
    bridge->SyncToIOS();
    EXPECT_EQ(ReadAllText(oldLink).value, first);
    EXPECT_NE(ReadAllText(path).value.find("大黄"), std::string::npos);
    // Has to go before the count below, which expects the store file to be the only one in the
    // folder.
    std::filesystem::remove(oldLink);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(ParentPath(path))) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // no temporary file left

    // A path that cannot be written: the pass logs and the next one tries again.
    std::filesystem::remove(path);
    // A directory under the store's own name makes the replacement fail without touching file
    // permissions.
    std::filesystem::create_directory(path);
    ww.save().petsData[0].energy = 5;
    bridge->SyncToIOS();
    EXPECT_TRUE(ww.w.log().Contains(LogLevel::Error, "[IOSDataBridge] 数据同步失败: "));
    std::filesystem::remove(path);
    bridge->SyncToIOS();
    // The record is kept as a string inside the store's JSON, so its quotes appear in the file
    // with a backslash before them.
    EXPECT_NE(ReadAllText(path).value.find("\\\"energy\\\": 5"), std::string::npos);
}

TEST(IOSIntegrationChecker, LogsTheStateAndWritesAReportOnlyWhenAsked) {
    WidgetWorld ww;
    ww.AddPet("pet_001", "Pet_Dog", "旺财");
    // Names a pet that is not in the save, so the log has to mark it as not existing while still
    // counting one pet.
    ww.save().playerData.selectedDynamicIslandPetId = "pet_009";
    auto* checker = ww.w.Create("Checker")->AddComponent<IOSIntegrationChecker>();
    ww.w.Step();
    EXPECT_TRUE(ww.w.log().Contains("[IOSIntegrationChecker] SaveManager: 存在"));
    EXPECT_TRUE(ww.w.log().Contains("宠物数量: 1, 灵动岛: 开启, 小组件宠物: pet_009 (不存在)"));
    const std::string path = JoinPath(ww.w.dataDir().string(), IOSIntegrationChecker::REPORT_FILE);
    EXPECT_FALSE(Exists(path));  // checking writes nothing

    const std::string report = checker->GenerateConfigReport();
    // rfind with position 0 can match only at the very start, so this tests that the report begins
    // with its title.
    EXPECT_EQ(report.rfind("=== Fluffaroon iOS集成配置报告 ===", 0), 0u);
    EXPECT_EQ(ReadAllText(path).value, report);
    checker->TestDataSync();
    EXPECT_GE(ww.store->sets, 1);
}

}  // namespace
}  // namespace pomelu
