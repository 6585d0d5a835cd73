/*
 * Checks which files beside the save are deleted as leftovers of an interrupted write. A table of
 * names is written to the data folder, the save manager is started, and the folder is compared
 * with the table. The other tests hold the writer's lock or change the save's file name, then call
 * the cleanup directly and check its count of removed files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "tests/persistence/SaveTestSupport.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

bool Present(TestWorld& w, const std::string& name) { return std::filesystem::exists(w.dataDir() / name); }

// Names next to the save: which are a killed writer's leftovers and which must stay.
const std::vector<std::pair<std::string, bool>> kNames = {
    {".save.json.tmp-4242-0", true},
    {".save.json.tmp-7-13", true},
    {".save.json.bak.tmp-4242-1", true},   // the backup's writer, killed
    {".save.json.bak.tmp-4242-", false},
    {".save.json.bak", false},
    {".save.json.tmp-4242-", false},       // no attempt number
    {".save.json.tmp-ab-0", false},        // not a process id
    {".save.json.tmp-1-0.bak", false},     // something else that starts the same
    {"save.json.tmp-1-0", false},          // not hidden: not ours
    {".other.json.tmp-1-0", false},        // another file's writer
    {"save.json.damaged-20250101-120000", false},
};

TEST(StaleTempFiles, SaveManagerStartRemovesOnlyWriterLeftovers) {
    TestWorld w;
    WriteBytes(SaveFilePath(w), R"({"playerData":{"heartCurrency":3}})");
    // The files must be in place before Instance(), since the cleanup under test happens as the
    // manager starts.
    for (auto& [name, stale] : kNames) WriteBytes((w.dataDir() / name).string(), "partial");

    SaveManager* saves = SaveManager::Instance();

    for (auto& [name, stale] : kNames) EXPECT_EQ(Present(w, name), !stale) << name;
    EXPECT_TRUE(Present(w, "save.json"));
    EXPECT_TRUE(w.log().Contains(".save.json.tmp-4242-0"));
    // The save itself still loads with its stored value, so the cleanup has not harmed it.
    EXPECT_EQ(saves->LoadSave().playerData.heartCurrency, 3);
}

TEST(StaleTempFiles, LeftAloneWhileAWriterHoldsTheLock) {
    TestWorld w;
    const std::string temp = (w.dataDir() / ".save.json.tmp-4242-0").string();
    WriteBytes(temp, "being written");
    // The lock is taken before the manager starts, so both the cleanup at start and the direct
    // call below meet a busy writer and remove nothing.
    SaveFileLock writer(SaveFilePath(w), 0);
    ASSERT_TRUE(writer.held());

    SaveManager* saves = SaveManager::Instance();
    EXPECT_TRUE(std::filesystem::exists(temp));
    EXPECT_EQ(saves->RemoveStaleTempFiles(), 0);
}

TEST(StaleTempFiles, FollowsTheConfiguredFileName) {
    TestWorld w;
    SaveManager* saves = SaveManager::Instance();
    saves->saveFileName = "slot2.json";
    // Both files appear after the manager has started, so the explicit call has to remove them;
    // just the one named after slot2.json counts.
    WriteBytes((w.dataDir() / ".slot2.json.tmp-5-0").string(), "x");
    WriteBytes((w.dataDir() / ".save.json.tmp-5-0").string(), "x");

    EXPECT_EQ(saves->RemoveStaleTempFiles(), 1);
    EXPECT_FALSE(Present(w, ".slot2.json.tmp-5-0"));
    EXPECT_TRUE(Present(w, ".save.json.tmp-5-0"));
}

}  // namespace
