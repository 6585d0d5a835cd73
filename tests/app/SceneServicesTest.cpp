// Which services a scene starts with, in which order, and that a scene's own instance is the one kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lib/GameContent.h"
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
        for (const char* name : {"Start", "Gameplay", "Gallery"}) w.engine().scenes().RegisterScene(name, [](Scene&) {});
    }
    void Load(const std::string& name) {
        w.engine().scenes().LoadScene(name);
        w.Step();
    }
    // The names of the objects that survive scene loads, in their order.
    std::vector<std::string> Persistent() {
        std::vector<std::string> out;
        for (GameObject* o : w.engine().scenes().PersistentScene().Objects()) out.push_back(o->name());
        return out;
    }
};

TEST(SceneServices, EachSceneStartsWithItsServicesInOneOrder) {
    struct Case {
        const char* scene;
        std::vector<std::string> persistent;
    };
    const Case cases[] = {
        {"Gallery", {"IOSDataBridge", "WidgetCallbackReceiver"}},
        {"Start", {"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver"}},
        {"Gameplay", {"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver", "GameDataManager"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Scenes s;
        s.Load(c.scene);
        EXPECT_EQ(s.Persistent(), c.persistent);
    }
}

TEST(SceneServices, TheyAreKeptAcrossScenesAndNeverMadeTwice) {
    Scenes s;
    s.Load("Start");
    SaveManager* saves = SaveManager::Instance();
    EXPECT_EQ(GameDataManager::FindExisting(), nullptr);  // the title writes no room
    s.Load("Gameplay");
    GameDataManager* registry = GameDataManager::FindExisting();
    ASSERT_NE(registry, nullptr);
    s.Load("Start");
    s.Load("Gameplay");
    EXPECT_EQ(SaveManager::Instance(), saves);
    EXPECT_EQ(GameDataManager::FindExisting(), registry);
    EXPECT_EQ(s.Persistent(), (std::vector<std::string>{"SaveManager", "IOSDataBridge", "WidgetCallbackReceiver", "GameDataManager"}));
}

TEST(SceneServices, AScenesOwnSaveManagerIsTheOneUsed) {
    Scenes s;
    s.w.engine().scenes().RegisterScene("Gameplay", [](Scene& scene) {
        scene.CreateObject("Saves")->AddComponent<SaveManager>()->saveFileName = "room.json";
    });
    s.Load("Gameplay");
    ASSERT_NE(SaveManager::Instance(), nullptr);
    EXPECT_EQ(SaveManager::Instance()->saveFileName, "room.json");
    EXPECT_EQ(s.w.engine().scenes().FindObjectsOfType<SaveManager>().size(), 1u);
    EXPECT_EQ(SaveManager::Instance()->gameObject()->scene(), &s.w.engine().scenes().PersistentScene());
}

TEST(SceneServices, NothingIsMadeOnceTheApplicationQuits) {
    Scenes s;
    s.w.engine().Quit();
    s.Load("Gameplay");
    EXPECT_TRUE(s.Persistent().empty());
}

}  // namespace
}  // namespace pomelu::test
