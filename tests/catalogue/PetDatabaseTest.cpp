/*
 * Checks the pet catalogue, from the plain PetDatabase list to the PetDatabaseManager that loads
 * it and answers lookups. The list tests build small catalogues in memory and need a world only
 * where validation logs. The manager tests use a TestWorld, or a fixture whose engine reads a
 * temporary folder without a catalogue until the test writes one. The placement tests settle which
 * manager stays when one sits on another object or a second one appears. The manager is reached
 * through a static accessor, so every test creates its engine before calling it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "catalogue/PetDatabase.h"
#include "catalogue/PetDatabaseManager.h"
#include "core/SharedInstance.h"
#include "pets/RegisterPets.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// Fills only the fields that the lookups, filters and validation here depend on; cost, icon and
// preview keep their defaults. With both flags left at false the entry belongs to neither the
// starter list nor the shop list.
PetConfigData Entry(std::string id, std::string name, std::string prefab, bool starter = false, bool shop = false,
                    PetType type = PetType::Cat) {
    PetConfigData e;
    e.petId = std::move(id);
    e.petName = std::move(name);
    e.petPrefab = std::move(prefab);
    e.isStarterPet = starter;
    e.isShopPet = shop;
    e.petType = type;
    return e;
}

// The flags cover starter only, shop only and both, so each filter has one entry to leave out.
// Only the white cat has a preview, and its name differs from the template's, so a lookup by
// preview name cannot succeed through the template.
PetDatabase ThreeKinds() {
    PetDatabase db;
    db.petConfigs = {Entry("cat_brown_001", "小猫咪", "Prefab/Pet/Pet_CatBrown", true, false),
                     Entry("dog_001", "小狗狗", "Prefab/Pet/Pet_Dog", false, true, PetType::Dog),
                     Entry("cat_white_001", "小白猫", "Prefab/Pet/Pet_CatWhite", true, true)};
    db.petConfigs[2].previewPrefab = "Pet/Pet_CatWhite_Preview";
    return db;
}

// Keeps order and duplicates, so comparing the result also checks the order of a list and not just
// its members.
std::vector<std::string> Ids(const std::vector<PetConfigData>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.petId);
    return out;
}

// A component whose type name marks its object as having a job of its own.
struct StatusText : Component {
    POMELU_COMPONENT(StatusText)
};
// In the move test this component does not keep its old object alive, whereas a StatusText does.
struct Marker : Component {
    POMELU_COMPONENT(Marker)
};

// What the pet templates are made of.
void RegisterPetPieces(Engine& engine) {
    RegisterPlatformComponents(engine.Service<ComponentRegistry>());
    RegisterPetComponents(engine);
}

}  // namespace

TEST(PetDatabase, ListsKeepCatalogueOrderAndFilterByFlagAndSpecies) {
    PetDatabase db = ThreeKinds();
    EXPECT_EQ(Ids(db.GetAllPets()), (std::vector<std::string>{"cat_brown_001", "dog_001", "cat_white_001"}));
    // The two flags are independent, so the white cat appears here and in the shop list as well.
    EXPECT_EQ(Ids(db.GetStarterPets()), (std::vector<std::string>{"cat_brown_001", "cat_white_001"}));
    EXPECT_EQ(Ids(db.GetShopPets()), (std::vector<std::string>{"dog_001", "cat_white_001"}));
    EXPECT_EQ(Ids(db.GetPetsByType(PetType::Cat)), (std::vector<std::string>{"cat_brown_001", "cat_white_001"}));
    EXPECT_EQ(Ids(db.GetPetsByType(PetType::Dog)), (std::vector<std::string>{"dog_001"}));

    ASSERT_NE(db.GetPetById("dog_001"), nullptr);
    EXPECT_EQ(db.GetPetById("dog_001")->petName, "小狗狗");
    EXPECT_EQ(db.GetPetById("Dog_001"), nullptr);  // case-sensitive
    ASSERT_NE(db.GetPetByPrefab("Prefab/Pet/Pet_Dog"), nullptr);
    EXPECT_EQ(db.GetPetByPrefab("Prefab/Pet/Pet_Dog")->petId, "dog_001");
    EXPECT_EQ(db.GetPetByPrefab(""), nullptr);

    PetDatabase noStarters;
    noStarters.petConfigs = {Entry("dog_001", "小狗狗", "Prefab/Pet/Pet_Dog")};
    EXPECT_TRUE(noStarters.GetStarterPets().empty());
}

TEST(PetDatabase, AddIgnoresAnEntryAlreadyListedAndRemoveTakesItOut) {
    PetDatabase db = ThreeKinds();
    // A copy, not a reference: adding and removing change the vector, after which a reference
    // could dangle or point to another entry.
    PetConfigData dog = db.petConfigs[1];
    db.AddPetConfig(dog);
    EXPECT_EQ(db.petConfigs.size(), 3u);

    PetConfigData pricier = dog;
    pricier.heartCost = 99;  // a different entry, even with the same key
    db.AddPetConfig(pricier);
    EXPECT_EQ(db.petConfigs.size(), 4u);

    // Removal compares the whole entry, not the key, so the pricier dog stays. It was appended
    // last, hence the order brown cat, white cat, dog, and the lookup by key now finds the cost of
    // 99.
    db.RemovePetConfig(dog);
    EXPECT_EQ(Ids(db.GetAllPets()), (std::vector<std::string>{"cat_brown_001", "cat_white_001", "dog_001"}));
    EXPECT_EQ(db.GetPetById("dog_001")->heartCost, 99);
    db.RemovePetConfig(dog);  // no longer there: nothing happens
    EXPECT_EQ(db.petConfigs.size(), 3u);
}

TEST(PetDatabase, ValidationStopsAtTheFirstIncompleteEntry) {
    struct Case {
        const char* what;
        PetConfigData second;
        bool valid;
    };
    const Case cases[] = {
        {"complete", Entry("dog_001", "小狗狗", "Prefab/Pet/Pet_Dog"), true},
        {"no template", Entry("dog_001", "小狗狗", ""), false},
        {"no key", Entry("", "小狗狗", "Prefab/Pet/Pet_Dog"), false},
        {"no name", Entry("dog_001", "", "Prefab/Pet/Pet_Dog"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case starts with an empty log, so the count below covers this
        // case alone.
        TestWorld w;
        PetDatabase db;
        db.petConfigs = {Entry("cat_brown_001", "小猫咪", "Prefab/Pet/Pet_CatBrown"), c.second,
                         Entry("cat_white_001", "小白猫", "")};  // the third is broken too
        // The third entry is repaired only when the second is complete, because validation then
        // gets as far as the third. In the other cases it stays broken, and its absence from the
        // log proves that checking stopped at the second.
        db.petConfigs[2].petPrefab = c.valid ? "Prefab/Pet/Pet_CatWhite" : "";
        EXPECT_EQ(db.ValidateConfigs(), c.valid);
        if (!c.valid) {
            EXPECT_TRUE(w.log().Contains(LogLevel::Error, "宠物配置不完整: " + c.second.petName));
            EXPECT_EQ(w.log().Count("宠物配置不完整"), 1);  // the third entry is not reported
            EXPECT_FALSE(w.log().Contains("小白猫"));
        }
    }
    TestWorld w;
    // A catalogue with no entries has no incomplete one, so it passes.
    EXPECT_TRUE(PetDatabase{}.ValidateConfigs());
}

TEST(PetDatabaseManager, LookupByTemplateNameMatchesKeyTemplateOrPreview) {
    TestWorld w;
    PetDatabaseManager* manager = PetDatabaseManager::Instance();
    // Replaces whatever the manager loaded by itself, so the expected keys depend only on the
    // three entries built above.
    manager->SetDatabase(ThreeKinds());

    struct Case {
        const char* name;
        const char* expectedId;  // nullptr: none
    };
    // A name matches the key, or the last part of the template or preview path: for
    // Prefab/Pet/Pet_Dog that part is Pet_Dog. The full path therefore finds nothing.
    const Case cases[] = {
        {"Pet_Dog", "dog_001"},                    // a saved prefabName finds the entry with that template
        {"dog_001", "dog_001"},                    // the catalogue key too
        {"Pet_CatWhite_Preview", "cat_white_001"}, // and a preview template's name
        {"pet_dog", nullptr},                      // exact, case-sensitive
        {"Prefab/Pet/Pet_Dog", nullptr},           // names, not paths
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each lookup, so the log holds only what this one call wrote.
        w.log().Clear();
        const PetConfigData* found = manager->GetPetByPrefabName(c.name);
        if (c.expectedId) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->petId, c.expectedId);
            EXPECT_TRUE(w.log().entries.empty());
        } else {
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(w.log().Count(c.name), 1);  // one warning naming it, per call
        }
    }
    w.log().Clear();
    // An empty name also finds nothing but, unlike an unknown name, causes no warning.
    EXPECT_EQ(manager->GetPetByPrefabName(""), nullptr);
    EXPECT_TRUE(w.log().entries.empty());
}

TEST(PetDatabaseManager, ShippedCatalogueIsCompleteWithIconsAndTemplates) {
    TestWorld w;
    // Registered before the previews are instantiated, since the check at the end of the test
    // allows no warning from that work.
    RegisterPetPieces(w.engine());
    PetDatabaseManager* manager = PetDatabaseManager::Instance();
    ASSERT_TRUE(manager->IsDatabaseLoaded());
    EXPECT_FALSE(w.log().Contains(LogLevel::Error, ""));

    auto all = manager->GetAllPets();
    ASSERT_EQ(all.size(), 3u);
    // All three shipped pets are sold in the shop and offered as starters, whereas the built-in
    // starters tested below are not shop pets.
    EXPECT_EQ(Ids(manager->GetShopPets()).size(), 3u);
    EXPECT_EQ(Ids(manager->GetStarterPets()).size(), 3u);
    EXPECT_EQ(manager->GetPetsByType(PetType::Dog).size(), 1u);
    for (const auto& e : all) {
        SCOPED_TRACE(e.petId);
        EXPECT_GT(e.heartCost, 0);
        EXPECT_FALSE(e.introduction.empty());
        EXPECT_TRUE(w.engine().Service<SpriteLibrary>().Has(e.headIconImage));
        // Template and preview share the name a saved pet stores, so both find the entry.
        EXPECT_EQ(e.PrefabName(), e.PreviewPrefabName());
        EXPECT_EQ(manager->GetPetByPrefabName(e.PrefabName())->petId, e.petId);
        GameObject* preview = Instantiate(w.engine(), e.previewPrefab);
        ASSERT_NE(preview, nullptr);
        // Instantiate adds (Clone) to the template's name, so the preview's own name must be the
        // part before it.
        EXPECT_EQ(preview->name(), e.PreviewPrefabName() + "(Clone)");
    }
    // Covers the whole test, from loading the catalogue to instantiating each preview. The levels
    // are ordered, so a warning or anything graver fails and prints its text.
    for (const auto& entry : w.log().entries) EXPECT_LT(entry.level, LogLevel::Warning) << entry.text;
}

TEST(PetDatabaseManager, BuiltInStartersAreTheThreeKindsWithTemplatesUnderPet) {
    struct Row {
        const char* id;
        const char* name;
        const char* prefab;
        const char* intro;
        PetType type;
        float energy, satiety;
    };
    const Row rows[] = {
        {"cat_brown_001", "小猫咪", "Pet/Pet_CatBrown", "一只可爱的棕色小猫咪", PetType::Cat, 80, 70},
        {"dog_001", "小狗狗", "Pet/Pet_Dog", "一只忠诚的小狗狗", PetType::Dog, 85, 75},
        {"cat_white_001", "小白猫", "Pet/Pet_CatWhite", "一只优雅的白色小猫咪", PetType::Cat, 75, 65},
    };
    // The built-in list needs no engine; the world created after it serves only to instantiate the
    // templates.
    auto starters = BuiltInStarterPets();
    // An ASSERT, because the loop below indexes three entries and must not run on a shorter list.
    ASSERT_EQ(starters.size(), 3u);
    TestWorld w;
    for (size_t i = 0; i < 3; ++i) {
        const auto& s = starters[i];
        const auto& r = rows[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(s.petId, r.id);
        EXPECT_EQ(s.petName, r.name);
        EXPECT_EQ(s.petPrefab, r.prefab);
        EXPECT_EQ(s.introduction, r.intro);
        EXPECT_EQ(s.petType, r.type);
        EXPECT_TRUE(s.isStarterPet);
        EXPECT_FALSE(s.isShopPet);
        EXPECT_EQ(s.heartCost, 0);
        EXPECT_EQ(s.baseEnergy, r.energy);
        EXPECT_EQ(s.baseSatiety, r.satiety);
        EXPECT_TRUE(s.previewPrefab.empty());
        EXPECT_TRUE(s.headIconImage.empty());
        // These paths start with Pet/, while the catalogue entries above use Prefab/Pet/, so this
        // shows that the shorter form resolves too.
        EXPECT_NE(Instantiate(w.engine(), s.petPrefab), nullptr);  // the template path exists
    }
}

// A catalogue folder of our own, to see the service without its asset.
struct PetDatabaseManagerWithoutAsset : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    // Shared between the engine, which writes to it, and the test, which reads it.
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();

    void SetUp() override {
        static std::atomic<int> n{0};
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the tests within one process apart, so no test finds a catalogue written by another.
        dir = std::filesystem::temp_directory_path() /
              ("pomelu-petdb-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir / "Data");
        EngineOptions opts;
        opts.headless = true;
        opts.resourcesDir = dir.string();
        opts.dataDir = (dir / "data").string();
        engine = std::make_unique<Engine>(opts);
        // Added before the test first asks for the manager, so the error about the missing
        // catalogue is captured.
        engine->log().AddSink(log);
    }
    void TearDown() override {
        // The engine goes first, so that nothing in it still uses the folder when the folder is
        // deleted.
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(PetDatabaseManagerWithoutAsset, LogsAndAnswersEmptyUntilACatalogueArrives) {
    // The first access creates the manager and attempts the load, which fails here. From then on
    // lists come back empty and lookups return null, so callers need no separate check before
    // asking for a list.
    PetDatabaseManager* manager = PetDatabaseManager::Instance();
    EXPECT_FALSE(manager->IsDatabaseLoaded());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "PetDatabaseManager"));
    EXPECT_TRUE(manager->GetAllPets().empty());
    EXPECT_TRUE(manager->GetStarterPets().empty());
    EXPECT_TRUE(manager->GetShopPets().empty());
    EXPECT_TRUE(manager->GetPetsByType(PetType::Cat).empty());
    EXPECT_EQ(manager->GetPetById("dog_001"), nullptr);
    EXPECT_EQ(manager->GetPetByPrefab("Prefab/Pet/Pet_Dog"), nullptr);
    EXPECT_EQ(manager->GetPetByPrefabName("Pet_Dog"), nullptr);

    // The asset appears later: a reload picks it up; an invalid one stays in use with an error.
    std::ofstream(dir / "Data/PetDatabase.json")
        << R"({"petConfigs": [{"petId": "dog_001", "petName": "小狗狗", "petPrefab": "", "isShopPet": true}]})";
    // The stream above is a temporary that closes at the end of its statement, so the file is
    // complete before the reload. Clearing the log ties the error below to the reload and not to
    // the first failed load.
    log->Clear();
    manager->ReloadDatabase();
    // Loading and validating are separate: the entry has no template, so validation logs an error,
    // yet the catalogue counts as loaded and its shop pet is still served.
    EXPECT_TRUE(manager->IsDatabaseLoaded());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "PetDatabaseManager: 宠物数据库配置验证失败！"));
    EXPECT_EQ(Ids(manager->GetShopPets()), (std::vector<std::string>{"dog_001"}));
}

TEST(PetDatabaseManagerPlacement, AccessorMakesOnePersistentHolderThatSurvivesSceneLoads) {
    TestWorld w;
    // The other scene is empty, so the manager found after the load cannot have come from it.
    w.engine().scenes().RegisterScene("Other", [](Scene&) {});
    PetDatabaseManager* manager = PetDatabaseManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "PetDatabaseManager");
    EXPECT_EQ(PetDatabaseManager::Instance(), manager);
    w.engine().scenes().LoadScene("Other");
    w.Step();
    EXPECT_EQ(PetDatabaseManager::Instance(), manager);
    EXPECT_TRUE(manager->IsDatabaseLoaded());
}

// A manager placed on Panel ends up on an object named PetDatabaseManager. Panel is removed if it
// has nothing but the Marker left, and stays, without its manager, if it also carries a
// StatusText.
TEST(PetDatabaseManagerPlacement, AManagerPlacedElsewhereMovesToItsOwnObject) {
    struct Case {
        const char* what;
        bool withWork;  // the old object carries a component with a job of its own
    };
    for (const Case c : {Case{"plain object", false}, Case{"object with a text", true}}) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        GameObject* old = w.Create("Panel");
        old->AddComponent<Marker>();
        if (c.withWork) old->AddComponent<StatusText>();
        old->AddComponent<PetDatabaseManager>();
        w.Step();

        // Asked for again after the step, because the manager that counts now sits on a different
        // object from the one it was added to.
        PetDatabaseManager* manager = PetDatabaseManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->gameObject()->name(), "PetDatabaseManager");
        EXPECT_TRUE(manager->IsDatabaseLoaded());
        GameObject* left = w.scene().Find("Panel");
        if (c.withWork) {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->GetComponent<PetDatabaseManager>(), nullptr);
            EXPECT_NE(left->GetComponent<StatusText>(), nullptr);
        } else {
            EXPECT_EQ(left, nullptr);
        }
    }
}

TEST(PetDatabaseManagerPlacement, ALaterManagerHandsItsCatalogueToAnEmptyFirstAndGoes) {
    TestWorld w;
    PetDatabaseManager* first = PetDatabaseManager::Instance();
    first->SetDatabase(ThreeKinds());
    ASSERT_EQ(first->GetAllPets().size(), 3u);

    // A second holder with a catalogue of its own: the first one keeps its catalogue and the newcomer goes.
    GameObject* second = w.Create("PetDatabaseManager");
    // The object is switched off before the component is added, so petDatabase can be set before
    // the manager starts; switching it on again starts it with that path.
    second->SetActive(false);
    auto* newcomer = second->AddComponent<PetDatabaseManager>();
    newcomer->petDatabase = "Data/PetDatabase";
    second->SetActive(true);
    w.Step();
    EXPECT_EQ(PetDatabaseManager::Instance(), first);
    EXPECT_EQ(first->GetAllPets().size(), 3u);
    // The first holder has the same name but is kept outside this scene, so finding nothing here
    // means the newcomer's object was removed.
    EXPECT_EQ(w.scene().Find("PetDatabaseManager"), nullptr);
    // This message accompanies a handover, as the next test shows, so its absence means the first
    // manager's catalogue was left alone.
    EXPECT_FALSE(w.log().Contains("更新了数据库配置"));
}

// The opposite case: the first manager is empty, so it takes over the newcomer's catalogue and
// remains the instance, and the pointer held in first stays valid.
TEST_F(PetDatabaseManagerWithoutAsset, ASceneManagerWithACatalogueFillsTheEmptyService) {
    PetDatabaseManager* first = PetDatabaseManager::Instance();
    ASSERT_FALSE(first->IsDatabaseLoaded());
    std::ofstream(dir / "Data/RoomPets.json")
        << R"({"petConfigs": [{"petId": "dog_001", "petName": "小狗狗", "petPrefab": "Prefab/Pet/Pet_Dog"}]})";

    GameObject* holder = engine->scenes().ActiveScene().CreateObject("Managers");
    holder->AddComponent<Marker>();
    holder->SetActive(false);
    // The path is relative to the resources folder and has no extension; it leads to the
    // RoomPets.json written above.
    holder->AddComponent<PetDatabaseManager>()->petDatabase = "Data/RoomPets";
    // Activation alone performs the handover: the checks below follow without a step.
    holder->SetActive(true);

    EXPECT_EQ(PetDatabaseManager::Instance(), first);
    EXPECT_TRUE(first->IsDatabaseLoaded());
    EXPECT_EQ(first->GetPetByPrefabName("Pet_Dog")->petId, "dog_001");
    EXPECT_TRUE(log->Contains(LogLevel::Info, "[PetDatabaseManager] 更新了数据库配置"));
    EXPECT_EQ(holder->GetComponent<PetDatabaseManager>(), nullptr);  // only the component goes
}
