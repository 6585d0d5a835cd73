// The built program, headless, driven by scripted input the way a player plays: from a save with two
// rested, fed pets, the toolkit is opened by its interface paths, a tool is used, and the hearts in
// save.json grow.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/Json.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string NowStamp() {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
    return buf;
}

// Two rested, fed, not bored pets and 10 hearts; the room adds its default furniture.
void WriteSave(const fs::path& dir) {
    fs::create_directories(dir);
    std::string now = NowStamp();
    auto pet = [&](const char* id, const char* prefab, const char* name, float x, float y) {
        return Json{{"petId", id}, {"prefabName", prefab}, {"displayName", name}, {"introduction", ""},
                    {"energy", 100}, {"satiety", 100}, {"position", {{"x", x}, {"y", y}, {"z", 0.0}}},
                    {"purchaseDate", now}, {"isBored", false}, {"lastBoredomTime", -1.0},
                    {"lastEnergyUpdateTime", now}, {"lastSatietyUpdateTime", now}, {"lastBoredomCheckTime", now}};
    };
    Json save = {{"playerData", {{"heartCurrency", 10}, {"playerLevel", 1}, {"playTime", 0.0}}},
                 {"petsData", Json::array({pet("pet_001", "Pet_CatBrown", "小棕", -1.0f, -1.0f),
                                           pet("pet_002", "Pet_CatWhite", "小白", 1.0f, -1.2f)})},
                 {"saveVersion", 1}, {"lastSaveTime", now}, {"nextFurnitureIdCounter", 1}};
    std::ofstream(dir / "save.json") << save.dump(2);
}

struct ProgramRun {
    int exitCode = -1;
    std::string log;
    Json save;
};

ProgramRun Play(const fs::path& dir, int seed, double seconds, const std::string& script, const std::string& extra = "") {
    std::ofstream(dir / "script.jsonl") << script;
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + POMELU_BINARY + "' --headless --scene Gameplay --seed " +
                      std::to_string(seed) + " --run-seconds " + std::to_string(seconds) + " --data-dir '" +
                      dir.string() + "' --script '" + (dir / "script.jsonl").string() + "' " + extra + " 2>'" +
                      (dir / "stderr.txt").string() + "' >/dev/null";
    int status = std::system(cmd.c_str());
    ProgramRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = ReadFile(dir / "stderr.txt");
    r.save = Json::parse(ReadFile(dir / "save.json"), nullptr, false);
    return r;
}

int Hearts(const ProgramRun& r) { return r.save.is_object() ? r.save["playerData"].value("heartCurrency", -1) : -1; }

// Opens the toolkit, picks slot `slot` and taps a few floor spots until one is free.
std::string PlaceToyScript(int slot) {
    return "{\"at\": 2, \"tap\": {\"ui\": \"BottomPanel/ToolsButton\"}}\n"
           "{\"at\": 3, \"tap\": {\"ui\": \"ToolkitPanel/Tools/Tool" + std::to_string(slot) + "\"}}\n"
           "{\"at\": 3.5, \"tap\": {\"ui\": \"ToolkitPanel/UseButton\"}}\n"
           "{\"at\": 4.5, \"tap\": {\"world\": [0.0, 0.8]}}\n"
           "{\"at\": 5.0, \"tap\": {\"world\": [-2.0, 0.8]}}\n"
           "{\"at\": 5.5, \"tap\": {\"world\": [2.0, 0.8]}}\n";
}

TEST(ScriptedPlay, ACatTeaserPlacedNearThePetsEarnsHearts) {
    TestWorld w;
    fs::path dir = w.dataDir() / "teaser";
    WriteSave(dir);
    // Pets notice a teaser by chance: a seed in which one does within its waiting time.
    ProgramRun r = Play(dir, 2, 30, PlaceToyScript(1));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_GT(Hearts(r), 10) << r.log;
    EXPECT_EQ(r.log.find("[E]"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("[Script] 找不到界面元素"), std::string::npos) << r.log;
}

TEST(ScriptedPlay, AToyMousePlacedNearThePetsEarnsHearts) {
    TestWorld w;
    fs::path dir = w.dataDir() / "mouse";
    WriteSave(dir);
    ProgramRun r = Play(dir, 5, 30, PlaceToyScript(2));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_GT(Hearts(r), 10) << r.log;
    EXPECT_EQ(r.log.find("[E]"), std::string::npos) << r.log;
}

TEST(ScriptedPlay, PattingAPetEarnsItsHeart) {
    TestWorld w;
    const std::string open = "{\"at\": 2, \"tap\": {\"ui\": \"BottomPanel/ToolsButton\"}}\n"
                             "{\"at\": 3, \"tap\": {\"ui\": \"ToolkitPanel/UseButton\"}}\n";
    // Where the brown cat stands at the tap time, from a first run with the same inputs.
    fs::path probe = w.dataDir() / "probe";
    WriteSave(probe);
    ProgramRun first = Play(probe, 5, 4, open);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const Json* cat = nullptr;
    for (const Json& p : first.save["petsData"])
        if (p["petId"] == "pet_001") cat = &p;
    ASSERT_TRUE(cat);
    float x = (*cat)["position"]["x"].get<float>(), y = (*cat)["position"]["y"].get<float>() + 0.2f;

    fs::path dir = w.dataDir() / "pat";
    WriteSave(dir);
    std::ostringstream script;
    script << open << "{\"at\": 4, \"tap\": {\"world\": [" << x << ", " << y << "]}}\n";
    ProgramRun r = Play(dir, 5, 8, script.str());
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(Hearts(r), 11) << r.log;
    EXPECT_EQ(r.log.find("[E]"), std::string::npos) << r.log;
}

}  // namespace
}  // namespace pomelu::test
