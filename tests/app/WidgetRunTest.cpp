// The simulated phones in real runs of the program: the widget record and its picture in the data
// folder follow the save's widget pet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "platform/data/Json.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that pictures can be compared byte for byte. A file that can't be opened
// gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program; returns its stderr (the exit status must be 0).
std::string RunProgram(const std::string& args, const fs::path& work) {
    // Each run in the same folder writes this file anew, so the returned text belongs to the
    // latest run alone.
    const fs::path err = work / "stderr.txt";
    // The program's path and the error file are quoted here, but `args` goes to the shell as it
    // is: callers quote the paths they put in it.
    const std::string cmd = std::string("'") + POMELU_BINARY + "' " + args + " 2>'" + err.string() + "' >/dev/null";
    // std::system returns a wait status, not the exit code. WIFEXITED comes first because a
    // program ended by a signal has no exit code to read. On failure the program's own messages
    // are shown and the test goes on.
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(err);
    return Slurp(err);
}

// A picture that can't be loaded counts as 0 by 0, which no expected size matches.
std::pair<int, int> PictureSize(const fs::path& png) {
    auto image = LoadPng(png.string());
    return image ? std::pair<int, int>{image->width, image->height} : std::pair<int, int>{0, 0};
}

// Finds the pet whose id the player data selects for the widget. The result points into `save`, so
// it is valid only as long as that object lives; it is null when no pet has the id.
const Json* WidgetPet(const Json& save) {
    std::string id = save["playerData"]["selectedDynamicIslandPetId"];
    for (auto& pet : save["petsData"])
        if (pet["petId"] == id) return &pet;
    return nullptr;
}

// Two runs on one data folder: the first plays a new game from the title, the second starts in the
// room with a save edited in between. After each, the widget record and the picture must match the
// save.
TEST(WidgetRun, AndroidSimKeepsTheWidgetRecordAndPictureOfTheSavesWidgetPet) {
    TestWorld w;
    const fs::path data = w.dataDir() / "phone";
    const fs::path script = w.dataDir() / "first-run.jsonl";
    // Picks the dog and types its name before confirming. The script quits at 8 seconds, so the 20
    // given on the command line is just an upper limit.
    std::ofstream(script) << R"({"at": 0.5, "tap": {"ui": "StartButton"}}
{"at": 1.0, "tap": {"ui": "PetSelectionPanel/Card/Buttons/Dog"}}
{"at": 1.3, "tap": {"ui": "PetSelectionPanel/Card/NameInput"}}
{"at": 1.5, "text": "旺财"}
{"at": 1.8, "tap": {"ui": "PetSelectionPanel/Card/ConfirmButton"}}
{"at": 8.0, "quit": true}
)";
    RunProgram("--headless --no-sign-in --platform android-sim --run-seconds 20 --seed 3 --data-dir '" + data.string() +
            "' --script '" + script.string() + "'",
        w.dataDir());
    const fs::path record = data / "device" / "widget_data.json";
    const fs::path picture = data / "device" / "widget.png";
    ASSERT_TRUE(fs::exists(record));
    ASSERT_TRUE(fs::exists(picture));
    Json save = Json::parse(Slurp(data / "save.json"));
    const Json* dog = WidgetPet(save);
    ASSERT_NE(dog, nullptr);
    Json sent = Json::parse(Slurp(record));
    EXPECT_EQ(sent["selectedPetId"], (*dog)["petId"]);
    EXPECT_EQ(sent["selectedPetData"]["petName"], "旺财");
    EXPECT_EQ(sent["selectedPetData"]["prefabName"], "Pet_Dog");
    EXPECT_NEAR(sent["selectedPetData"]["energy"].get<int>(), (*dog)["energy"].get<int>(), 2);  // lags at most 2 s
    EXPECT_EQ(PictureSize(picture), std::make_pair(720, 360));
    // Kept as bytes, to show later that the picture was drawn anew and not merely left in place.
    const std::string firstPicture = Slurp(picture);

    // The player renames the dog and it has eaten (as the edit dialog and a bowl would leave the save);
    // the next run's passes send both to the widget.
    Json& pet = save["petsData"][0];
    pet["displayName"] = "豆豆";
    pet["satiety"] = 100;
    // Written and closed within this statement, so the second run, started next, loads the edited
    // save.
    std::ofstream(data / "save.json") << save.dump(2);
    const std::string err =
        RunProgram("--headless --no-sign-in --platform android-sim --run-seconds 5 --scene Gameplay --data-dir '" +
                data.string() + "'",
            w.dataDir());
    sent = Json::parse(Slurp(record));
    EXPECT_EQ(sent["selectedPetData"]["petName"], "豆豆");
    // Starts from 100 but may drop while the run lasts, so a few points are allowed for.
    EXPECT_GE(sent["selectedPetData"]["satiety"].get<int>(), 95);
    EXPECT_NE(Slurp(picture), firstPicture);
    EXPECT_EQ(PictureSize(picture), std::make_pair(720, 360));
    EXPECT_NE(err.find("[AndroidDataBridge] 宠物数据: 名字=豆豆"), std::string::npos) << err;
}

