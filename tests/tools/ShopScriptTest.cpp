// The built program, headless, driven by scripted input through the interface paths a player taps:
// buying a pet in the heart shop, and renaming a pet through its panel's edit dialog. Both end in
// save.json.
#include <gtest/gtest.h>

#include <signal.h>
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

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three pets and `hearts` hearts, written as a player's earlier run would have left them.
void WriteShopSave(const fs::path& dir, int hearts) {
    fs::create_directories(dir);
    std::time_t t = std::time(nullptr);
    char now[32];
    std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
    auto pet = [&](const char* id, const char* prefab, const char* name, float x, float y) {
        return Json{{"petId", id}, {"prefabName", prefab}, {"displayName", name}, {"introduction", "爱晒太阳"},
                    {"energy", 90}, {"satiety", 90}, {"position", {{"x", x}, {"y", y}, {"z", 0.0}}},
                    {"purchaseDate", now}, {"isBored", false}, {"lastBoredomTime", -1.0},
                    {"lastEnergyUpdateTime", now}, {"lastSatietyUpdateTime", now}, {"lastBoredomCheckTime", now}};
    };
    Json save = {{"playerData", {{"heartCurrency", hearts}, {"playerLevel", 1}, {"playTime", 0.0}}},
                 {"petsData", Json::array({pet("pet_001", "Pet_CatBrown", "小棕", 1.6f, -1.9f),
                                           pet("pet_002", "Pet_CatWhite", "小白", 0.0f, -1.0f),
                                           pet("pet_003", "Pet_Dog", "旺财", -1.0f, -2.2f)})},
                 {"saveVersion", 1}, {"lastSaveTime", now}, {"nextFurnitureIdCounter", 1}};
    std::ofstream(dir / "save.json") << save.dump(2);
}

struct Outcome {
    int exitCode = -1;
    std::string log;
    Json save;
};

// `wrapper` goes before the program (e.g. a tracer that kills it at a chosen file step).
Outcome Play(const fs::path& dir, double seconds, const std::string& script, const std::string& wrapper = "") {
    std::ofstream(dir / "script.jsonl") << script;
    std::string cmd = "SDL_AUDIODRIVER=dummy " + wrapper + " '" + POMELU_BINARY +
                      "' --headless --scene Gameplay --seed 11 --run-seconds " + std::to_string(seconds) +
                      " --data-dir '" + dir.string() + "' --script '" + (dir / "script.jsonl").string() + "' 2>'" +
                      (dir / "stderr.txt").string() + "' >/dev/null";
    int status = std::system(cmd.c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = Slurp(dir / "stderr.txt");
    r.save = Json::parse(Slurp(dir / "save.json"), nullptr, false);
    return r;
}

const Json* SavedPet(const Outcome& r, const std::string& id) {
    if (!r.save.is_object()) return nullptr;
    for (const Json& p : r.save["petsData"])
        if (p["petId"] == id) return &p;
    return nullptr;
}

TEST(ShopScript, BuyingAPetThroughTheShopEndsInTheSave) {
    TestWorld w;
    fs::path dir = w.dataDir() / "shop";
    WriteShopSave(dir, 80);
    Outcome r = Play(dir, 8,
                 "{\"at\": 3, \"tap\": {\"ui\": \"BottomPanel/HeartShopButton\"}}\n"
                 "{\"at\": 4, \"tap\": {\"ui\": \"HeartShop/Panel/Scroll/Content/dog_001\"}}\n"
                 "{\"at\": 5, \"tap\": {\"ui\": \"HeartShop/ConfirmDialog/ConfirmButton\"}}\n"
                 "{\"at\": 6.5, \"tap\": {\"ui\": \"HeartShop/Panel/CloseButton\"}}\n");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("[Script] 找不到界面元素"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("[E]"), std::string::npos) << r.log;
    ASSERT_TRUE(r.save.is_object()) << r.log;
    EXPECT_EQ(r.save["playerData"]["heartCurrency"], 80 - 60);  // the dog costs 60
    ASSERT_EQ(r.save["petsData"].size(), 4u);
    const Json* bought = SavedPet(r, "pet_004");
    ASSERT_NE(bought, nullptr) << r.save.dump(2);
    EXPECT_EQ((*bought)["prefabName"], "Pet_Dog");
    EXPECT_EQ((*bought)["displayName"], "小狗狗");
    EXPECT_EQ((*bought)["introduction"], "一只忠诚的小狗狗");
}

TEST(ShopScript, RenamingAPetThroughItsPanelEndsInTheSave) {
    TestWorld w;
    const double tapAt = 5;
    // Where the white cat stands at the tap time, from a first run with the same inputs so far.
    fs::path probe = w.dataDir() / "probe";
    WriteShopSave(probe, 0);
    Outcome first = Play(probe, tapAt, "");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const Json* cat = SavedPet(first, "pet_002");
    ASSERT_NE(cat, nullptr);
    float x = (*cat)["position"]["x"].get<float>(), y = (*cat)["position"]["y"].get<float>() + 0.3f;

    fs::path dir = w.dataDir() / "rename";
    WriteShopSave(dir, 0);
    std::ostringstream script;
    script << "{\"at\": " << tapAt << ", \"tap\": {\"world\": [" << x << ", " << y << "]}}\n"
           << "{\"at\": 6, \"tap\": {\"ui\": \"SelectedPetInfo/EditButton\"}}\n"
           << "{\"at\": 7, \"tap\": {\"ui\": \"PetInfoEditDialog/Card/NameInput\"}}\n"
           << "{\"at\": 7.5, \"text\": \"糯米\"}\n"
           << "{\"at\": 8, \"tap\": {\"ui\": \"PetInfoEditDialog/Card/ConfirmButton\"}}\n";
    Outcome r = Play(dir, 9.5, script.str());
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("[Script] 找不到界面元素"), std::string::npos) << r.log;
    const Json* renamed = SavedPet(r, "pet_002");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ((*renamed)["displayName"], "糯米") << r.log;
    EXPECT_EQ((*renamed)["introduction"], "爱晒太阳");
    EXPECT_NE(r.log.find("宠物信息已保存到存档: 糯米"), std::string::npos) << r.log;
    EXPECT_EQ(SavedPet(r, "pet_001")->value("displayName", ""), "小棕");
}

