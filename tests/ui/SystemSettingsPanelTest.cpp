// The room's settings panel: the widget pet and the Dynamic Island switch kept in the save, the pet
// list, closing, and the way back to the title screen.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Signal.h"
#include "core/GameState.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "platform/data/Template.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/ui/UIShellWorld.h"
#include "ui/SystemSettingsPanel.h"
#include "ui/ToggleSwitchController.h"
#include "ui/TransitionController.h"

namespace pomelu::test {
namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* PANEL = "SystemSettingsPanel";

// Builds a save with n dogs whose display names come from the fixed list. The index is not
// checked, so n may be at most 6. By default no widget pet is chosen and the island is off, the
// state in which the panel has to repair the save itself.
SaveData SaveWithPets(int n, std::string widgetPet = "", bool island = false) {
    SaveData save;
    const char* names[] = {"旺财", "小白", "咪咪", "豆豆", "花花", "球球"};
    for (int i = 0; i < n; ++i) {
        PetSaveData pet("Pet_Dog");
        pet.displayName = names[i];
        save.petsData.push_back(pet);
    }
    save.playerData.selectedDynamicIslandPetId = std::move(widgetPet);
    save.playerData.dynamicIslandEnabled = island;
    return save;
}

// Marks the first pet as the widget pet, so that opening the panel finds a valid choice and has
// nothing to repair. Tests that count writes exactly rely on this, because the fallback would add
// a write of its own. at(0) throws on a save without pets.
SaveData WithFirstAsWidgetPet(SaveData save) {
    save.playerData.selectedDynamicIslandPetId = save.petsData.at(0).petId;
    return save;
}

// One running room with the settings panel in it and a count of save operations. The save callback
// holds this object's address, so a SettingsWorld must stay where it was built.
struct SettingsWorld {
    UIShellWorld s;
    SystemSettingsPanel* panel = nullptr;
    int writes = 0;

