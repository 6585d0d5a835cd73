// Runs the built pomelu program the way a player or a check script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "platform/sdl/SdlSurfaceTarget.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult RunPomelu(const std::string& args, const std::filesystem::path& work) {
    auto errPath = work / "stderr.txt";
    std::string cmd = std::string("'") + POMELU_BINARY + "' " + args + " 2>'" + errPath.string() + "' >/dev/null";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadFile(errPath);
    return r;
}

TEST(Program, HeadlessRunExitsCleanlyAndWritesTheLog) {
    TestWorld w;  // only for its temporary folder
    auto data = w.dataDir() / "data";
    RunResult r = RunPomelu("--headless --run-seconds 1 --data-dir '" + data.string() + "'", w.dataDir());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("[I] [App] Pomelu 启动"), std::string::npos) << r.err;
    std::string log = ReadFile(data / "pomelu.log");
    EXPECT_NE(log.find("[I] [App] Pomelu 启动"), std::string::npos) << log;
    EXPECT_NE(log.find("Pomelu 退出 (60 帧"), std::string::npos) << log;
    EXPECT_EQ(log.find("[E]"), std::string::npos) << log;
}

TEST(Program, BadFlagsExitWithTwoAndSayWhy) {
    TestWorld w;
    for (const char* args : {"--no-such-flag", "--dt abc", "--platform pc", "--run-seconds"}) {
        RunResult r = RunPomelu(args, w.dataDir());
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("pomelu: "), std::string::npos) << args << ": " << r.err;
    }
    EXPECT_EQ(RunPomelu("--help", w.dataDir()).exitCode, 0);
}

TEST(Program, HeadlessScreenshotShowsThePlaceholderRoom) {
    TestWorld w;
    auto shot = w.dataDir() / "shot.png";
    RunResult r = RunPomelu("--headless --run-seconds 0.2 --data-dir '" + (w.dataDir() / "d").string() + "' --screenshot '" +
                          shot.string() + "'",
                      w.dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    auto png = LoadPng(shot.string(), &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 450);
    EXPECT_EQ(png->height, 800);
    auto at = [&](int x, int y) {
        auto p = png->Pixel(x, y);
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    const uint32_t background = 0x282C3Cu;  // the camera's clear colour
    EXPECT_NE(at(20, 100), background);     // wallpaper
    EXPECT_NE(at(20, 750), background);     // floor
    int petPixels = 0;                      // the brown cat's fur
    for (int y = 400; y < 800; ++y)
        for (int x = 0; x < 450; ++x) petPixels += at(x, y) == 0xA3623Cu;
    EXPECT_GT(petPixels, 500);
}

TEST(Program, ScreenshotToAnUnwritablePathFails) {
    TestWorld w;
    RunResult r = RunPomelu("--headless --run-seconds 0.1 --data-dir '" + (w.dataDir() / "d").string() +
                          "' --screenshot /nonexistent-dir/x.png",
                      w.dataDir());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("截图失败"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace pomelu::test
