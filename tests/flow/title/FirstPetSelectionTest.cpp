// First-pet selection: choosing and naming a starter, what the new save holds, and refusals.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "catalogue/PetDatabaseManager.h"
#include "tests/flow/title/TitleWorld.h"

namespace pomelu::test {
namespace {

constexpr int DEFAULT_SLOTS = 5;  // Data/DefaultFurnitureConfig

int FurnitureCount(const Json& save) {
    int n = 0;
    for (const char* list : {"plants", "foods", "speakers", "tvs"}) n += static_cast<int>(save["worldData"][list].size());
    return n;
}

// Opens the selection from a title with the given save file (none when empty).
void OpenSelection(TitleWorld& t, const std::string& file = "") {
    if (!file.empty()) t.WriteSaveText(file);
    t.Load();
    t.Tap("StartButton");
    ASSERT_TRUE(t.Shown("PetSelectionPanel"));
}

TEST(FirstPetSelection, ConfirmingAtOnceCreatesTheProposedPetWithTheWholeFurnishing) {
    TitleWorld t;
    OpenSelection(t);
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));  // straight to the room, which opens covered
    Json save = t.ReadSave();
    ASSERT_EQ(save["petsData"].size(), 1u);
    const Json& pet = save["petsData"][0];
    EXPECT_EQ(pet["displayName"], "小猫咪");
    EXPECT_EQ(pet["prefabName"], "Pet_CatBrown");
    EXPECT_EQ(pet["introduction"], "一只可爱的棕色小猫咪");
    EXPECT_EQ(pet["energy"], 80);
    EXPECT_EQ(pet["satiety"], 70);
    EXPECT_EQ(pet["petId"], "pet_001");
    EXPECT_EQ(save["playerData"]["selectedDynamicIslandPetId"], "pet_001");
    EXPECT_EQ(save["playerData"]["selectedLockScreenPetId"], "pet_001");
    EXPECT_EQ(save["playerData"]["dynamicIslandEnabled"], true);
    EXPECT_EQ(save["playerData"]["lockScreenWidgetEnabled"], false);
    EXPECT_EQ(FurnitureCount(save), DEFAULT_SLOTS);
    EXPECT_EQ(save["nextFurnitureIdCounter"], 1 + DEFAULT_SLOTS);
}

TEST(FirstPetSelection, ChoosingTheDogAndNamingItStoresItsStarterNeeds) {
    TitleWorld t;
    OpenSelection(t);
    t.Tap("PetSelectionPanel/Card/Buttons/Dog");
    EXPECT_EQ(t.NameField(), "小狗狗");
    EXPECT_EQ(t.Selection()->selectedPetIndex(), 1);
    EXPECT_TRUE(t.Shown("PetSelectionPanel/Card/Buttons/Dog/Indicator"));
    t.TypeName("旺财");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    Json save = t.ReadSave();
    ASSERT_EQ(save["petsData"].size(), 1u);
    EXPECT_EQ(save["petsData"][0]["displayName"], "旺财");
    EXPECT_EQ(save["petsData"][0]["prefabName"], "Pet_Dog");
    EXPECT_EQ(save["petsData"][0]["energy"], 85);
    EXPECT_EQ(save["petsData"][0]["satiety"], 75);
}

// Back while typing the first pet's name (Esc, or the phone's back with its keyboard up) ends the typing
// and keeps the name; the next Back closes the panel.
TEST(FirstPetSelection, BackWhileTypingTheNameEndsTheTypingFirst) {
    for (const char* key : {"Escape", "AC Back"}) {
        SCOPED_TRACE(key);
        TitleWorld t;
        OpenSelection(t);
        t.TypeName("团子");
        t.in.Composition("mi", 2);
        t.w.Step(DT, 2);
        auto* field = t.Find("PetSelectionPanel/Card/NameInput")->GetComponent<InputField>();
        ASSERT_TRUE(field->isFocused());
        t.in.Key(key);
        t.w.Step(DT, 3);
        EXPECT_TRUE(t.Shown("PetSelectionPanel"));
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(t.in.textInputActive());
        EXPECT_EQ(t.NameField(), "团子");
        t.in.Key(key);
        t.w.Step(DT, 30);
        EXPECT_FALSE(t.Shown("PetSelectionPanel"));
    }
}

