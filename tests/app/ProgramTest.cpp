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

// Colours counted in a screenshot: the start button, the brown cat's fur.
constexpr uint32_t START_BUTTON = 0xEE8A74u;
constexpr uint32_t BROWN_FUR = 0xA3623Cu;

struct Shot {
    std::optional<RgbaImage> rgba;
    std::string error;
    explicit Shot(const std::filesystem::path& png) : rgba(LoadPng(png.string(), &error)) {}
    uint32_t At(int x, int y) const {
        auto p = rgba->Pixel(x, y);
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    int Count(uint32_t colour, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < rgba->width; ++x) n += At(x, y) == colour;
        return n;
    }
};

TEST(Program, WithoutSceneFlagTheTitleScreenOpensAndShowsTheSavedPets) {
    TestWorld w;
    // A fresh folder: the title with its start button, no pets on the rug.
    auto shot = w.dataDir() / "shot.png";
    RunResult r = RunPomelu("--headless --run-seconds 0.5 --data-dir '" + (w.dataDir() / "d").string() + "' --screenshot '" +
                                shot.string() + "'",
                            w.dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("场景 Start"), std::string::npos) << r.err;
    Shot fresh(shot);
    ASSERT_TRUE(fresh.rgba) << fresh.error;
    EXPECT_EQ(fresh.rgba->width, 450);
    EXPECT_EQ(fresh.rgba->height, 800);
    EXPECT_GT(fresh.Count(START_BUTTON, 600, 720), 5000);  // the start button in the lower third
    EXPECT_EQ(fresh.Count(BROWN_FUR, 350, 650), 0);

    // A save holding a brown cat: it stands in the row above the button.
    auto data = w.dataDir() / "d2";
    std::filesystem::create_directories(data);
    std::ofstream(data / "save.json") << R"({"playerData": {"heartCurrency": 5}, "petsData": [{"petId": "pet_001",
        "prefabName": "Pet_CatBrown", "displayName": "小棕", "energy": 80, "satiety": 70}], "lastSaveTime": "2026-01-02 10:00:00"})";
    auto shot2 = w.dataDir() / "shot2.png";
    r = RunPomelu("--headless --run-seconds 0.5 --data-dir '" + data.string() + "' --screenshot '" + shot2.string() + "'",
                  w.dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Shot withPet(shot2);
    ASSERT_TRUE(withPet.rgba) << withPet.error;
    EXPECT_GT(withPet.Count(BROWN_FUR, 350, 650), 500);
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
