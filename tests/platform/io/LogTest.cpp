#include "platform/io/Log.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "tests/platform/io/TempFolder.h"

namespace pomelu {
namespace {

using ::testing::ElementsAre;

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

TEST(Log, FileSinkAppendsLines) {
    test::TempFolder dir;
    const std::string path = dir / "pomelu.log";
    {
        Log log;
        auto file = std::make_shared<FileSink>(path);
        ASSERT_TRUE(file->IsOpen());
        log.AddSink(file);
        log.Info("第一次运行");
        EXPECT_EQ(ReadAllText(path).value, "[I] 第一次运行\n");  // flushed per line
    }
    {
        Log log;
        log.AddSink(std::make_shared<FileSink>(path));
        log.Error("second run");
    }
    EXPECT_EQ(ReadAllText(path).value, "[I] 第一次运行\n[E] second run\n");
}

TEST(Log, FileSinkThatCannotOpenDropsLinesQuietly) {
    test::TempFolder dir;
    FileSink sink(dir / "no/such/folder/pomelu.log");
    EXPECT_FALSE(sink.IsOpen());
    sink.Write({LogLevel::Error, "lost"});
    EXPECT_FALSE(Exists(dir / "no"));
}

}  // namespace
}  // namespace pomelu