TEST(FirstPetSelection, NamesAreTrimmedAndMeasuredByDisplayWidthAsTyped) {
    struct Case {
        const char* typed;
        bool confirmUsable;
        const char* toast;   // nullptr: accepted
        const char* stored;  // the name that reaches the save
    };
    const Case cases[] = {
        {"      ", false, nullptr, nullptr},
        // The field keeps the limit while typing: what does not fit is not taken.
        {"六个汉字名字", true, nullptr, "六个汉字名"},
        {"abcdefghijk", true, nullptr, "abcdefghij"},
        {"abcd六个汉字", true, nullptr, "abcd六个汉"},
        {"abcdefghij", true, nullptr, "abcdefghij"},
        {"  三个字  ", true, nullptr, "三个字"},
        {"旺财Wang", true, nullptr, "旺财Wang"},
        // Invisible controls never reach the save; a name made only of them is no name.
        {"旺\u0085财", true, nullptr, "旺财"},
        {"\u202E旺财\u202C", true, nullptr, "旺财"},
        {"\u202E\u2066", false, nullptr, nullptr},
        // Width counts glyphs: a ZWJ family and a flag are one wide glyph each, an accent adds nothing.
        {"小狗\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466abcd", true, nullptr,
         "小狗\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466abcd"},
        {"\U0001F1E8\U0001F1F3旺财旺财", true, nullptr, "\U0001F1E8\U0001F1F3旺财旺财"},
        {"Ame\u0301lieabcd", true, nullptr, "Ame\u0301lieabcd"},
        {"\U0001F1E8\U0001F1F3旺财旺财a", true, nullptr, "\U0001F1E8\U0001F1F3旺财旺财"},  // the letter does not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TitleWorld t;
        OpenSelection(t);
        t.TypeName(c.typed);
        EXPECT_EQ(t.Usable("PetSelectionPanel/Card/ConfirmButton"), c.confirmUsable);
        if (!c.confirmUsable) continue;
        t.Tap("PetSelectionPanel/Card/ConfirmButton");
        t.w.Step(DT, 2);
        if (c.toast) {
            EXPECT_EQ(t.Toast(), c.toast);
            EXPECT_FALSE(std::filesystem::exists(t.SavePath()));
            EXPECT_TRUE(t.SceneIs("Start"));
            EXPECT_TRUE(t.Usable("PetSelectionPanel/Card/ConfirmButton"));
        } else {
            EXPECT_TRUE(t.SceneIs("Gameplay"));
            EXPECT_EQ(t.ReadSave()["petsData"][0]["displayName"], c.stored);
        }
    }
}

// The counter beside the rule speaks in the rule's unit (a Chinese character; a letter is half), and a
// name longer than the rule that reached the field some other way is refused in that unit too.
TEST(FirstPetSelection, TheNameCounterAndTheRefusalCountChineseCharacters) {
    TitleWorld t;
    OpenSelection(t);
    auto counter = [&] { return t.TextOf("PetSelectionPanel/Card/NameCounter"); };
    for (auto [typed, shown] : {std::pair{"旺财", "2/5"}, std::pair{"旺财a", "2.5/5"}, std::pair{"abcdefghijkl", "5/5"},
                                std::pair{"小白猫咪咪咪", "5/5"}}) {
        SCOPED_TRACE(typed);
        t.TypeName(typed);
        EXPECT_EQ(counter(), shown);
        t.in.Key("Return");  // the next tap selects everything again
        t.w.Step(DT, 2);
    }
    t.Find("PetSelectionPanel/Card/NameInput")->GetComponent<InputField>()->SetText("六个汉字名字");
    t.w.Step(DT, 2);
    EXPECT_EQ(counter(), "6/5");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    t.w.Step(DT, 2);
    EXPECT_EQ(t.Toast(), "宠物名字过长：6个汉字，最多5个（字母算半个）");
    EXPECT_TRUE(t.SceneIs("Start"));
}

