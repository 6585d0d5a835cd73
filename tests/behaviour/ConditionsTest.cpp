/*
 * Checks the conditions a behaviour tree asks about a pet: the comparison helpers directly, the
 * tasks through OneTask, whose Tick evaluates a one-leaf tree on an agent. The tests change the
 * pet through its controller, or a value on the blackboard, and tick the same task again, so a
 * changed answer shows that it reads current values. True comes back as Success and false as
 * Failure, also when the agent is no pet.
 */
#include <gtest/gtest.h>

#include "behaviour/PetConditions.h"
#include "tests/behaviour/BehaviourRoom.h"

namespace pomelu::test {
namespace {

TEST(PetConditions, NeedComparisonsByMode) {
    struct Case { int value, threshold, mode; bool expected; };
    // Modes 0 to 3 mean <, <=, > and >=. Each is tried at the threshold and one step beside it,
    // where a mix-up of strict and non-strict would show.
    const Case cases[] = {
        {20, 20, 1, true}, {21, 20, 1, false},   // defaults: <= 20
        {19, 20, 0, true}, {20, 20, 0, false},
        {80, 80, 2, false}, {81, 80, 2, true},
        {80, 80, 3, true}, {79, 80, 3, false},
        {0, 100, 7, false}, {0, 100, -1, false},  // unknown modes answer false
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " mode " << c.mode << " " << c.threshold);
        EXPECT_EQ(CompareNeed(c.value, c.threshold, c.mode), c.expected);
    }
    EXPECT_STREQ(CompareSymbol(1), "<=");
    EXPECT_STREQ(CompareSymbol(3), ">=");
    EXPECT_STREQ(CompareSymbol(9), "?");
}

TEST(PetConditions, ReadThePetAndTheirParameters) {
    BehaviourRoom r;
    auto p = r.Pet("Cat", {0, 0});
    r.w.Step();
    p.controller->SetEnergy(20);
    // Threshold and mode are left at their defaults, 20 and <=, so 20 passes and 21 fails.
    OneTask<CheckPetEnergy> energy(p.pet, r.w.engine());
    EXPECT_EQ(energy.Tick(), bt::Status::Success);
    p.controller->SetEnergy(21);
    EXPECT_EQ(energy.Tick(), bt::Status::Failure);
    EXPECT_EQ(energy.task->Summary(), "宠物精力值 <= 20");

    OneTask<CheckPetSatiety> satiety(p.pet, r.w.engine());
    satiety.task->satietyThreshold.BindTo("limit");
    satiety.task->compareMode = SatietyCompareMode::GreaterThan;
    // The first Tick builds the tree and binds the parameter. Its result is ignored, as "limit"
    // has no value yet.
    satiety.Tick();
    satiety.bb().Set("limit", 80);
    p.controller->SetSatiety(80);
    EXPECT_EQ(satiety.Tick(), bt::Status::Failure);
    p.controller->SetSatiety(81);
    EXPECT_EQ(satiety.Tick(), bt::Status::Success);
    satiety.bb().Set("limit", 90);  // read at every evaluation
    EXPECT_EQ(satiety.Tick(), bt::Status::Failure);
    EXPECT_EQ(satiety.task->Summary(), "宠物饱腹度 > 90");
}

TEST(PetConditions, AvailabilityAndPatting) {
    BehaviourRoom r;
    auto p = r.Pet("Cat", {0, 0});
    r.w.Step();
    OneTask<IsPetAvailable> available(p.pet, r.w.engine());
    OneTask<IsPatting> patting(p.pet, r.w.engine());
    EXPECT_EQ(available.Tick(), bt::Status::Success);
    EXPECT_EQ(patting.Tick(), bt::Status::Failure);
    p.controller->SetBored(true);  // boredom does not make a pet busy
    EXPECT_EQ(available.Tick(), bt::Status::Success);

    using Setter = void (PetController2D::*)(bool);
    // Each flag is set alone and cleared before the next, so every Failure comes from that one
    // flag.
    for (Setter s : {&PetController2D::SetIsSleeping, &PetController2D::SetIsEating, &PetController2D::SetIsPatting,
                     &PetController2D::SetIsAttracted, &PetController2D::SetIsCatTeasering,
                     &PetController2D::SetIsPlayingMouse}) {
        (p.controller->*s)(true);
        EXPECT_EQ(available.Tick(), bt::Status::Failure);
        (p.controller->*s)(false);
    }
    p.controller->SetIsPatting(true);
    EXPECT_EQ(patting.Tick(), bt::Status::Success);
}

TEST(PetConditions, WithoutAPetEveryConditionIsFalse) {
    BehaviourRoom r;
    auto* rock = r.w.Create("Rock");
    OneTask<CheckPetEnergy> e(rock, r.w.engine());
    e.task->compareMode = EnergyCompareMode::GreaterThanOrEqual;
    // At least 0 would hold for an energy of 0 or more, so the Failure below comes from the
    // missing pet and not from the comparison.
    e.task->energyThreshold = 0;
    OneTask<IsPetAvailable> a(rock, r.w.engine());
    OneTask<IsPatting> pat(rock, r.w.engine());
    EXPECT_EQ(e.Tick(), bt::Status::Failure);
    EXPECT_EQ(a.Tick(), bt::Status::Failure);
    EXPECT_EQ(pat.Tick(), bt::Status::Failure);
}

}  // namespace
}  // namespace pomelu::test