    // `make` builds the save once the engine exists (pet ids come from it).
    explicit SettingsWorld(const std::function<SaveData()>& make, bool withOverlay = true) {
        // The save and the write counter are in place before the panel exists, so the panel loads
        // this save and any write it makes while starting is counted too.
        SaveManager* saves = SaveManager::Instance();
        saves->SetCurrentSaveData(make());
        saves->OnSaveOperation.Connect([this](bool) { ++writes; });
        GameObject* obj = Instantiate(s.w.engine(), "UI/SystemSettingsPanel", &s.root->transform());
        // Instantiate gives copies a "(Clone)" name. The lookups below build their paths from
        // PANEL, so the copy needs the plain name.
        obj->SetName(PANEL);
        panel = obj->GetComponent<SystemSettingsPanel>();
        if (!withOverlay) panel->transitionOverlayPrefab.clear();
        s.w.Step(DT, 3);  // the panel loads its settings; the bar hides it a frame after the start
    }
    SaveData& Save() { return *SaveManager::Instance()->GetCurrentSaveData(); }
    ToggleSwitchController* Toggle() { return s.Find(std::string(PANEL) + "/Window/IslandRow/DynamicIslandToggle")->GetComponent<ToggleSwitchController>(); }
    Dropdown* List() { return s.Find(std::string(PANEL) + "/Window/Group/PetSelectionDropdown")->GetComponent<Dropdown>(); }
    std::string Shown() { return s.Find(std::string(PANEL) + "/Window/Group/SelectedPetName")->GetComponent<Text>()->text; }
    // Goes through the bar's button as a player would, then runs 30 frames, half a second, before
    // anything is checked.
    void Open() {
        s.Tap("BottomPanel/SettingsButton");
        s.w.Step(DT, 30);
    }
    // Takes a path inside the panel. The expanded pet list lies outside the panel's path, so it
    // has to be tapped through s.Tap instead.
    void Tap(const std::string& inPanel) { s.Tap(std::string(PANEL) + "/" + inPanel); }
};

TEST(SystemSettingsPanel, MissingWidgetPetTakesTheFirstPetTurnsTheIslandOnAndSavesOnce) {
    SettingsWorld w([] { return SaveWithPets(2, "", false); });
    w.Open();
    EXPECT_EQ(w.Save().playerData.selectedDynamicIslandPetId, w.Save().petsData[0].petId);
    EXPECT_TRUE(w.Save().playerData.dynamicIslandEnabled);
    EXPECT_TRUE(w.Toggle()->IsOn());
    EXPECT_EQ(w.Shown(), "旺财");
    // Two fields changed, the pet id and the switch, yet they go out in a single write.
    EXPECT_EQ(w.writes, 1);
}

TEST(SystemSettingsPanel, AWidgetPetThatIsGoneFallsBackToTheFirstPetAndSaves) {
    // The save holds three pets, none of which is expected to carry this id. The island is already
    // on, so only the pet choice needs repair.
    SettingsWorld w([] { return SaveWithPets(3, "pet_077", true); });
    w.Open();
    EXPECT_EQ(w.Save().playerData.selectedDynamicIslandPetId, w.Save().petsData[0].petId);
    EXPECT_EQ(w.List()->value(), 0);
    EXPECT_EQ(w.Shown(), "旺财");
    EXPECT_GE(w.writes, 1);
}

TEST(SystemSettingsPanel, RedrawingTheSwitchFromTheSaveNeverWritesTheSave) {
    SettingsWorld w([] {
        SaveData save = SaveWithPets(2);
        // The second pet is chosen on purpose: if a redraw fell back to the first pet, the list
        // value would be 0 instead of 1.
        save.playerData.selectedDynamicIslandPetId = save.petsData[1].petId;
        save.playerData.dynamicIslandEnabled = true;
        return save;
    });
    // The constructor has already run three frames, so loading the settings is covered by this
    // check as well.
    EXPECT_EQ(w.writes, 0);
    w.Open();
    // Three ways to redraw from the save follow: a forced sync, a hide and a new show. Each sets
    // the switch and the list again, and none may be taken for a player's choice.
    w.panel->ForceSyncUIState();
    w.panel->HidePanel(false);
    w.panel->ShowPanel(false);
    w.s.w.Step(DT, 30);
    EXPECT_TRUE(w.Toggle()->IsOn());
    EXPECT_EQ(w.List()->value(), 1);
    EXPECT_EQ(w.Shown(), "小白");
    EXPECT_EQ(w.writes, 0);

    // The player's own flip does write, once.
    w.Tap("Window/IslandRow/DynamicIslandToggle");
    EXPECT_FALSE(w.Save().playerData.dynamicIslandEnabled);
    EXPECT_EQ(w.writes, 1);
}

TEST(SystemSettingsPanel, ChoosingAPetFromTheOpenListMakesItTheWidgetPet) {
    SettingsWorld w([] { return WithFirstAsWidgetPet(SaveWithPets(3)); });
    w.Open();
    w.Tap("Window/Group/PetSelectionDropdown");
    ASSERT_TRUE(w.List()->IsExpanded());
    // The rows are numbered from 0, so "Item 2" is the third pet, petsData[2]. Choosing it also
    // closes the list.
    w.s.Tap("PetSelectionDropdown List/Template/Viewport/Content/Item 2");
    EXPECT_FALSE(w.List()->IsExpanded());
    EXPECT_EQ(w.Save().playerData.selectedDynamicIslandPetId, w.Save().petsData[2].petId);
    EXPECT_EQ(w.Shown(), "咪咪");
    EXPECT_EQ(w.writes, 1);
}

TEST(SystemSettingsPanel, ListHeightAndScrollingFollowThePetCount) {
    struct Case {
        int pets;
        float listHeight;  // padding 24 + rows of 100 + gaps of 6
        bool scrolls;
    };
    // Height is 24 + 100 per row + 6 per gap, with at most four rows counted. One pet gives 24 +
    // 100 = 124 and four give 24 + 400 + 18 = 442. Five would need 548, so the height stays at 442
    // and the content scrolls.
    for (Case c : {Case{1, 124, false}, Case{4, 442, false}, Case{5, 442, true}, Case{6, 442, true}}) {
        SCOPED_TRACE(c.pets);
        SettingsWorld w([&] { return WithFirstAsWidgetPet(SaveWithPets(c.pets)); });
        w.Open();
        w.Tap("Window/Group/PetSelectionDropdown");
        GameObject* list = w.List()->listObject();
        ASSERT_NE(list, nullptr);
        w.s.w.Step(DT);
        EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->Size().y, c.listHeight);
        auto* scroll = list->transform().Find("Viewport")->gameObject()->GetComponent<ScrollRect>();
        EXPECT_EQ(scroll->MaxOffset() > 0, c.scrolls);
        // The cap limits only the visible height: with six pets there are still six rows to scroll
        // through.
        EXPECT_EQ(list->transform().Find("Viewport/Content")->childCount(), c.pets);
    }
    // The default sizes as the panel's own settings give them: four pets, 15 + 200 + 6.
    SystemSettingsPanel defaults;
    // This panel belongs to no scene, so the height comes from its default fields alone. Nine pets
    // give the same 221 as four, which shows the same limit of four rows.
    EXPECT_FLOAT_EQ(defaults.ListHeightFor(4), 221);
    EXPECT_FLOAT_EQ(defaults.ListHeightFor(9), 221);
}