// Buying the dog from three pets and 80 hearts: the confirm tap at 3 s, and a quit right after.
const char* kBuyThenQuit = "{\"at\": 1, \"tap\": {\"ui\": \"BottomPanel/HeartShopButton\"}}\n"
                           "{\"at\": 2, \"tap\": {\"ui\": \"HeartShop/Panel/Scroll/Content/dog_001\"}}\n"
                           "{\"at\": 3, \"tap\": {\"ui\": \"HeartShop/ConfirmDialog/ConfirmButton\"}}\n"
                           "{\"at\": 3.05, \"quit\": true}\n";

// The save before the purchase (80 hearts, three pets) or the whole purchase (20 hearts, the dog named
// from the catalogue with its introduction; `fresh`: and its starting needs).
::testing::AssertionResult OldOrWhole(const Json& save, bool fresh) {
    if (!save.is_object()) return ::testing::AssertionFailure() << "no readable save";
    const int hearts = save["playerData"]["heartCurrency"].get<int>();
    const size_t pets = save["petsData"].size();
    if (hearts == 80 && pets == 3) return ::testing::AssertionSuccess();
    const Json* dog = nullptr;
    for (const Json& p : save["petsData"])
        if (p["petId"] == "pet_004") dog = &p;
    if (hearts == 20 && pets == 4 && dog && (*dog)["displayName"] == "小狗狗" &&
        (*dog)["introduction"] == "一只忠诚的小狗狗" && (!fresh || ((*dog)["energy"] == 85 && (*dog)["satiety"] == 75)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "half a purchase: " << hearts << " hearts, " << pets << " pets"
                                         << (dog ? ", the new pet " + dog->dump() : std::string());
}

TEST(ShopScript, QuittingRightAfterBuyingKeepsTheWholePurchase) {
    TestWorld w;
    fs::path dir = w.dataDir() / "quit";
    WriteShopSave(dir, 80);
    Outcome r = Play(dir, 10, kBuyThenQuit);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("[Script] 找不到界面元素"), std::string::npos) << r.log;
    EXPECT_TRUE(OldOrWhole(r.save, true));
    EXPECT_EQ(r.save["petsData"].size(), 4u);
}

// The program is killed right before one of its renames (each save write ends with one), the 1st, the
// 2nd, ... until a run gets through: every file state a purchase passes through is what the kill leaves.
// Then a restart must show the old state or the whole purchase.
TEST(ShopScript, AKillBeforeAnyFileStepOfAPurchaseLeavesTheOldStateOrTheWholePurchase) {
    if (std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is missing (scripts/install-deps) or may not trace here";
    TestWorld w;
    int killed = 0;
    bool throughToTheEnd = false;
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        fs::path dir = w.dataDir() / ("kill" + std::to_string(step));
        WriteShopSave(dir, 80);
        // LeakSanitizer cannot run under a tracer; the sanitizer build checks leaks in the other runs.
        const std::string tracer = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,"
                                   "renameat2:signal=KILL:when=" + std::to_string(step);
        Outcome r = Play(dir, 10, kBuyThenQuit, tracer);
        const bool completed = r.exitCode != 128 + SIGKILL;  // strace answers with the tracee's signal
        EXPECT_TRUE(OldOrWhole(r.save, true)) << "left by the kill";
        Outcome restart = Play(dir, 0.5, "");
        ASSERT_EQ(restart.exitCode, 0) << restart.log;
        EXPECT_TRUE(OldOrWhole(restart.save, false)) << "after the restart";
        if (completed) {  // no rename left to stop at
            throughToTheEnd = true;
            break;
        }
        ++killed;
    }
    EXPECT_TRUE(throughToTheEnd);
    EXPECT_GE(killed, 3);  // the backup, the room's first write and the purchase at least
}

}  // namespace
}  // namespace pomelu::test
