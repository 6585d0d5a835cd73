/*
 * Checks the two start-up flags of the game state and the list of animation parameter names. The
 * state functions are static but work on the current engine's flags, so each state test creates a
 * TestWorld first. The flag tests go from the initial phase through completion, reset and a scene
 * load to a second engine.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "core/AnimationStrings.h"
#include "core/GameState.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

namespace {

// A new engine starts with initialising set and returning clear, and the first alone is enough to
// block pets, camera and UI.
TEST(GameState, StartsInitializingSoNothingMayUpdate) {
    TestWorld w;
    EXPECT_TRUE(GameState::IsInitializing());
    EXPECT_FALSE(GameState::IsReturningFromGameplay());
    EXPECT_FALSE(GameState::CanPetUpdate());
    EXPECT_FALSE(GameState::CanCameraInteract());
    EXPECT_FALSE(GameState::CanUIInteract());
    EXPECT_EQ(GameState::GetDebugInfo(), "IsInitializing: True, IsReturningFromGameplay: False");
}

TEST(GameState, PhaseChangesAndDebugText) {
    TestWorld w;
    GameState::CompleteInitialization();
    // Completing the initialisation opens all three gates together; the returning flag is still
    // clear here.
    EXPECT_TRUE(GameState::CanPetUpdate() && GameState::CanCameraInteract() && GameState::CanUIInteract());
    GameState::SetIsReturningFromGameplay(true);
    EXPECT_EQ(GameState::GetDebugInfo(), "IsInitializing: False, IsReturningFromGameplay: True");

    GameState::ResetForNewScene();
    EXPECT_TRUE(GameState::IsInitializing());
    EXPECT_FALSE(GameState::CanPetUpdate());
    EXPECT_TRUE(GameState::IsReturningFromGameplay());  // only the initialising flag is reset

    // The flags belong to the engine: they survive a scene load, and a new engine starts over.
    w.engine().scenes().RegisterScene("Start", [](Scene&) {});
    w.engine().scenes().LoadScene("Start");
    // The step gives the requested load a frame to take place, so the flag is read after the scene
    // change.
    w.Step();
    EXPECT_TRUE(GameState::IsReturningFromGameplay());
    // The newer world becomes the current one even though the first still exists, so the same
    // static calls now read its untouched flags.
    TestWorld fresh;
    EXPECT_FALSE(GameState::IsReturningFromGameplay());
    EXPECT_TRUE(GameState::IsInitializing());
}

TEST(AnimationStrings, NamesInDeclarationOrder) {
    const char* expected[] = {
        "isMoving",         "horizontal",          "vertical",       "speed",
        "isSleeping",       "sleepTrigger",        "getUpTrigger",   "isEating",
        "startEatTrigger",  "finishEatTrigger",    "isPatting",      "startPatTrigger",
        "endPatTrigger",    "isAttracted",         "isCatTeasering", "startCatTeaserTrigger",
        "endCatTeaserTrigger", "startWaveTrigger", "isPlayingMouse", "startPlayMouseTrigger",
        "endPlayMouseTrigger",
    };
    // Must be an ASSERT: the loop indexes expected by the size of All, so unequal lengths would
    // read past the shorter array.
    ASSERT_EQ(std::size(expected), AnimationStrings::All.size());
    for (size_t i = 0; i < AnimationStrings::All.size(); ++i)
        EXPECT_STREQ(AnimationStrings::All[i], expected[i]) << i;
    // The string_view compares the characters, where two plain char pointers would compare
    // addresses. It also proves the name usable in constant expressions.
    static_assert(std::string_view(AnimationStrings::startWaveTrigger) == "startWaveTrigger");
}

}  // namespace