TEST(SystemSettingsPanel, WithoutPetsTheListSaysSoAndCannotBeUsed) {
    SettingsWorld w([] { return SaveWithPets(0); });
    w.Open();
    // The placeholder is a real entry in the options, so the list has to be made non-interactable
    // or a player could choose it as a pet.
    EXPECT_EQ(w.List()->options, (std::vector<std::string>{"暂无宠物"}));
    EXPECT_FALSE(w.List()->interactable);
    EXPECT_EQ(w.Shown(), "暂无宠物");
    EXPECT_TRUE(w.s.w.log().Contains("[SystemSettingsPanel] 没有找到宠物数据！"));
}

TEST(SystemSettingsPanel, CloseWritesTheSaveAndReleasesTheSettingsButton) {
    SettingsWorld w([] { return WithFirstAsWidgetPet(SaveWithPets(1)); });
    w.Open();
    // Without this check the later None would prove nothing, since the bar might never have marked
    // Settings as active.
    ASSERT_EQ(w.s.bar()->GetCurrentActiveFunction(), BottomPanelController::FunctionType::Settings);
    w.Tap("Window/ClosePanelButton");
    w.s.w.Step(DT, 30);
    // The widget pet was valid, so opening wrote nothing and the one write comes from closing.
    EXPECT_EQ(w.writes, 1);
    EXPECT_EQ(w.s.bar()->GetCurrentActiveFunction(), BottomPanelController::FunctionType::None);
    EXPECT_FALSE(w.panel->gameObject()->activeSelf());
}

TEST(SystemSettingsPanel, BackToTheTitleSavesCoversTheScreenAndLoadsStartOnce) {
    for (bool withOverlay : {false, true}) {
        SCOPED_TRACE(withOverlay);
        SettingsWorld w([] { return WithFirstAsWidgetPet(SaveWithPets(1)); }, withOverlay);
        std::vector<std::string> loaded;
        w.s.w.engine().scenes().AddSceneLoadedListener([&](Scene& sc) { loaded.push_back(sc.name()); });
        w.Open();
        w.Tap("Window/BackToMenuButton");
        EXPECT_GE(w.writes, 1);
        if (withOverlay) {
            // Mid-transition: a second press changes nothing and the room is still there.
            w.s.w.Step(DT);
            auto* overlay = w.s.w.engine().scenes().FindObjectOfType<TransitionController>();
            ASSERT_NE(overlay, nullptr);
            EXPECT_TRUE(overlay->IsTransitioning());
            // Called directly rather than by a tap, so the panel's own handling of a repeated
            // request is what gets tested.
            w.panel->OnBackToMenu();
            EXPECT_EQ(w.s.w.engine().scenes().FindObjectsOfType<TransitionController>().size(), 1u);
            EXPECT_TRUE(loaded.empty());
        }
        w.s.w.Step(DT, 60);
        // The exact list shows that Start was loaded once and nothing else was, even after the
        // second press during the transition.
        EXPECT_EQ(loaded, (std::vector<std::string>{"Start"}));
        EXPECT_TRUE(GameState::IsReturningFromGameplay());
        // Without an overlay the panel logs that no transition template is configured, and the
        // scene change still goes through.
        EXPECT_TRUE(w.s.w.log().Contains(withOverlay ? "" : "未配置过渡动画模板"));
    }
}

}  // namespace
}  // namespace pomelu::test
