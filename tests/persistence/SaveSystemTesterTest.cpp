/*
 * Presses F1 to F4 on a tester component and reads the results from the save manager, the log and
 * the save file. The first test leaves the developer keys off and expects no reaction; the second
 * turns them on and walks one save through its life. Each key press is followed by a step, so that
 * a frame handles it.
 */
#include <gtest/gtest.h>

#include "persistence/SaveManager.h"
#include "persistence/SaveSystemTester.h"
#include "platform/input/Input.h"
#include "tests/persistence/SaveTestSupport.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

TEST(SaveSystemTester, KeysAreDeadWithoutDeveloperKeys) {
    TestWorld w;
    w.Create("Tester")->AddComponent<SaveSystemTester>();
    SaveManager* saves = SaveManager::Instance();
    saves->SetCurrentSaveData(SaveData());
    // The save must exist before F3 is pressed, or the check below would pass with nothing to
    // delete.
    ASSERT_TRUE(saves->Save());
    Input& input = w.engine().Service<Input>();
    for (const char* key : {"F1", "F2", "F3", "F4"}) {
        input.Key(key);
        w.Step();
    }
    EXPECT_TRUE(saves->HasSaveFile());  // F3 deleted nothing
    EXPECT_FALSE(w.log().Contains("[SaveSystemTester]"));
}

TEST(SaveSystemTester, FunctionKeysRunTheDiagnostics) {
    TestWorld w;
    w.engine().Service<DeveloperKeys>().enabled = true;
    w.Create("Tester")->AddComponent<SaveSystemTester>();
    Input& input = w.engine().Service<Input>();
    SaveManager* saves = SaveManager::Instance();

    input.Key("F1");  // summary (none yet), load, save
    w.Step();
    EXPECT_TRUE(w.log().Contains("[SaveSystemTester] 没有存档信息"));
    EXPECT_TRUE(w.log().Contains("[SaveSystemTester] 保存成功"));
    EXPECT_TRUE(saves->HasSaveFile());

    input.Key("F2");  // a test pet, written
    w.Step();
    ASSERT_EQ(saves->GetCurrentSaveData()->petsData.size(), 1u);
    // Searching the file's own bytes proves the pet reached the disk, not just the data in memory.
    EXPECT_NE(ReadBytes(SaveFilePath(w)).find("测试宠物"), std::string::npos);

    input.Key("F4");
    w.Step();
    EXPECT_TRUE(w.log().Contains("宠物 1 只"));

    // Deletion comes last because F4 needs the pet that F2 added.
    input.Key("F3");
    w.Step();
    EXPECT_FALSE(saves->HasSaveFile());
    EXPECT_EQ(saves->GetCurrentSaveData(), nullptr);
}

}  // namespace
