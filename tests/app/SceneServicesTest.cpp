// Which services a scene starts with, in which order, and that a scene's own instance is the one kept.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "account/TapTapLoginManager.h"
#include "account/TapTapPlayGuard.h"
#include "account/TapTapSDKConfig.h"
#include "app/lib/AccountHookup.h"
#include "app/lib/GameContent.h"
#include "app/lib/Options.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"
#include "widgets/IOSDataBridge.h"

namespace pomelu::test {
namespace {

struct Scenes {
    TestWorld w;
    Scenes() {
        app::RegisterGameContent(w.engine());
        // These registrations come after RegisterGameContent because the later builder for a name
        // is the one that counts. AScenesOwnSaveManagerIsTheOneUsed relies on the same rule when
        // it registers "Gameplay" once more.
        for (const char* name : {"Start", "Gameplay", "Gallery"}) w.engine().scenes().RegisterScene(name, [](Scene&) {});
    }
    void Load(const std::string& name) {
        w.engine().scenes().LoadScene(name);
        // LoadScene asks for the change; the step carries it out, so callers can look at the new
        // scene as soon as Load returns.
        w.Step();
    }
    // The names of the objects that survive scene loads, in their order.
    // The service objects that survive scene loads, in their order (the consent dialog's are left out).
    std::vector<std::string> Persistent() {
        std::vector<std::string> out;
        // Only objects without a parent count, so a service that builds children still gives one
        // name. The result keeps the order of Objects(), and the tests compare that order as well
        // as the names.
        for (GameObject* o : w.engine().scenes().PersistentScene().Objects())
            if (!o->transform().parent() && o->name() != "DeviceOverlay") out.push_back(o->name());
        return out;
    }
};

TEST(SceneServices, EachSceneStartsWithItsServicesInOneOrder) {
    struct Case {
        const char* scene;
        std::vector<std::string> persistent;
    };
    // Each list is complete: a missing, extra or reordered service fails the case. The room's list
    // is the title's with GameDataManager added at the end, while the gallery goes without
    // SaveManager and PetDatabaseManager.
    const Case cases[] = {
        {"Gallery", {"IOSDataBridge", "WidgetCallbackReceiver"}},
        {"Start", {"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver", "PetDatabaseManager"}},
        {"Gameplay", {"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver", "PetDatabaseManager", "GameDataManager"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A fresh world for each case, since services kept from the scene before would otherwise
        // show up in the next list.
        Scenes s;
        s.Load(c.scene);
        EXPECT_EQ(s.Persistent(), c.persistent);
    }
}

// Goes title, room, title, room and compares addresses, so a service that was destroyed and made
// again under the same name would not pass for the kept one.
TEST(SceneServices, TheyAreKeptAcrossScenesAndNeverMadeTwice) {
    Scenes s;
    s.Load("Start");
    SaveManager* saves = SaveManager::Instance();
    EXPECT_EQ(GameDataManager::FindExisting(), nullptr);  // the title writes no room
    s.Load("Gameplay");
    GameDataManager* registry = GameDataManager::FindExisting();
    // Stops the test here if there is no registry; the later comparison would otherwise hold with
    // null on both sides.
    ASSERT_NE(registry, nullptr);
    s.Load("Start");
    s.Load("Gameplay");
    EXPECT_EQ(SaveManager::Instance(), saves);
    EXPECT_EQ(GameDataManager::FindExisting(), registry);
    EXPECT_EQ(s.Persistent(), (std::vector<std::string>{"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver",
                                                        "PetDatabaseManager", "GameDataManager"}));
}

TEST(SceneServices, AScenesOwnSaveManagerIsTheOneUsed) {
    Scenes s;
    // Replaces the empty room before it is loaded. The file name "room.json" marks this
    // SaveManager, so the checks can tell it from one made by the start-up.
    s.w.engine().scenes().RegisterScene("Gameplay", [](Scene& scene) {
        scene.CreateObject("Saves")->AddComponent<SaveManager>()->saveFileName = "room.json";
    });
    s.Load("Gameplay");
    ASSERT_NE(SaveManager::Instance(), nullptr);
    EXPECT_EQ(SaveManager::Instance()->saveFileName, "room.json");
    // Exactly one means that the start-up found the scene's instance and added none of its own
    // beside it.
    EXPECT_EQ(s.w.engine().scenes().FindObjectsOfType<SaveManager>().size(), 1u);
    // The object was built in the loaded scene, yet it must end up in the persistent one, or the
    // next load would take it away.
    EXPECT_EQ(SaveManager::Instance()->gameObject()->scene(), &s.w.engine().scenes().PersistentScene());
}

// Without the Quit() this load would leave five service objects, as the "Gameplay" case above
// shows; after it the list must be empty.
TEST(SceneServices, NothingIsMadeOnceTheApplicationQuits) {
    Scenes s;
    s.w.engine().Quit();
    s.Load("Gameplay");
    EXPECT_TRUE(s.Persistent().empty());
}

// The real title scene with the account services of a run (TapTap client settings in place).
struct Title {
    TestWorld w;
    explicit Title(bool noSignIn) {
        app::RegisterGameContent(w.engine());
        // The stream is a temporary, closed at the end of this statement, so the settings are
        // completely on disk before InstallAccountServices runs.
        std::ofstream(w.dataDir() / "taptap.json")
            << R"({"clientId": "pomeludev000000001", "clientToken": "DevToken00000000000000000000000000000001"})";
        app::AppOptions options;
        options.noSignIn = noSignIn;
        app::InstallAccountServices(w.engine(), options);
    }
    void Open() {
        w.engine().scenes().LoadScene("Start");
        // Carries out the load at once instead of leaving it to the next step, so both of the
        // steps that follow run in the title scene.
        w.engine().scenes().ApplyPendingLoad();
        w.Step(1.0f / 60.0f, 2);
    }
    // The service objects that survive scene loads, in their order (the consent dialog's are left out).
    std::vector<std::string> Persistent() {
        std::vector<std::string> out;
        for (GameObject* o : w.engine().scenes().PersistentScene().Objects())
            if (!o->transform().parent() && o->name() != "DeviceOverlay") out.push_back(o->name());
        return out;
    }
};

// The list has no entry for TapTapPlayGuard because it sits on the login manager's object, which
// the test checks separately.
TEST(SceneServices, TheTitleMakesTheSignInServicesInOrderAndKeepsThem) {
    Title t(false);
    t.Open();
    EXPECT_EQ(t.Persistent(), (std::vector<std::string>{"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver",
                                                        "PetDatabaseManager", "TapTapSDKConfig", "TapTapLoginManager",
                                                        "TapTapComplianceManager"}));
    TapTapLoginManager* login = TapTapLoginManager::Instance();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(TapTapPlayGuard::Instance(), nullptr);
    EXPECT_EQ(TapTapPlayGuard::Instance()->gameObject(), login->gameObject());
    TapTapSDKConfig* config = TapTapSDKConfig::Instance();

    t.Open();  // the title again, as after a visit to the room
    EXPECT_EQ(TapTapLoginManager::Instance(), login);
    EXPECT_EQ(TapTapSDKConfig::Instance(), config);
    // Instance() could still return the first object while a second one existed, so the components
    // are counted too.
    EXPECT_EQ(t.w.engine().scenes().FindObjectsOfType<TapTapLoginManager>().size(), 1u);
    EXPECT_EQ(t.w.engine().scenes().FindObjectsOfType<TapTapPlayGuard>().size(), 1u);
}

// The list is the same as for the "Start" case with an empty scene: the switch takes away the
// three account objects and leaves the other services and their order alone.
TEST(SceneServices, WithSignInOffTheTitleMakesNoAccountService) {
    Title t(true);
    t.Open();
    EXPECT_EQ(TapTapSDKConfig::Instance(), nullptr);
    EXPECT_EQ(TapTapLoginManager::Instance(), nullptr);
    EXPECT_EQ(TapTapPlayGuard::Instance(), nullptr);
    EXPECT_EQ(t.Persistent(), (std::vector<std::string>{"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver", "PetDatabaseManager"}));
}

}  // namespace
}  // namespace pomelu::test