// A new data folder and a start directly in the room, so the title's sign-in gate isn't on the
// way. The messages are the evidence: the request is noticed, its source is named, and the delayed
// send is carried out within the three seconds.
TEST(WidgetRun, TheRefreshIntentForcesASendAfterOneSecond) {
    TestWorld w;
    const fs::path data = w.dataDir() / "phone";
    const std::string err =
        RunProgram("--headless --platform android-sim --widget-refresh --run-seconds 3 --scene Gameplay --data-dir '" +
                data.string() + "'",
            w.dataDir());
    EXPECT_NE(err.find("[AndroidDataBridge] 检测到小组件刷新请求"), std::string::npos) << err;
    // Ends before the time stamp's value, which differs from run to run.
    EXPECT_NE(err.find("[AndroidDataBridge] 刷新来源: widget_click, 时间戳: "), std::string::npos) << err;
    EXPECT_NE(err.find("[AndroidDataBridge] 执行延迟强制刷新"), std::string::npos) << err;
}

TEST(WidgetRun, IosSimStoresTheIosRecordAndDesktopWritesNoWidgetFiles) {
    TestWorld w;
    // Each platform gets its own folder; otherwise files left by one run would spoil the checks
    // that the other wrote none.
    const fs::path ios = w.dataDir() / "ios-phone";
    RunProgram("--headless --platform ios-sim --run-seconds 4 --scene Gameplay --data-dir '" + ios.string() + "'", w.dataDir());
    const fs::path store = ios / "ios" / "UserDefaults.json";
    ASSERT_TRUE(fs::exists(store));
    Json defaults = Json::parse(Slurp(store));
    ASSERT_TRUE(defaults.contains("iOS_WidgetData"));
    // The value under this key is itself JSON stored as a string, so it is parsed a second time.
    Json record = Json::parse(defaults["iOS_WidgetData"].get<std::string>());
    Json save = Json::parse(Slurp(ios / "save.json"));
    EXPECT_EQ(record["selectedPetId"], save["playerData"]["selectedDynamicIslandPetId"]);
    EXPECT_EQ(record["dynamicIslandEnabled"], save["playerData"]["dynamicIslandEnabled"]);
    EXPECT_FALSE(fs::exists(ios / "device" / "widget_data.json"));

    const fs::path desktop = w.dataDir() / "desktop";
    RunProgram("--headless --run-seconds 4 --scene Gameplay --data-dir '" + desktop.string() + "'", w.dataDir());
    // Shows that the desktop run got as far as saving, which gives the missing widget files below
    // their meaning.
    EXPECT_TRUE(fs::exists(desktop / "save.json"));
    EXPECT_FALSE(fs::exists(desktop / "ios"));
    EXPECT_FALSE(fs::exists(desktop / "device" / "widget_data.json"));
    EXPECT_FALSE(fs::exists(desktop / "device" / "widget.png"));
}

}  // namespace
}  // namespace pomelu::test
