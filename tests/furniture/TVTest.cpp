/*
 * Checks that a television's power state and its screen effect change together, and that both
 * follow a loaded record. Toggling acts at once, but a record that says on waits for the next
 * frame, while one that says off acts immediately. The effect is a child object, so counting
 * children shows whether old ones are left behind.
 */
#include <gtest/gtest.h>

#include "furniture/TVController.h"
#include "persistence/SaveData.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// Counts all direct children, so it equals the number of effects only while the television has no
// other child.
int Effects(GameObject* tv) { return static_cast<int>(tv->transform().children().size()); }

TEST(TV, PowerTogglesTheScreenEffect) {
    TestWorld w;
    auto* g = w.Create("TV");
    auto* tv = g->AddComponent<TVController>();
    tv->screenEffectPrefab = "Test/Bowl";
    tv->SetFurnitureId("furniture_2");
    w.Step();
    EXPECT_FALSE(tv->IsOn());
    tv->TogglePower();
    EXPECT_TRUE(tv->IsOn());
    EXPECT_TRUE(tv->HasScreenEffect());
    tv->TogglePower();
    tv->TogglePower();
    // Off and on again happen within one frame. The step lets the removed effect disappear before
    // the count, which must then find just the new one.
    w.Step();
    EXPECT_TRUE(tv->HasScreenEffect());
    EXPECT_EQ(Effects(g), 1);
    auto rec = tv->GetTVSaveData();
    EXPECT_TRUE(rec.isOn);
    EXPECT_EQ(rec.tvId, "furniture_2");
    EXPECT_EQ(rec.configId, "TV_Basic");  // the catalogue's key
    tv->TurnOff();
    w.Step();
    EXPECT_EQ(Effects(g), 0);
}

TEST(TV, ARecordSwitchesOnOneFrameAfterLoading) {
    TestWorld w;
    auto* g = w.Create("TV");
    auto* tv = g->AddComponent<TVController>();
    tv->screenEffectPrefab = "Test/Bowl";
    tv->SetFurnitureId("x");
    w.Step();
    tv->InitializeFromSaveData(SaveRecord(TVSaveData("furniture_9", "tv_basic", "slot", {2, 1, 0}, true)));
    EXPECT_FALSE(tv->IsOn());
    EXPECT_EQ(tv->FurnitureId(), "furniture_9");
    w.Step();
    EXPECT_TRUE(tv->IsOn());
    EXPECT_TRUE(tv->HasScreenEffect());
    tv->LoadFromSaveData(TVSaveData("furniture_9", "tv_basic", "slot", {2, 1, 0}, false));
    EXPECT_FALSE(tv->IsOn());
    EXPECT_FALSE(tv->HasScreenEffect());
    EXPECT_EQ(tv->FurnitureType(), "TV");
    tv->OnSelected();
    EXPECT_TRUE(tv->IsSelected());
    tv->OnDeselected();
    EXPECT_FALSE(tv->IsSelected());
}

}  // namespace
}  // namespace pomelu::test
