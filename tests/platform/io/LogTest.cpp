/*
 * Covers the log from its level filter to the sinks that receive the lines. Most tests send
 * entries through a Log, or straight into a sink, and compare the exact text that arrives in
 * memory, on stderr or in a file. File tests use a fixed time stamp so that whole files can be
 * compared, and close the sink by scope before reading where its last output matters. Rotation is
 * checked with a small size limit and a listing of the folder.
 */
#include "platform/io/Log.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

using ::testing::ElementsAre;

// Turns captured entries into "[I] text" strings, so that one comparison covers level, text and
// order.
std::vector<std::string> Texts(const CaptureSink& sink) {
    std::vector<std::string> out;
    for (const auto& e : sink.entries) out.push_back(std::string(LevelTag(e.level)) + " " + e.text);
    return out;
}

TEST(Log, LevelsBelowTheMinimumAreDropped) {
    Log log;
    auto sink = std::make_shared<CaptureSink>();
    log.AddSink(sink);
    EXPECT_EQ(log.MinLevel(), LogLevel::Info);  // debug is off unless asked for
    log.Debug("d");
    log.Info("i");
    log.Warning("w");
    log.Error("e");
    EXPECT_THAT(Texts(*sink), ElementsAre("[I] i", "[W] w", "[E] e"));

    sink->Clear();
    log.SetMinLevel(LogLevel::Warning);
    // Enabled gives the same answer as the filter, so a caller can ask before building a costly
    // message.
    EXPECT_FALSE(log.Enabled(LogLevel::Info));
    log.Info("i");
    log.Write(LogLevel::Error, "e");
    EXPECT_THAT(Texts(*sink), ElementsAre("[E] e"));

    sink->Clear();
    log.SetMinLevel(LogLevel::Debug);
    log.Debug("d");
    EXPECT_THAT(Texts(*sink), ElementsAre("[D] d"));
}

TEST(Log, EverySinkGetsEachLineUntilRemoved) {
    Log log;
    auto a = std::make_shared<CaptureSink>(), b = std::make_shared<CaptureSink>();
    // With no sink added yet this line is lost; the sinks added below must not receive it later.
    log.Info("before any sink");
    log.AddSink(a);
    log.AddSink(b);
    log.Info("both");
    log.RemoveSink(a);
    log.Info("only b");
    log.RemoveSink(a);  // removing twice is harmless
    EXPECT_THAT(Texts(*a), ElementsAre("[I] both"));
    EXPECT_THAT(Texts(*b), ElementsAre("[I] both", "[I] only b"));
}

TEST(Log, CaptureSinkQueries) {
    CaptureSink sink;
    sink.Write({LogLevel::Warning, "[SaveManager] 存档读取失败: bad"});
    sink.Write({LogLevel::Info, "[SaveManager] 存档已保存"});
    sink.Write({LogLevel::Info, "[SaveManager] 存档已保存"});
    EXPECT_TRUE(sink.Contains("读取失败"));
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "读取失败"));
    EXPECT_FALSE(sink.Contains(LogLevel::Error, "读取失败"));
    EXPECT_FALSE(sink.Contains("missing"));
    // Count is the number of entries that contain the text, whatever their level: one warning and
    // two infos here.
    EXPECT_EQ(sink.Count("[SaveManager]"), 3);
    EXPECT_EQ(sink.Count("已保存"), 2);
    sink.Clear();
    EXPECT_EQ(sink.Count(""), 0);
}

TEST(Log, StderrLinesCarryTheLevelTag) {
    Log log;
    log.AddSink(std::make_shared<StderrSink>());
    ::testing::internal::CaptureStderr();
    log.Warning("[TapTapLogin] 登录失败");
    log.Info("ok");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[W] [TapTapLogin] 登录失败\n[I] ok\n");
}

// A constant stamp makes the file content predictable. The default limit of 1 MiB is far above
// what the tests using it write, so no rotation disturbs them.
FileSink::Options Stamped(int64_t maxBytes = 1024 * 1024) {
    FileSink::Options o;
    o.maxBytes = maxBytes;
    o.stamp = [] { return std::string("2026-01-01 12:00:00.000"); };
    return o;
}

