/*
 * Checks the manager that coordinates the room's interface: toolkit state, tool-use mode, info
 * panels, pointer tests and which manager instance is in charge. Small fake panels carry the panel
 * interfaces, so the manager can find them in the scene without the real ones. Tests usually
 * create the fakes, run a few frames so that the manager picks them up, then call it and look at
 * visibility, recorded calls or events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/UIShellWorld.h"
#include "ui/PanelContracts.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

constexpr float DT = 1.0f / 60.0f;

struct FakeToolkit : Component, IToolkitPanel {
    POMELU_COMPONENT(FakeToolkit)
};
// Records what the manager passes on, so a test can check both the argument and the number of
// calls.
struct FakePlantPanel : Component, IPlantInfoPanel {
    POMELU_COMPONENT(FakePlantPanel)
    std::vector<PlantController*> shown;
    int hidden = 0;
    void ShowPlantInfo(PlantController* p) override { shown.push_back(p); }
    void HidePlantInfo() override { ++hidden; }
};
struct FakePetPanel : Component, ISelectedPetInfoPanel {
    POMELU_COMPONENT(FakePetPanel)
};

TEST(UIManager, ToolkitStateChangesAreAnnouncedOnlyWhenTheyChange) {
    UIShellWorld s;
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    std::vector<bool> events;
    ui->OnToolkitStateChanged.Connect([&](bool v) { events.push_back(v); });
    ui->CloseToolkit();  // already closed
    ui->OpenToolkit();
    ui->OpenToolkit();
    ui->ToggleToolkit();
    ui->ToggleToolkit();
    // Five calls give three events. Closing a closed toolkit and opening an open one are silent,
    // so what remains is open, close, open.
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(ui->IsToolkitOpen());
}

TEST(UIManager, ToolUseHidesTheBarAndToolkitAndRestoresOnlyWhatWasVisible) {
    UIShellWorld s;
    auto* toolkit = s.w.Create("Toolkit", &s.root->transform())->AddComponent<FakeToolkit>();
    // Hidden before tool use begins. Leaving the mode must bring back only what the mode itself
    // hid, so this one has to stay hidden.
    toolkit->gameObject()->SetActive(false);  // the toolkit was closed
    s.w.Step(DT, 3);
    UIManager* ui = UIManager::Instance();
    s.bar()->CollapsePanel(false);
    std::vector<bool> events;
    ui->OnToolUseModeChanged.Connect([&](bool v) { events.push_back(v); });

    // Entering twice must not record the already hidden bar as the state to restore, or leaving
    // would keep it hidden. The second exit is likewise ignored, which leaves one event each way.
    ui->EnterToolUseMode();
    ui->EnterToolUseMode();
    EXPECT_TRUE(ui->IsInToolUseMode());
    EXPECT_FALSE(s.Find("BottomPanel")->activeSelf());
    s.w.RunFor(0.5, DT);
    ui->ExitToolUseMode();
    ui->ExitToolUseMode();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_TRUE(s.Find("BottomPanel")->activeSelf());
    EXPECT_FALSE(s.bar()->IsExpanded());
    EXPECT_FLOAT_EQ(s.BarY(), s.bar()->collapsedYPosition);  // back in its collapsed place
    EXPECT_FALSE(toolkit->gameObject()->activeSelf());        // stays hidden
}

TEST(UIManager, PanelsAreFoundInTheSceneAndPlantPanelMissingIsReported) {
    UIShellWorld s;
    UIManager* ui = UIManager::Instance();
    // No plant panel exists yet, so the request ends in a warning.
    ui->OpenPlantInfo(nullptr);
    EXPECT_TRUE(s.w.log().Contains(LogLevel::Warning, "SelectedPlantInfo面板未设置！"));
    ui->ClosePlantInfo();  // nothing to close: no failure

    auto* plant = s.w.Create("PlantInfo", &s.root->transform())->AddComponent<FakePlantPanel>();
    auto* pet = s.w.Create("PetInfo", &s.root->transform())->AddComponent<FakePetPanel>();
    pet->gameObject()->SetActive(false);
    s.w.Step(DT, 3);
    // The panels were created after the manager, which still finds them within three frames,
    // including the pet panel on its inactive object.
    EXPECT_EQ(ui->selectedPlantInfoPanel.get(), plant->gameObject());
    EXPECT_EQ(ui->selectedPetInfoPanel.get(), pet->gameObject());
    EXPECT_EQ(ui->gameCanvas.get(), s.root);
    // This address points to no object. It works only because the fake panel stores the pointer
    // and never reads through it.
    auto* somePlant = reinterpret_cast<PlantController*>(0x10);  // only handed through
    ui->OpenPlantInfo(somePlant);
    ui->ClosePlantInfo();
    EXPECT_EQ(plant->shown, (std::vector<PlantController*>{somePlant}));
    EXPECT_EQ(plant->hidden, 1);
    // The panel is shown even for a null pet; hiding it switches the object off again.
    ui->ShowSelectedPetInfo(nullptr);
    EXPECT_TRUE(pet->gameObject()->activeSelf());
    ui->HideSelectedPetInfo();
    EXPECT_FALSE(pet->gameObject()->activeSelf());
    ui->ShowSelectedFoodInfo(nullptr);  // no food panel: nothing happens
}

TEST(UIManager, PointerOverUIFollowsTouchesFirstThenTheMouse) {
    UIShellWorld s;
    s.w.Step(DT);
    UIManager* ui = UIManager::Instance();
    auto bar = s.ui.ScreenPointOf("BottomPanel/HouseButton");
    ASSERT_TRUE(bar.has_value());
    s.in.PointerMove(540, 800);  // the room
    s.w.Step(DT);
    EXPECT_FALSE(ui->IsPointerOverUI());
    s.in.PointerMove(bar->x, bar->y);
    s.w.Step(DT);
    EXPECT_TRUE(ui->IsPointerOverUI());
    // The mouse still rests on the bar, so a false result can come only from the touch.
    s.in.TouchBegin(1, 540, 800);  // a touch in the room wins over the mouse
    s.w.Step(DT);
    EXPECT_FALSE(ui->IsPointerOverUI());

    UIShellWorld none(false);
    auto* lone = none.w.Create("Lone")->AddComponent<UIManager>();
    // A manager with no interface around it answers false instead of failing.
    EXPECT_FALSE(lone->IsPointerOverUI());
}

TEST(UIManager, ManagerOfANewSceneTakesOverAndADuplicateInTheSameSceneGoes) {
    UIShellWorld s;
    UIManager* first = UIManager::Instance();
    auto* dup = s.w.Create("Dup");
    // Within one scene the manager that was there first wins, and the newcomer's whole object is
    // removed.
    dup->AddComponent<UIManager>();
    s.w.Step(DT);
    EXPECT_EQ(UIManager::Instance(), first);
    EXPECT_EQ(s.w.scene().Find("Dup"), nullptr);

    // Moves the old manager into the persistent scene. The two are then in different scenes, so
    // the rule turns round: the newer one takes over and the old object is removed.
    first->gameObject()->DontDestroyOnLoad();  // left over in another scene
    auto* next = s.w.Create("NextUI")->AddComponent<UIManager>();
    s.w.Step(DT);
    EXPECT_EQ(UIManager::Instance(), next);
    EXPECT_EQ(s.w.engine().scenes().PersistentScene().Find("UIManager(Clone)"), nullptr);  // the old one went
}

}  // namespace
