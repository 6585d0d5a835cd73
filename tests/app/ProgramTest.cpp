// Runs the built pomelu program the way a player or a check script would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>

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
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 450);
    EXPECT_EQ(rgba->h, 800);
    auto at = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    const uint32_t background = 0x282C3Cu;  // the camera's clear colour
    EXPECT_NE(at(20, 100), background);     // wallpaper
    EXPECT_NE(at(20, 750), background);     // floor
    int petPixels = 0;                      // the brown cat's fur
    for (int y = 400; y < 800; ++y)
        for (int x = 0; x < 450; ++x) petPixels += at(x, y) == 0xA3623Cu;
    EXPECT_GT(petPixels, 500);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST(Program, ScreenshotToAnUnwritablePathFails) {
    TestWorld w;
    RunResult r = RunPomelu("--headless --run-seconds 0.1 --data-dir '" + (w.dataDir() / "d").string() +
                          "' --screenshot /nonexistent-dir/x.png",
                      w.dataDir());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("截图失败"), std::string::npos) << r.err;
}

// Mistakes in the flags that name files or scenes: status 2 and one line saying what is wrong, before
// anything runs. Before, the run went on and exited 0.
TEST(Program, UnknownSceneOrUnreadableScriptExitWithTwo) {
    TestWorld w;
    const auto data = w.dataDir() / "d";
    std::filesystem::create_directories(w.dataDir() / "folder.jsonl");
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--scene Nowhere", "未知场景 'Nowhere'"},
        {"--script '" + (w.dataDir() / "missing.jsonl").string() + "'", "文件不存在"},
        {"--script '" + (w.dataDir() / "folder.jsonl").string() + "'", "不是普通文件"},
    };
    for (const auto& c : cases) {
        RunResult r = RunPomelu("--headless --run-seconds 0.1 --data-dir '" + data.string() + "' " + c.args, w.dataDir());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(data / "save.json")) << c.args;
    }
}

// A second copy on the same data folder says so, exits 1 and writes nothing (no log, no save).
TEST(Program, ASecondCopyOnTheSameFolderExitsWithoutWriting) {
    TestWorld w;
    const auto data = w.dataDir() / "d";
    std::filesystem::create_directories(data);
    const int fd = ::open((data / "pomelu.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // the first copy
    RunResult r = RunPomelu("--headless --run-seconds 0.5 --scene Gameplay --data-dir '" + data.string() + "'", w.dataDir());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("另一个 Pomelu 正在使用数据目录"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data / "pomelu.log"));
    EXPECT_FALSE(std::filesystem::exists(data / "save.json"));
    ::close(fd);

    // Once the first copy is gone the folder is free again.
    r = RunPomelu("--headless --run-seconds 0.5 --scene Gameplay --data-dir '" + data.string() + "'", w.dataDir());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data / "save.json"));
}

}  // namespace
}  // namespace pomelu::test
