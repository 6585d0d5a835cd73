// Runs the built pomelu program the way a player or a check script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>

#include "platform/data/Json.h"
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

RunResult RunPomelu(const std::string& args, const std::filesystem::path& work, const std::string& prefix = "") {
    auto errPath = work / "stderr.txt";
    std::string cmd = prefix + std::string("'") + POMELU_BINARY + "' " + args + " 2>'" + errPath.string() + "' >/dev/null";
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
    // A fresh folder: the title with its start button, no pets on the rug (sign-in off: the title alone).
    auto shot = w.dataDir() / "shot.png";
    RunResult r = RunPomelu("--headless --no-sign-in --run-seconds 0.5 --data-dir '" + (w.dataDir() / "d").string() + "' --screenshot '" +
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
    r = RunPomelu("--headless --no-sign-in --run-seconds 0.5 --data-dir '" + data.string() + "' --screenshot '" + shot2.string() + "'",
                  w.dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Shot withPet(shot2);
    ASSERT_TRUE(withPet.rgba) << withPet.error;
    EXPECT_GT(withPet.Count(BROWN_FUR, 350, 650), 500);
}

// The first run of a new player, played by script: the dog named 旺财, a visit to the room, the settings
// panel, back to the title and quit.
TEST(Program, ScriptedFirstRunFromAnEmptyFolderEndsWithTheNamedDogSaved) {
    TestWorld w;
    auto data = w.dataDir() / "fresh";
    auto script = w.dataDir() / "first-run.jsonl";
    std::ofstream(script) << R"({"at": 0.5, "tap": {"ui": "StartButton"}}
{"at": 1.0, "tap": {"ui": "PetSelectionPanel/Card/Buttons/Dog"}}
{"at": 1.3, "tap": {"ui": "PetSelectionPanel/Card/NameInput"}}
{"at": 1.5, "text": "旺财"}
{"at": 1.8, "tap": {"ui": "PetSelectionPanel/Card/ConfirmButton"}}
{"at": 5.0, "tap": {"ui": "BottomPanel/SettingsButton"}}
{"at": 6.0, "tap": {"ui": "SystemSettingsPanel/Window/BackToMenuButton"}}
{"at": 9.0, "quit": true}
)";
    const double runSeconds = 9;
    RunResult r = RunPomelu("--headless --no-sign-in --run-seconds 30 --seed 3 --data-dir '" + data.string() + "' --script '" +
                                script.string() + "'",
                            w.dataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("[E]"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Pomelu 退出 (540 帧"), std::string::npos) << r.err;  // quit by the script, at 9 s

    Json save = Json::parse(ReadFile(data / "save.json"), nullptr, false);
    ASSERT_TRUE(save.is_object()) << ReadFile(data / "save.json");
    ASSERT_EQ(save["petsData"].size(), 1u);
    const Json& dog = save["petsData"][0];
    EXPECT_EQ(dog["displayName"], "旺财");
    EXPECT_EQ(dog["prefabName"], "Pet_Dog");
    // The dog's starter needs (85, 75), less what the seconds of play took.
    EXPECT_LE(dog["energy"].get<int>(), 85);
    EXPECT_GE(dog["energy"].get<int>(), 85 - runSeconds);
    EXPECT_LE(dog["satiety"].get<int>(), 75);
    EXPECT_GE(dog["satiety"].get<int>(), 75 - runSeconds);
    const std::string id = dog["petId"];
    EXPECT_EQ(save["playerData"]["selectedDynamicIslandPetId"], id);
    EXPECT_EQ(save["playerData"]["selectedLockScreenPetId"], id);
    // The whole default furnishing, one record per slot.
    std::set<std::string> slots;
    for (const char* list : {"plants", "foods", "speakers", "tvs"})
        for (auto& piece : save["worldData"][list]) slots.insert(piece["saveDataId"].get<std::string>());
    Json defaults = Json::parse(ReadFile(std::filesystem::path(POMELU_SOURCE_DIR) / "resources/Data/DefaultFurnitureConfig.json"));
    std::set<std::string> expected;
    for (auto& slot : defaults["defaultFurnitureItems"]) expected.insert(slot["saveDataId"].get<std::string>());
    EXPECT_EQ(slots, expected);
}

TEST(Program, ScreenshotToAnUnwritablePathFails) {
    TestWorld w;
    RunResult r = RunPomelu("--headless --run-seconds 0.1 --data-dir '" + (w.dataDir() / "d").string() +
                          "' --screenshot /nonexistent-dir/x.png",
                      w.dataDir());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("截图失败"), std::string::npos) << r.err;
}

// What a player's first minutes log: nothing at [W] or [E], from an empty folder and from a saved room
// whose pets are hungry and tired at once (they look for bowls and the bed while the room is built,
// and are eating or sleeping when the game quits).
TEST(Program, ANormalStartLogsNoWarningsOrErrors) {
    TestWorld w;
    const auto data = w.dataDir() / "d";
    auto run = [&](const char* what, const std::string& scene) {
        SCOPED_TRACE(what);
        RunResult r = RunPomelu("--headless --run-seconds 25 --scene " + scene + " --data-dir '" + data.string() + "'",
                                w.dataDir());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("[W]"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("[E]"), std::string::npos) << r.err;
    };
    run("empty folder", "Gameplay");
    Json save = Json::parse(ReadFile(data / "save.json"));
    ASSERT_FALSE(save["petsData"].empty());
    Json second = save["petsData"][0];
    second["petId"] = "pet_900";
    second["prefabName"] = "Pet_Dog";
    save["petsData"].push_back(second);
    for (auto& pet : save["petsData"]) {
        pet["satiety"] = 5;
        pet["energy"] = 5;
    }
    std::ofstream(data / "save.json") << save.dump(2);
    run("saved room", "Gameplay");
    run("title screen", "Start");
}

// A windowed start with no display says so and exits instead of running with nothing to show.
TEST(Program, AWindowWithoutADisplaySaysSoAndExits) {
    TestWorld w;
    RunResult r = RunPomelu("--run-seconds 30 --data-dir '" + (w.dataDir() / "d").string() + "'", w.dataDir(),
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("没有可用的显示器"), std::string::npos) << r.err;
}

// A window on a machine without a sound card (or with one: then nothing is said at all): at most one
// information line about the sound, no warning, and none of the sound library's own lines on the terminal.
TEST(Program, AWindowWithoutASoundDeviceSaysSoInOneInformationLine) {
    TestWorld w;
    RunResult r = RunPomelu("--no-sign-in --scene Gameplay --run-seconds 1 --data-dir '" + (w.dataDir() / "d").string() +
                                "'",
                            w.dataDir(), "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen timeout 30 ");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[W] [Audio]"), std::string::npos) << r.err;
    size_t lines = 0;
    for (size_t at = r.err.find("[Audio]"); at != std::string::npos; at = r.err.find("[Audio]", at + 1)) ++lines;
    EXPECT_LE(lines, 1u) << r.err;
    if (lines == 1) EXPECT_NE(r.err.find("[I] [Audio] 没有可用的音频设备，静音运行"), std::string::npos) << r.err;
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

// The simulated device stores a player's folder could hold as a FIFO or a link to an endless device:
// refused at once with a line naming the file, and the game goes on (before, a FIFO hung the start for
// good and /dev/zero was read until memory ran out; the timeout ends such a run).
TEST(Program, DeviceStoresThatAreNoFilesAreRefusedAndTheGameGoesOn) {
    const struct {
        const char* platform;
        const char* store;
    } stores[] = {{"android-sim", "device/shared_prefs/PlayerPrefs.json"}, {"ios-sim", "ios/UserDefaults.json"}};
    for (const auto& s : stores) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(s.platform) + (fifo ? " fifo" : " /dev/zero"));
            TestWorld w;
            const auto data = w.dataDir() / "d";
            const auto store = data / s.store;
            std::filesystem::create_directories(store.parent_path());
            if (fifo) ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0);
            else std::filesystem::create_symlink("/dev/zero", store);
            RunResult r = RunPomelu(std::string("--headless --run-seconds 1 --platform ") + s.platform +
                                        " --data-dir '" + data.string() + "'",
                                    w.dataDir(), "timeout -s KILL 60 ");
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_NE(r.err.find(store.string() + "' 不是普通文件"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("Pomelu 退出"), std::string::npos) << r.err;
        }
    }
}

}  // namespace
}  // namespace pomelu::test
