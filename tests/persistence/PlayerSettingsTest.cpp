// settings.json: the pace choice beside the save, read safely and written atomically; save.json is
// never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "persistence/PlayerSettings.h"
#include "platform/data/Json.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlayerSettings, NoFileIsTheStandardPaceAndWritesNothing) {
    TestWorld w;
    PlayerSettings& s = PlayerSettings::Get();
    EXPECT_EQ(s.pace(), NeedPace::Standard);
    EXPECT_EQ(s.PaceFactor(), 1);
    // Tells a pace that was never chosen from a stored choice of Standard, since pace() reports
    // Standard in both cases.
    EXPECT_FALSE(s.HasStoredPace());
    EXPECT_FALSE(fs::exists(w.dataDir() / "settings.json"));
}

TEST(PlayerSettings, AChoiceIsWrittenBesideTheSaveAndReadBack) {
    TestWorld w;
    ASSERT_TRUE(PlayerSettings::Get().SetPace(NeedPace::Relaxed));
    Json j = Json::parse(Slurp(w.dataDir() / "settings.json"));
    EXPECT_EQ(j, Json({{"pace", "relaxed"}}));
    EXPECT_FALSE(fs::exists(w.dataDir() / "save.json"));
    // Reloading makes the following checks see what the file holds, not the value SetPace left in
    // memory.
    PlayerSettings::Get().Reload();
    EXPECT_EQ(PlayerSettings::Get().pace(), NeedPace::Relaxed);
    EXPECT_EQ(PlayerSettings::Get().PaceFactor(), RELAXED_PACE_FACTOR);
    // No temporary file is left behind.
    int files = 0;
    // Each comparison adds 0 or 1, so this counts names containing "settings" and would also catch
    // a temporary file named after the real one.
    for (auto& e : fs::directory_iterator(w.dataDir())) files += e.path().filename().string().find("settings") != std::string::npos;
    EXPECT_EQ(files, 1);
}

TEST(PlayerSettings, UnknownKeysSurviveAWrite) {
    TestWorld w;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Reload reads it.
    std::ofstream(w.dataDir() / "settings.json") << R"({"needSamples": [1, 2, 3], "pace": "standard"})";
    PlayerSettings::Get().Reload();
    ASSERT_TRUE(PlayerSettings::Get().SetPace(NeedPace::Relaxed));
    Json j = Json::parse(Slurp(w.dataDir() / "settings.json"));
    EXPECT_EQ(j["needSamples"], Json::array({1, 2, 3}));
    EXPECT_EQ(j["pace"], "relaxed");
}

// The rows fail at different depths: text that does not parse, a root that is no object, and a
// pace with an unknown name or the wrong type. All of them must also count as having no stored
// choice.
TEST(PlayerSettings, FilesThatCannotBeUsedGiveTheStandardPace) {
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"garbage", "{not json"},
        {"not an object", "[\"relaxed\"]"},
        {"unknown pace", R"({"pace": "turbo"})"},
        {"pace of the wrong type", R"({"pace": 30})"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        TestWorld w;
        std::ofstream(w.dataDir() / "settings.json") << c.text;
        PlayerSettings::Get().Reload();
        EXPECT_EQ(PlayerSettings::Get().pace(), NeedPace::Standard) << c.what;
        EXPECT_FALSE(PlayerSettings::Get().HasStoredPace()) << c.what;
    }
}

TEST(PlayerSettings, AFifoOrAFolderInPlaceOfTheFileIsNotReadAndNothingHangs) {
    {
        TestWorld w;
        // A plain blocking open for reading on a FIFO waits until a writer appears, and none ever
        // does here. Reload therefore has to recognise that this is no regular file, or the test
        // would never end.
        ASSERT_EQ(mkfifo((w.dataDir() / "settings.json").c_str(), 0600), 0);
        PlayerSettings::Get().Reload();
        EXPECT_EQ(PlayerSettings::Get().pace(), NeedPace::Standard);
    }
    {
        TestWorld w;
        fs::create_directory(w.dataDir() / "settings.json");
        PlayerSettings::Get().Reload();
        EXPECT_EQ(PlayerSettings::Get().pace(), NeedPace::Standard);
        // The write fails with a log line and the choice still holds for the run.
        EXPECT_FALSE(PlayerSettings::Get().SetPace(NeedPace::Relaxed));
        EXPECT_EQ(PlayerSettings::Get().pace(), NeedPace::Relaxed);
        EXPECT_TRUE(w.log().Contains(LogLevel::Error, "[PlayerSettings] 设置保存失败"));
    }
}

}  // namespace
