// Where the client identifier and token come from, and files that cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "account/TapTapClientSettings.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// Loads the same file twice. The first lookup knows no variables, so all values come from the
// file; the second supplies the token alone, which shows that the override works value by value
// and that source names both origins.
TEST(TapTapClientSettings, FileAndEnvironmentWithTheEnvironmentWinning) {
    TestWorld w;
    const std::string dir = w.dataDir().string();
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(w.dataDir() / "taptap.json") << R"({"clientId": "fromfile", "clientToken": "filetoken", "requireSignIn": false})";
    auto none = [](const char*) -> const char* { return nullptr; };
    auto s = TapTapClientSettings::Load(dir, none, w.engine().log());
    EXPECT_EQ(s.clientId, "fromfile");
    EXPECT_EQ(s.clientToken, "filetoken");
    EXPECT_EQ(s.requireSignIn, false);
    EXPECT_EQ(s.source, "taptap.json");

    auto env = [](const char* name) -> const char* {
        // Wrapped in std::string to compare the text; two plain char pointers would compare
        // addresses.
        return std::string(name) == TapTapClientSettings::ENV_CLIENT_TOKEN ? "envtoken" : nullptr;
    };
    s = TapTapClientSettings::Load(dir, env, w.engine().log());
    EXPECT_EQ(s.clientId, "fromfile");
    EXPECT_EQ(s.clientToken, "envtoken");
    EXPECT_EQ(s.source, "taptap.json + 环境变量");
    EXPECT_TRUE(s.IsConfigured());
}

TEST(TapTapClientSettings, AFileThatCannotBeUsedIsIgnoredWithoutQuotingIt) {
    // make puts the unusable entry at the path where the settings file is expected.
    struct Case { const char* what; std::function<void(const std::filesystem::path&)> make; };
    const Case cases[] = {
        {"damaged", [](const std::filesystem::path& p) { std::ofstream(p) << R"({"clientToken": "SECRETSECRET)"; }},
        {"a list", [](const std::filesystem::path& p) { std::ofstream(p) << R"(["SECRETSECRET"])"; }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    // A new world for each case, so the warning found in the log belongs to this case. The FIFO
    // has no writer: a plain blocking open for reading would hang here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        c.make(w.dataDir() / "taptap.json");
        auto s = TapTapClientSettings::Load(w.dataDir().string(), [](const char*) -> const char* { return nullptr; },
                                            w.engine().log());
        EXPECT_FALSE(s.IsConfigured());
        EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[TapTapSDK] 配置文件无法读取或不是JSON对象，已忽略"));
        // The marker stands inside the damaged file and the list, so a parser message that quoted
        // its input would be caught.
        for (const auto& e : w.log().entries) EXPECT_EQ(e.text.find("SECRETSECRET"), std::string::npos) << e.text;
    }
}

}  // namespace
}  // namespace pomelu::test