TEST(FirstPetSelection, DisplayWidthCountsWideGlyphsTwice) {
    struct Case { const char* name; int width; };
    for (Case c : {Case{"", 0}, Case{"旺财", 4}, Case{"abc", 3}, Case{"旺财ab", 6}, Case{"こねこ", 6}, Case{"🐶", 2},
                   Case{"一丁龥", 6}}) {
        EXPECT_EQ(FirstTimePetSelectionManager::NameDisplayWidth(c.name), c.width) << c.name;
    }
}

TEST(FirstPetSelection, ADamagedSaveIsReplacedByTheNewPetAndKeptAside) {
    TitleWorld t;
    const std::string damaged = "{\"petsData\": [ {\"petId\": \"pet_009\"";  // cut off mid-write
    OpenSelection(t, damaged);
    t.TypeName("豆豆");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    Json save = t.ReadSave();
    ASSERT_TRUE(save.is_object());
    ASSERT_EQ(save["petsData"].size(), 1u);
    EXPECT_EQ(save["petsData"][0]["displayName"], "豆豆");
    EXPECT_EQ(FurnitureCount(save), DEFAULT_SLOTS);
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(t.w.dataDir()))
        if (e.path().filename().string().rfind("save.json.damaged-", 0) == 0) {
            ++kept;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream s;
            s << f.rdbuf();
            EXPECT_EQ(s.str(), damaged);
        }
    EXPECT_EQ(kept, 1);
}

TEST(FirstPetSelection, FurnitureWithoutPetsGetsEveryDefaultSlotAgain) {
    TitleWorld t;
    Json file = {{"petsData", Json::array()}, {"nextFurnitureIdCounter", 3},
                 {"worldData", {{"plants", Json::array({{{"plantId", "furniture_1"}, {"configId", "Plant_Basic"},
                                                         {"saveDataId", "default_plant_1"}}})},
                                {"foods", Json::array()}, {"speakers", Json::array()}, {"tvs", Json::array()}}}};
    OpenSelection(t, file.dump());
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    Json save = t.ReadSave();
    EXPECT_EQ(FurnitureCount(save), 1 + DEFAULT_SLOTS);
    EXPECT_EQ(save["nextFurnitureIdCounter"], 3 + DEFAULT_SLOTS);
}

TEST(FirstPetSelection, OpenedOverASaveWithAPetItAddsThePetAndOnlyMissingSlots) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_Dog"}));
    t.Load();
    t.Selection()->ForceShowPetSelection();
    t.w.Step(DT, 2);
    t.Tap("PetSelectionPanel/Card/Buttons/CatWhite");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    Json save = t.ReadSave();
    ASSERT_EQ(save["petsData"].size(), 2u);
    EXPECT_EQ(save["petsData"][1]["prefabName"], "Pet_CatWhite");
    EXPECT_EQ(save["petsData"][1]["petId"], "pet_002");
    EXPECT_EQ(save["playerData"]["selectedDynamicIslandPetId"], "");  // left as the save had it
    EXPECT_EQ(FurnitureCount(save), DEFAULT_SLOTS);  // the missing slots, once
}

TEST(FirstPetSelection, ACatalogueWithTooFewStartersFallsBackToTheBuiltInThree) {
    TitleWorld t;
    PetDatabase two;
    for (auto entry : BuiltInStarterPets()) {
        entry.petName += "（目录）";
        if (two.petConfigs.size() < 2) two.petConfigs.push_back(entry);
    }
    PetDatabaseManager::Instance()->SetDatabase(two);
    OpenSelection(t);
    ASSERT_EQ(t.Selection()->starterPets().size(), 3u);
    EXPECT_EQ(t.Selection()->starterPets()[2].petName, "小白猫");
    EXPECT_EQ(t.NameField(), "小猫咪");
    EXPECT_TRUE(t.w.log().Contains("初始宠物配置不足，需要至少3个，当前只有2个"));
}

