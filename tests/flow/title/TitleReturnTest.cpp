// The row of saved pets on the title, the cover on the way back from the room, and the whole loop
// title -> first pet -> room -> settings -> title.
#include "core/GameState.h"
#include "flow/StartSceneLoadingManager.h"
#include "platform/core/Engine.h"
#include "ui/LoadingManager.h"
#include "ui/SystemSettingsPanel.h"
#include "ui/TransitionController.h"
#include "tests/flow/title/TitleWorld.h"

namespace pomelu::test {
namespace {

// Takes the x of each figure in list order. Entries whose get() gives null are skipped, so the
// result can be shorter than the list and callers check its size before indexing.
std::vector<float> FigureXs(StartScenePetDisplay* row) {
    std::vector<float> xs;
    for (auto& f : row->spawnedPets())
        if (GameObject* g = f.get()) xs.push_back(g->transform().localPosition().x);
    return xs;
}

TEST(TitlePetRow, FiguresStandCentredAtTheirSpacingOrSqueezeBetweenTheBounds) {
    struct Case {
        float min, max, spacing;
        int n;
        std::vector<float> xs;
    };
    // The row is centred on x = 0, not on the middle of the bounds, and then each end is clamped.
    // For {-1, 3} with three pets, the ends -1.5 and 1.5 become -1 and 1.5, so the step shrinks to
    // 2.5 / 2 = 1.25. For {2, 1} the maximum becomes 3: the left end is pulled to 2, the right end
    // stays at 1.5, and the row runs backwards in steps of -0.25.
    const Case cases[] = {
        {-3, 3, 1.5f, 1, {0}},
        {-3, 3, 1.5f, 2, {-0.75f, 0.75f}},
        {-3, 3, 1.5f, 3, {-1.5f, 0, 1.5f}},
        {-3, 3, 1.5f, 4, {-2.25f, -0.75f, 0.75f, 2.25f}},
        {-1, 3, 1.5f, 3, {-1, 0.25f, 1.5f}},           // squeezed on the left
        {-2, 2, 1.5f, 4, {-2, -2.0f / 3, 2.0f / 3, 2}},  // wider than the bounds
        {-3, 3, 0, 3, {-0.5f, 0, 0.5f}},                // no spacing: 0.5
        {2, 1, 1.5f, 3, {2, 1.75f, 1.5f}},               // bounds the wrong way round: max = min + 1
    };
    TitleWorld t;
    auto* row = t.w.Create("Row")->AddComponent<StartScenePetDisplay>();
    for (const Case& c : cases) {
        row->minXPosition = c.min;
        row->maxXPosition = c.max;
        row->petSpacing = c.spacing;
        // Needs just the three fields and a count, so one row without any figures serves all the
        // cases.
        auto xs = row->PositionsFor(c.n);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5) << "min " << c.min << " max " << c.max << " n " << c.n << " i " << i;
    }
}

TEST(TitlePetRow, APetWithoutCatalogueEntryIsLeftOutAndTheOthersKeepTheirPlaces) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_CatBrown", "Pet_Unicorn", "Pet_Dog"}));
    t.Load();
    StartScenePetDisplay* row = t.Row();
    EXPECT_EQ(row->GetDisplayedPetCount(), 2);
    auto xs = FigureXs(row);
    ASSERT_EQ(xs.size(), 2u);
    // Places are dealt out for all three saved pets (-1.5, 0, 1.5) and the middle one stays
    // vacant. A layout for two would give -0.75 and 0.75.
    EXPECT_FLOAT_EQ(xs[0], -1.5f);
    EXPECT_FLOAT_EQ(xs[1], 1.5f);
    EXPECT_TRUE(t.w.log().Contains("[StartScenePetDisplay] 无法找到宠物配置，PrefabName: Pet_Unicorn"));
    // A figure's object is named from its template and pet id. SaveWithPets numbers ids from 1, so
    // the dog, third in the list, is pet_003 even though it is the second figure.
    EXPECT_NE(t.w.engine().scenes().Find("Pet_Dog_pet_003"), nullptr);
    // Still figures: nothing animates them. Building again without a refresh adds nothing.
    row->DisplayPetsFromSave();
    EXPECT_EQ(row->GetDisplayedPetCount(), 2);
    // A refresh replaces the figures: the count must come back to 2, not grow to 4.
    row->RefreshPetDisplay();
    t.w.Step(DT);
    EXPECT_EQ(row->GetDisplayedPetCount(), 2);
}

TEST(TitleReturn, ANormalStartShowsNoCover) {
    TitleWorld t;
    t.Load("Start", 2);
    auto* loading = StartSceneLoadingManager::Registered();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsComplete());
    EXPECT_EQ(loading->transitionOverlayInstance(), nullptr);
    EXPECT_FALSE(GameState::IsReturningFromGameplay());
}

TEST(TitleReturn, ComingBackFromTheRoomStaysCoveredUntilTheTitleShowsTheSavedState) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_Dog", "Pet_CatWhite"}, "2026-03-04 05:06:07"));
    // Set by hand because no room was left in this test, and before the load so that the title
    // finds it when it starts.
    GameState::SetIsReturningFromGameplay(true);
    t.Load("Start", 2);
    auto* loading = StartSceneLoadingManager::Registered();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->transitionOverlayInstance(), nullptr);
    EXPECT_NE(t.ui.Raycast({540, 960}), nullptr);  // covered
    // Twelve frames after the load (0.2 s) the return is still under way, yet the summary and the
    // row already match the save, so the player never sees them fill in.
    t.w.Step(DT, 10);
    EXPECT_TRUE(GameState::IsReturningFromGameplay());
    EXPECT_EQ(t.TextOf("SaveInfoPanel/SaveInfoText"), "上次保存：2026-03-04 05:06:07　宠物 2 只");
    EXPECT_EQ(t.Row()->GetDisplayedPetCount(), 2);
    t.w.Step(DT, 90);
    EXPECT_FALSE(GameState::IsReturningFromGameplay());
    EXPECT_TRUE(loading->IsComplete());
    EXPECT_EQ(t.w.engine().scenes().FindObjectOfType<TransitionController>(), nullptr);
}

