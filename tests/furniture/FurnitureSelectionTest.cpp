/*
 * Plays taps on a room with food bowls and pets, and checks who ends up selected and which events
 * were published in which order. Each tap goes through the fixture's TapWorld, and the events list
 * collects names in publishing order, so comparing whole lists also catches extra or missing
 * events. Tests clear that list between taps to look at one tap alone. Furniture and pets share
 * one selection in effect: choosing one side drops what the other had.
 */
#include <gtest/gtest.h>

#include "furniture/FoodController.h"
#include "furniture/FurnitureManager.h"
#include "furniture/RoomInput.h"
#include "pets/PetManager.h"
#include "pets/PixelOutlineManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/Services.h"

namespace pomelu::test {
namespace {

struct SelectionRoom : RoomFixture {
    FurnitureManager* furniture = nullptr;
    PetManager* pets = nullptr;
    SelectionRoom() {
        // The services come back in the order of the template arguments, so the tie must list its
        // pointers in that same order.
        std::tie(furniture, pets) = MakeServices<FurnitureManager, PetManager>(w);
        w.Step();
    }
    // With the box centred on the object, a bowl at x = 1 covers 0.6 to 1.4. Bowls at 1 and -1
    // therefore never overlap, and a tap hits one of them at most.
    FoodController* Bowl(const char* name, float x, float y) {
        GameObject* g = w.Create(name);
        g->transform().SetPosition({x, y, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.5f});
        auto* food = g->AddComponent<FoodController>();
        return food;
    }
    PetController2D* Pet(const char* name, float x, float y) {
        GameObject* g = w.Create(name);
        g->transform().SetPosition({x, y, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        return g->AddComponent<PetController2D>();
    }
};

TEST(FurnitureSelection, TapBowlThenSameBowlThenFloor) {
    SelectionRoom room;
    FoodController* bowl = room.Bowl("Bowl", 1, 0);
    room.TapWorld(1, 0);
    // PetUnselected is published even though no pet was selected, and the status comes before the
    // selection itself.
    EXPECT_EQ(room.events, (std::vector<std::string>{"PetUnselected", "FoodStatusChanged", "FoodSelected"}));
    EXPECT_TRUE(bowl->IsSelected());
    EXPECT_EQ(room.furniture->GetSelectedFurniture<FoodController>(), bowl);

    room.events.clear();
    room.TapWorld(1, 0);  // toggles off, no PetUnselected
    EXPECT_EQ(room.events, (std::vector<std::string>{"FoodUnselected"}));
    EXPECT_FALSE(bowl->IsSelected());
    EXPECT_EQ(room.furniture->GetSelectedFurniture(), nullptr);

    // The second tap left nothing selected, so the bowl is selected again before the floor is
    // tried. Clearing the events afterwards leaves only what the floor tap publishes.
    room.TapWorld(1, 0);
    room.events.clear();
    room.TapWorld(-3, -2);  // empty floor clears the selection
    EXPECT_EQ(room.events, (std::vector<std::string>{"FoodUnselected"}));
}

TEST(FurnitureSelection, SwitchingBowlsDeselectsTheOldOneFirst) {
    SelectionRoom room;
    FoodController* a = room.Bowl("A", 1, 0);
    FoodController* b = room.Bowl("B", -1, 0);
    room.TapWorld(1, 0);
    room.events.clear();
    room.TapWorld(-1, 0);
    // The old bowl's event comes before everything the new one publishes, so a listener that
    // clears its view on FoodUnselected does not wipe out the new selection.
    EXPECT_EQ(room.events,
              (std::vector<std::string>{"FoodUnselected", "PetUnselected", "FoodStatusChanged", "FoodSelected"}));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
}

TEST(FurnitureSelection, TapsWhileAToolIsInUseAreIgnored) {
    SelectionRoom room;
    FoodController* bowl = room.Bowl("Bowl", 1, 0);
    bool usingTool = true;
    // The filter holds a reference to usingTool, so changing the variable below takes effect on
    // the next tap without installing the filter again.
    room.w.engine().Service<RoomInputFilter>().isUsingTool = [&] { return usingTool; };
    room.TapWorld(1, 0);
    EXPECT_FALSE(bowl->IsSelected());
    // The tap is dropped entirely: not even the PetUnselected that normally opens a bowl selection
    // appears.
    EXPECT_TRUE(room.events.empty());
    usingTool = false;
    room.TapWorld(1, 0);
    EXPECT_TRUE(bowl->IsSelected());
}

TEST(PetSelection, TapPetThenAnotherThenTheSame) {
    SelectionRoom room;
    PetController2D* a = room.Pet("A", 2, 0);
    PetController2D* b = room.Pet("B", -2, 0);
    room.w.Step();
    room.TapWorld(2, 0);
    EXPECT_EQ(room.pets->GetSelectedPet(), a);
    EXPECT_EQ(room.events, (std::vector<std::string>{"PetSelected"}));

    room.events.clear();
    room.TapWorld(-2, 0);  // switch: no PetUnselected
    EXPECT_EQ(room.pets->GetSelectedPet(), b);
    EXPECT_EQ(room.events, (std::vector<std::string>{"PetSelected"}));

    room.events.clear();
    // A second tap on the selected pet toggles it off, as with bowls. This is the case that does
    // publish PetUnselected, unlike the switch above.
    room.TapWorld(-2, 0);
    EXPECT_EQ(room.pets->GetSelectedPet(), nullptr);
    EXPECT_EQ(room.events, (std::vector<std::string>{"PetUnselected"}));

    room.events.clear();
    room.TapWorld(0, -2.5f);  // floor with nothing selected: silence
    EXPECT_TRUE(room.events.empty());
}

TEST(PetSelection, SelectingAPetClearsTheFurnitureSelection) {
    SelectionRoom room;
    FoodController* bowl = room.Bowl("Bowl", 1, 0);
    PetController2D* pet = room.Pet("Pet", -2, 0);
    room.w.Step();
    room.TapWorld(1, 0);
    room.events.clear();
    room.TapWorld(-2, 0);
    // The bowl is let go before the pet is announced, so listeners do not see both selected
    // through these events.
    EXPECT_EQ(room.events, (std::vector<std::string>{"FoodUnselected", "PetSelected"}));
    EXPECT_FALSE(bowl->IsSelected());
    EXPECT_EQ(room.pets->GetSelectedPet(), pet);
}

}  // namespace
}  // namespace pomelu::test
