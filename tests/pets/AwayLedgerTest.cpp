// What the charge for time away tells the away ledger: the same figures it charged, the absence's
// start and end, and a clock set back that charged nothing.
#include <gtest/gtest.h>

#include "pets/AwayLedger.h"
#include "tests/pets/PetFixture.h"

namespace pomelu::test {
namespace {

TEST(AwayLedger, AStartFromTheSaveNotesTheChargedFigures) {
    TestWorld w;
    PetParts p = MakePet(w);
    p.controller->petId = "pet_001";
    p.controller->SetPetDisplayName("小白");
    p.controller->SetEnergy(90);
    p.controller->SetSatiety(80);
    const DateTime now = w.clock().Now();
    // 120 s on the energy stamp, 100 s on the satiety one: the absence counts from the older stamp.
    p.controller->ApplyOfflineTimeChanges(now.AddSeconds(-120), now.AddSeconds(-100), DateTime::MinValue());
    auto report = AwayLedger::Get().Take();
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->pets.size(), 1u);
    const PetAwayCharge& c = report->pets[0];
    EXPECT_EQ(c.name, "小白");
    EXPECT_EQ(c.energyBefore, 90);
    EXPECT_EQ(c.energyAfter, p.controller->Energy());
    EXPECT_EQ(c.energyAfter, 0);  // 120 s drain 120, clamped at 0
    EXPECT_EQ(c.satietyBefore, 80);
    EXPECT_EQ(c.satietyAfter, 80 - 50);
    EXPECT_TRUE(report->fromSave);
    EXPECT_FALSE(report->clockSetBack);
    EXPECT_DOUBLE_EQ(report->Seconds(), 120);
    EXPECT_FALSE(AwayLedger::Get().HasPending());  // taken once
}

TEST(AwayLedger, AStampAfterNowChargesNothingAndSaysTheClockWasSetBack) {
    TestWorld w;
    PetParts p = MakePet(w);
    p.controller->SetEnergy(70);
    p.controller->SetSatiety(60);
    const DateTime now = w.clock().Now();
    p.controller->ApplyOfflineTimeChanges(now.AddSeconds(3600), now.AddSeconds(3600), now.AddSeconds(3600));
    auto report = AwayLedger::Get().Take();
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->clockSetBack);
    EXPECT_EQ(report->Seconds(), 0);
    EXPECT_EQ(report->pets[0].energyAfter, 70);
    EXPECT_EQ(report->pets[0].satietyAfter, 60);
    EXPECT_EQ(p.controller->Energy(), 70);
}

TEST(AwayLedger, BackgroundTripsAreNotedFromFiveSecondsOnAndWhenTheClockWentBack) {
    TestWorld w;
    PetParts p = MakePet(w);
    const DateTime t = w.clock().Now();
    p.controller->ApplyBackgroundTimeChanges(t, t.AddSeconds(4));  // too short to charge
    EXPECT_FALSE(AwayLedger::Get().HasPending());
    p.controller->ApplyBackgroundTimeChanges(t, t.AddSeconds(-600));
    auto back = AwayLedger::Get().Take();
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->clockSetBack);
    EXPECT_FALSE(back->fromSave);
    EXPECT_EQ(p.controller->Energy(), 100);
    p.controller->ApplyBackgroundTimeChanges(t, t.AddSeconds(600));
    auto trip = AwayLedger::Get().Take();
    ASSERT_TRUE(trip.has_value());
    EXPECT_DOUBLE_EQ(trip->Seconds(), 600);
    EXPECT_EQ(trip->pets[0].energyBefore, 100);
    EXPECT_EQ(trip->pets[0].energyAfter, p.controller->Energy());
}

TEST(AwayLedger, PetsOfOneAbsenceShareAReportAndALaterChargeStartsANewOne) {
    TestWorld w;
    AwayLedger& ledger = AwayLedger::Get();
    const DateTime now = w.clock().Now();
    auto charge = [&](const char* id, double fromAgo, double toOffset) {
        PetAwayCharge c;
        c.petId = id;
        c.from = now.AddSeconds(-fromAgo);
        c.to = now.AddSeconds(toOffset);
        return c;
    };
    ledger.Note(charge("pet_001", 600, 0));
    ledger.Note(charge("pet_002", 900, 0));
    ledger.Note(charge("pet_001", 600, 0));  // the same pet again replaces its line
    ASSERT_TRUE(ledger.Pending().has_value());
    EXPECT_EQ(ledger.Pending()->pets.size(), 2u);
    EXPECT_DOUBLE_EQ(ledger.Pending()->Seconds(), 900);
    ledger.Note(charge("pet_001", 60, 3600));  // an hour later, never taken before: a new absence
    EXPECT_EQ(ledger.Pending()->pets.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger.Pending()->Seconds(), 3660);
}

}  // namespace
}  // namespace pomelu::test