// Everything a player does in one sitting, by taps on the screen.
TEST(TitleLoop, FirstPetRoomSettingsAndBackToTheTitle) {
    TitleWorld t;
    t.Load();
    t.Tap("StartButton");
    // The dog is chosen before the name is typed, because choosing a pet puts that pet's proposed
    // name in the field.
    t.Tap("PetSelectionPanel/Card/Buttons/Dog");
    t.TypeName("旺财");
    t.Tap("PetSelectionPanel/Card/ConfirmButton");
    // Five frames are enough here because the first pet's route enters the room almost at once.
    // Starting with a saved pet slides a cover in first and needs a longer limit.
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 5));
    // The room opens covered and uncovers once its start-up is done.
    for (int i = 0; i < 600 && GameState::IsInitializing(); ++i) t.w.Step(DT);
    // The wait above also ends after 600 frames (10 s), so this tells a finished start-up from a
    // timeout.
    ASSERT_FALSE(GameState::IsInitializing());
    // Gives the cover a second to clear, as the next tap goes through the pointer and must reach
    // the button.
    t.w.Step(DT, 60);
    t.Tap("BottomPanel/SettingsButton");
    t.w.Step(DT, 30);
    ASSERT_TRUE(t.Shown("SystemSettingsPanel/Window"));
    EXPECT_EQ(t.TextOf("SystemSettingsPanel/Window/Group/SelectedPetName"), "旺财");
    t.Tap("SystemSettingsPanel/Window/BackToMenuButton");
    ASSERT_TRUE(t.RunUntilScene("Start", 120));
    for (int i = 0; i < 300 && GameState::IsReturningFromGameplay(); ++i) t.w.Step(DT);
    EXPECT_FALSE(GameState::IsReturningFromGameplay());
    EXPECT_EQ(t.Row()->GetDisplayedPetCount(), 1);
    EXPECT_TRUE(t.Shown("SaveInfoPanel"));
    // Read from disk, so this shows that the typed name was written and not just held in memory.
    Json save = t.ReadSave();
    ASSERT_EQ(save["petsData"].size(), 1u);
    EXPECT_EQ(save["petsData"][0]["displayName"], "旺财");
    EXPECT_FALSE(t.w.log().Contains(LogLevel::Error, ""));
}

// Leaving while the room's own cover is still sliding away: one cover comes in, the title loads
// once, and the next visit to the room starts up and uncovers as usual.
TEST(TitleLoop, LeavingTheRoomMidTransition) {
    TitleWorld t;
    t.WriteSaveText(SaveWithPets({"Pet_Dog"}));
    t.Load("Gameplay", 1);
    LoadingManager* loading = t.w.engine().scenes().FindObjectOfType<LoadingManager>();
    ASSERT_NE(loading, nullptr);
    // The cover is fetched anew on each frame, since it may not exist yet or may have gone since
    // the last one.
    for (int i = 0; i < 600; ++i) {  // until the cover starts to slide away
        t.w.Step(DT);
        auto* cover = loading->transitionOverlayInstance();
        if (cover && cover->GetComponent<TransitionController>()->IsTransitioning()) break;
    }
    // If the cover were already gone, the rest would test an ordinary departure instead of an
    // interrupted one.
    ASSERT_NE(loading->transitionOverlayInstance(), nullptr);
    auto* settings = t.w.engine().scenes().FindObjectOfType<SystemSettingsPanel>(true);
    ASSERT_NE(settings, nullptr);
    // The settings were never opened here, so the handler is called directly. Two calls with no
    // frame between them stand for a double press, and the second must start neither another cover
    // nor another load.
    settings->OnBackToMenu();
    settings->OnBackToMenu();
    std::vector<std::string> loaded;
    // Added after the room has loaded, so the list holds later loads only.
    t.w.engine().scenes().AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
    ASSERT_TRUE(t.RunUntilScene("Start", 120));
    // Two more seconds on the title give a second load time to show up in the list.
    t.w.Step(DT, 120);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Start"}));
    EXPECT_FALSE(GameState::IsReturningFromGameplay());
    EXPECT_EQ(t.w.engine().scenes().FindObjectOfType<TransitionController>(), nullptr);
    EXPECT_EQ(t.ReadSave()["petsData"].size(), 1u);

    // The saved pet leads straight back to the room, where any state left by the interrupted
    // transition would keep it initializing or covered.
    t.Tap("StartButton");
    ASSERT_TRUE(t.RunUntilScene("Gameplay", 120));
    for (int i = 0; i < 600 && GameState::IsInitializing(); ++i) t.w.Step(DT);
    EXPECT_FALSE(GameState::IsInitializing());
    t.w.Step(DT, 60);
    EXPECT_EQ(t.w.engine().scenes().FindObjectOfType<TransitionController>(), nullptr);
}

}  // namespace
}  // namespace pomelu::test
