/*
 * Exercises the store on a real JSON file in a temporary folder, with a log whose lines are
 * captured. Changes stay in memory until Flush or the store's destruction writes them, so the
 * tests close a store by scope and open a second one on the same path to see what reached the
 * disk. The captured log shows the other side: damaged files and failed saves must be reported,
 * while ordinary use and foreign values must stay silent.
 */
#include "platform/io/KeyValueStore.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class KeyValueStoreTest : public ::testing::Test {
protected:
    KeyValueStoreTest() { log.AddSink(capture); }
    std::string File() const { return dir / "prefs.json"; }

    test::TempFolder dir;
    Log log;
    // The default initialiser runs before the constructor body, so the sink already exists when it
    // is added to the log.
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(KeyValueStoreTest, ValuesAndFallbacks) {
    KeyValueStore store(File(), &log);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name", "none"), "none");
    EXPECT_EQ(store.GetInt("count", -1), -1);

    store.SetString("name", "小白");
    store.SetInt("count", 42);
    store.SetInt("negative", -5);
    EXPECT_TRUE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name"), "小白");
    EXPECT_EQ(store.GetInt("count"), 42);
    EXPECT_EQ(store.GetInt("negative"), -5);
    // A key read as the other kind gives the fallback.
    EXPECT_EQ(store.GetString("count", "fb"), "fb");
    EXPECT_EQ(store.GetInt("name", 7), 7);

    // Setting a key as the other kind replaces the number; the key keeps a single entry, as the
    // list of keys below shows.
    store.SetString("count", "now text");
    EXPECT_EQ(store.GetString("count"), "now text");
    store.DeleteKey("name");
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_THAT(store.Keys(), ElementsAre("count", "negative"));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(capture->entries.empty());
}

TEST_F(KeyValueStoreTest, NothingIsWrittenUntilFlushAndFlushedValuesReload) {
    {
        KeyValueStore store(File(), &log);
        store.SetString("iOS_WidgetData", R"({"pets":[{"name":"小白"}]})");
        store.SetInt("b", 2);
        store.SetString("a", "1");
        // Three values are set but no file exists yet: only the flush below creates it.
        EXPECT_FALSE(Exists(File()));
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    KeyValueStore again(File(), &log);
    EXPECT_EQ(again.GetString("iOS_WidgetData"), R"({"pets":[{"name":"小白"}]})");
    EXPECT_EQ(again.GetInt("b"), 2);
    EXPECT_THAT(again.Keys(), ElementsAre("iOS_WidgetData", "b", "a"));  // first-set order
    EXPECT_THAT(dir.Entries(), ElementsAre("prefs.json"));
}

TEST_F(KeyValueStoreTest, UnsavedChangesAreFlushedWhenTheStoreGoes) {
    { KeyValueStore(File(), &log).SetString("k", "v"); }
    // The temporary store above was destroyed at the end of its statement without a call to Flush,
    // so the value can only have come from its destructor.
    EXPECT_EQ(KeyValueStore(File(), &log).GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, FlushCreatesTheFolder) {
    const std::string nested = dir / "sub/dir/prefs.json";
    KeyValueStore store(nested, &log);
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Flush());
    // This store is opened without a log, so the log argument is optional.
    EXPECT_EQ(KeyValueStore(nested).GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken syntax, valid JSON that is not an object, an empty file, bytes that are not UTF-8,
    // and text after a complete object: each counts as damage.
    const std::string bad[] = {"{not json", "[1, 2]", "\"text\"", "", "\xFF\xFE{}", "{\"a\": 1} trailing"};
    for (const auto& content : bad) {
        SCOPED_TRACE(content);
        // Without this, a warning from an earlier round could satisfy the checks of this one.
        capture->Clear();
        ASSERT_TRUE(WriteAllText(File(), content));
        {
            KeyValueStore store(File(), &log);
            EXPECT_TRUE(store.Keys().empty());
            EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[KeyValueStore] "));
            EXPECT_TRUE(capture->Contains(File() + ".damaged"));
            EXPECT_EQ(ReadAllText(File() + ".damaged").value, content);
            // The damaged file is moved and not copied, so the normal name is free until the fresh
            // value is saved at the end of this scope.
            EXPECT_FALSE(Exists(File()));
            store.SetString("fresh", "yes");
        }
        EXPECT_EQ(KeyValueStore(File(), &log).GetString("fresh"), "yes");
        // Only the saved file is removed. The .damaged file stays, so from the second round on the
        // content check above also shows that an older one gets replaced.
        ASSERT_TRUE(Delete(File()));
    }
}

TEST_F(KeyValueStoreTest, ForeignValuesInAValidFileAreKeptButNotMisread) {
    ASSERT_TRUE(WriteAllText(File(), R"({"big": 5000000000, "float": 1.5, "list": [1], "ok": 3, "neg": -2147483648})"));
    KeyValueStore store(File(), &log);
    EXPECT_TRUE(capture->entries.empty());
    // 5000000000 is above 2147483647, the largest 32-bit int, so the fallback comes back and not a
    // cut-off number. -2147483648 is the smallest value that fits and is read as it is.
    EXPECT_EQ(store.GetInt("big", -1), -1);  // does not fit an int
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("list", "fb"), "fb");
    EXPECT_EQ(store.GetInt("ok"), 3);
    EXPECT_EQ(store.GetInt("neg"), -2147483648);
    store.SetInt("ok", 4);
    ASSERT_TRUE(store.Flush());
    KeyValueStore again(File(), &log);
    // Saving one changed value must also write back the entries the store cannot read itself, in
    // their old order.
    EXPECT_THAT(again.Keys(), ElementsAre("big", "float", "list", "ok", "neg"));
    EXPECT_EQ(again.GetInt("ok"), 4);
}

TEST_F(KeyValueStoreTest, IllFormedTextIsStoredAsValidUtf8) {
    {
        KeyValueStore store(File(), &log);
        // The literal is split because "c" is a hex digit and would otherwise be read as part of
        // the escape. The stray byte FF becomes EF BF BD, the UTF-8 form of the replacement
        // character U+FFFD, already in memory and not only on disk.
        store.SetString("name", "ab\xFF" "c");
        EXPECT_EQ(store.GetString("name"), "ab\xEF\xBF\xBD" "c");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(KeyValueStore(File(), &log).GetString("name"), "ab\xEF\xBF\xBD" "c");
    EXPECT_TRUE(capture->entries.empty());
}

TEST_F(KeyValueStoreTest, FailedFlushIsLoggedAndKeepsChangesPending) {
    // A plain file stands where the store needs its folder, so the flush cannot create it.
    ASSERT_TRUE(WriteAllText(dir / "blocker", "a file where a folder should be"));
    KeyValueStore store(dir / "blocker/prefs.json", &log);
    store.SetString("k", "v");
    auto status = store.Flush();
    EXPECT_FALSE(status);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "[KeyValueStore] 保存失败: "));
    EXPECT_TRUE(capture->Contains(status.error));
    EXPECT_EQ(store.GetString("k"), "v");

    ASSERT_TRUE(Delete(dir / "blocker"));
    // No value was set again: the flush succeeds with the change left pending by the failed one.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
}

}  // namespace
}  // namespace pomelu