// The save cannot be written (another writer holds the file's lock): the player is told, stays on the
// selection and can try again, which works once the file is free.
TEST(FirstPetSelection, AFailedWriteKeepsThePlayerOnTheSelectionWithAMessage) {
    TitleWorld t;
    SaveManager::Instance()->lockWaitSeconds = 0;
    int lock = ::open((t.SavePath().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    OpenSelection(t);
    t.TypeName("旺财");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    t.w.Step(DT, 5);
    EXPECT_TRUE(t.SceneIs("Start"));
    EXPECT_TRUE(t.w.log().Contains("保存存档失败"));
    EXPECT_EQ(t.Toast(), "存档保存失败，请重试");
    EXPECT_TRUE(t.Shown("PetSelectionPanel"));
    EXPECT_TRUE(t.Usable("PetSelectionPanel/Card/ConfirmButton"));
    EXPECT_EQ(t.NameField(), "旺财");
    EXPECT_FALSE(std::filesystem::exists(t.SavePath()));

    ::close(lock);
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    Json save = t.ReadSave();
    ASSERT_EQ(save["petsData"].size(), 1u);  // one pet: the failed try left nothing behind
    EXPECT_EQ(save["petsData"][0]["displayName"], "旺财");
}

// A failed write leaves nothing of the new pet in memory either: no later write (here the quit's)
// brings in a pet the player was told was not saved.
TEST(FirstPetSelection, AFailedWriteLeavesNoPetForALaterWrite) {
    TitleWorld t;
    SaveManager::Instance()->lockWaitSeconds = 0;
    int lock = ::open((t.SavePath().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    OpenSelection(t);
    t.TypeName("旺财");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    t.w.Step(DT, 5);
    ASSERT_EQ(t.Toast(), "存档保存失败，请重试");
    const SaveData* current = SaveManager::Instance()->GetCurrentSaveData();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->petsData.empty());
    EXPECT_EQ(FurnitureCount(Json::parse(SaveDataToText(*current))), 0);
    EXPECT_EQ(current->playerData.selectedDynamicIslandPetId, "");

    ::close(lock);
    t.w.engine().Quit();
    Json save = t.ReadSave();
    if (save.is_object()) EXPECT_TRUE(save["petsData"].empty()) << save.dump(2);
}

// Every state the file passes through from the confirm tap into the room holds no pet or the whole one.
TEST(FirstPetSelection, EveryWriteHoldsTheWholeFirstPet) {
    TitleWorld t;
    std::vector<Json> states;
    SaveManager* saves = SaveManager::Instance();
    Connection afterWrite = saves->OnSaveOperation.Connect([&](bool) { states.push_back(t.ReadSave()); });
    OpenSelection(t);
    t.Tap("PetSelectionPanel/Card/Buttons/Dog");
    t.TypeName("旺财");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    t.w.RunFor(2.0);
    afterWrite.Disconnect();
    ASSERT_FALSE(states.empty());
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        const Json& pets = states[i]["petsData"];
        if (pets.empty()) continue;
        ASSERT_EQ(pets.size(), 1u) << pets.dump();
        EXPECT_EQ(pets[0]["displayName"], "旺财");
        EXPECT_EQ(pets[0]["introduction"], "一只忠诚的小狗狗");
        EXPECT_EQ(FurnitureCount(states[i]), DEFAULT_SLOTS);
        if (i == 0) {  // the first pet's own write: the starter's needs
            EXPECT_EQ(pets[0]["energy"], 85);
            EXPECT_EQ(pets[0]["satiety"], 75);
        }
    }
}

}  // namespace
}  // namespace pomelu::test
