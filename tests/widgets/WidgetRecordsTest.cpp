/*
 * Checks how a saved pet becomes the record the widget shows: its age in days, the name and
 * introduction chosen for it, and the comparison that tells whether two records differ. Age and
 * comparison are plain function calls, while the conversion needs the world with the real
 * catalogue for its fallback texts.
 */
#include "widgets/WidgetRecords.h"

#include <gtest/gtest.h>

#include "persistence/SaveData.h"
#include "tests/widgets/WidgetWorld.h"

namespace pomelu {
namespace {

using test::WidgetWorld;

// Whole days passed plus one, and 1 for a date that is empty, unreadable or in the future. Thirty
// hours hold one whole day and give 2; three days less a second hold two and give 3.
TEST(WidgetAge, CountsWholeDaysFromThePurchasePlusOne) {
    const DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    struct Case { std::string purchase; int age; };
    const Case cases[] = {
        {"", 1},
        {"yesterday", 1},
        {"2026-03-10T12:00:00", 1},          // not the exact stamp layout
        {"2026-03-12 12:00:00", 1},          // in the future
        {now.ToStamp(), 1},                  // just bought
        {now.AddSeconds(-30 * 3600).ToStamp(), 2},
        {now.AddDays(-3).ToStamp(), 4},      // exactly three days
        {now.AddDays(-3).AddSeconds(1).ToStamp(), 3},
        {"0001-01-01 00:00:00", 739685},     // the oldest stamp still counts
    };
    for (const Case& c : cases) EXPECT_EQ(widget_data::AgeInDays(c.purchase, now), c.age) << "'" << c.purchase << "'";
}

// The pet's own text wins, then the catalogue entry, and last the prefab name and a stock
// introduction.
TEST(WidgetPetRecord, NameAndIntroductionFallBackToTheCatalogueThenDefaults) {
    WidgetWorld ww;
    struct Case { const char* prefab; const char* displayName; const char* intro; const char* name; const char* shownIntro; };
    const Case cases[] = {
        {"Pet_Dog", "旺财", "会握手", "旺财", "会握手"},
        {"Pet_Dog", "", "", "小狗狗", "一只忠诚的小狗狗"},     // the catalogue entry by template
        {"dog_001", "", "", "小狗狗", "一只忠诚的小狗狗"},     // a catalogue key works too
        {"Pet_Dragon", "", "", "Pet_Dragon", "可爱的宠物"},    // no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        PetSaveData pet(c.prefab);
        pet.displayName = c.displayName;
        pet.introduction = c.intro;
        pet.energy = 42;
        pet.satiety = 7;
        pet.isBored = true;
        WidgetPetData d = widget_data::ConvertPet(pet, ww.w.clock().Now());
        EXPECT_EQ(d.petName, c.name);
        EXPECT_EQ(d.introduction, c.shownIntro);
        EXPECT_EQ(d.petId, pet.petId);
        EXPECT_EQ(d.prefabName, c.prefab);
        EXPECT_EQ(d.energy, 42);
        EXPECT_EQ(d.satiety, 7);
        EXPECT_TRUE(d.isBored);
        EXPECT_EQ(d.purchaseDate, pet.purchaseDate);
        EXPECT_EQ(d.lastUpdateTime, ww.w.clock().Now().ToStamp());
    }
}

TEST(WidgetPetRecord, EqualityIgnoresOnlyTheUpdateTime) {
    WidgetPetData a;
    a.petId = "pet_001";
    a.petName = "小白";
    WidgetPetData b = a;
    // A new time alone must not make a record count as changed.
    b.lastUpdateTime = "2026-01-01 00:00:00";
    EXPECT_TRUE(widget_data::IsPetDataEqual(&a, &b));
    EXPECT_TRUE(widget_data::IsPetDataEqual(nullptr, nullptr));
    EXPECT_FALSE(widget_data::IsPetDataEqual(&a, nullptr));
    b.ageInDays = 2;
    EXPECT_FALSE(widget_data::IsPetDataEqual(&a, &b));
    // Takes back the changed age, so that the name is the only difference in the last check.
    b = a;
    b.petName = "小黑";
    EXPECT_FALSE(widget_data::IsPetDataEqual(&a, &b));
}

}  // namespace
}  // namespace pomelu