TEST(Log, FileSinkAppendsTimeStampedLines) {
    test::TempFolder dir;
    const std::string path = dir / "pomelu.log";
    {
        Log log;
        auto file = std::make_shared<FileSink>(path, Stamped());
        ASSERT_TRUE(file->IsOpen());
        log.AddSink(file);
        log.Info("第一次运行");
        // Read while the sink is still open, so the line must already have left its buffer.
        EXPECT_EQ(ReadAllText(path).value, "2026-01-01 12:00:00.000 [I] 第一次运行\n");  // flushed per line
    }
    {
        Log log;
        // A new sink on the same path must append. The pattern below begins with a newline, so it
        // matches only if the first run's line still stands before the second.
        log.AddSink(std::make_shared<FileSink>(path));  // the local time now
        log.Error("second run");
    }
    const std::string text = ReadAllText(path).value;
    EXPECT_THAT(text, ::testing::ContainsRegex("\n[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} "
                                               "\\[E\\] second run\n$"));
}

// A day of the same line must not fill the disk: a run of repeats is one line with its count.
TEST(Log, FileSinkCollapsesRepeatedLines) {
    test::TempFolder dir;
    const std::string path = dir / "pomelu.log";
    {
        FileSink sink(path, Stamped());
        const LogEntry lines[] = {{LogLevel::Warning, "没有可食用且未使用的食物"}, {LogLevel::Warning, "没有可食用且未使用的食物"},
                                  {LogLevel::Warning, "没有可食用且未使用的食物"}, {LogLevel::Info, "没有可食用且未使用的食物"},
                                  {LogLevel::Info, "b"}, {LogLevel::Info, "b"}, {LogLevel::Info, "c"},
                                  {LogLevel::Info, "c"}};
        // The first warning is written at once and its two repeats become one line with the count
        // 2. The fourth entry has the same text but another level, so it starts a new run. The
        // count of a run comes out when a different entry arrives, or on closing, as for "c".
        for (const auto& e : lines) sink.Write(e);
    }  // closing writes the last run's count
    const std::string s = "2026-01-01 12:00:00.000 ";
    EXPECT_EQ(ReadAllText(path).value, s + "[W] 没有可食用且未使用的食物\n" + s + "[W] ... (重复 2 次)\n" + s +
                                           "[I] 没有可食用且未使用的食物\n" + s + "[I] b\n" + s + "[I] ... (重复 1 次)\n" + s +
                                           "[I] c\n" + s + "[I] ... (重复 1 次)\n");
}

// At the size limit the file moves to .1, .1 to .2, and the oldest is dropped.
TEST(Log, FileSinkRotatesKeepingTwoOldFiles) {
    test::TempFolder dir;
    const std::string path = dir / "pomelu.log";
    const int64_t limit = 200;
    {
        FileSink sink(path, Stamped(limit));
        // A line takes 35 or 36 bytes: 24 for the stamp and space, 4 for the tag, 6 or 7 for the
        // text, 1 for the newline. At most five fit into 200 bytes, so 40 lines need at least
        // eight files and the oldest must be dropped.
        for (int i = 0; i < 40; ++i) sink.Write({LogLevel::Info, "line " + std::to_string(i)});
    }
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pomelu.log", "pomelu.log.1", "pomelu.log.2"}));
    for (const char* name : {"pomelu.log", "pomelu.log.1", "pomelu.log.2"}) {
        auto length = Length(dir / name);
        EXPECT_GT(length.value, 0) << name;
        EXPECT_LE(length.value, limit) << name;
    }
    const std::string newest = ReadAllText(path).value, older = ReadAllText(dir / "pomelu.log.1").value;
    EXPECT_NE(newest.find("line 39\n"), std::string::npos);
    // The last line must be in the current file alone; finding it in .1 as well would mean that
    // rotation had copied and not moved.
    EXPECT_EQ(older.find("line 39\n"), std::string::npos);
    EXPECT_NE(older.find("line "), std::string::npos);

    // A file an earlier run left full moves aside when the next run starts.
    WriteAllText(path, std::string(300, 'x') + "\n");
    {
        // The file holds 301 bytes against a limit of 200, so it has to move before the first new
        // line is written.
        FileSink sink(path, Stamped(limit));
        sink.Write({LogLevel::Info, "new run"});
    }
    EXPECT_EQ(ReadAllText(path).value, "2026-01-01 12:00:00.000 [I] new run\n");
    // 300 letters and the newline: the old content moved whole, with nothing of the new run added.
    EXPECT_EQ(ReadAllText(dir / "pomelu.log.1").value.size(), 301u);
}

TEST(Log, FileSinkThatCannotOpenDropsLinesQuietly) {
    test::TempFolder dir;
    FileSink sink(dir / "no/such/folder/pomelu.log");
    EXPECT_FALSE(sink.IsOpen());
    sink.Write({LogLevel::Error, "lost"});
    // The sink does not create missing folders, neither when it is built nor when a line is
    // written.
    EXPECT_FALSE(Exists(dir / "no"));
}

}  // namespace
}  // namespace pomelu
