/*
 * Plays whole pet trees in a live room, so that hunger, tiredness, patting and wandering compete
 * as they do in the game. The tests set a need on the controller, step the world and watch the pet
 * and furniture flags; the trees are ticked by the world step and never by hand. The rule checked
 * throughout is that a bowl or bed is claimed by one pet at a time and released when the action
 * ends or is interrupted. The longer runs look for pets that get stuck or are left waiting.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/behaviour/BehaviourRoom.h"

namespace pomelu::test {
namespace {

bool NoErrors(const CaptureSink& log) {
    // Stops at the first error and puts its text into the test output, so the caller's failed
    // expectation comes with the cause.
    for (auto& e : log.entries)
        if (e.level == LogLevel::Error) { ADD_FAILURE() << e.text; return false; }
    return true;
}

TEST(PetTrees, EveryPetTreeBuilds) {
    for (const char* name : {"BT/Pet_CatBrown", "BT/Pet_CatWhite", "BT/Pet_Dog"}) {
        BehaviourRoom r;
        auto tree = bt::LoadTree(r.w.engine(), name);
        EXPECT_TRUE(tree) << name;
        EXPECT_TRUE(NoErrors(r.w.log()));
        // A tree can build and still hold a parameter that was not recognised, which shows only as
        // a warning.
        EXPECT_FALSE(r.w.log().Contains(LogLevel::Warning, "unknown parameter"));
    }
}

struct TreeRoom : ::testing::Test {
    BehaviourRoom r;
    // Steps until `done` or `seconds` of game time; true when done.
    template <class F> bool RunUntil(F done, float seconds, float dt = 0.1f) {
        // The world is stepped before the condition is tested, so even a condition that holds at
        // the start costs one step. A limit of 1 s with the default slice gives about ten tries.
        for (float t = 0; t < seconds; t += dt) {
            r.w.Step(dt);
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(TreeRoom, AHungryPetEatsFromAFreeBowlAndReleasesIt) {
    // The empty bowl is the nearer one, about 3.6 from the pet against 6.7 for the full one, so
    // choosing by distance alone would go wrong.
    auto* empty = r.Bowl("EmptyBowl", {-4, -2}, true);
    auto* bowl = r.Bowl("Bowl", {4, -2});
    auto p = r.Pet("Cat", {-2, 1}, "BT/Pet_CatBrown");
    r.w.Step();
    p.controller->SetSatiety(20);
    // The claim is made when the bowl is chosen, well before the pet arrives; this keeps others
    // from setting out for it.
    ASSERT_TRUE(RunUntil([&] { return bowl->IsUsing(); }, 1));
    ASSERT_TRUE(RunUntil([&] { return p.controller->IsEating(); }, 10));
    Vec3 at = p.pet->transform().position();
    EXPECT_LT(std::hypot(at.x - 4, at.y + 2), 1.2f);
    ASSERT_TRUE(RunUntil([&] { return bowl->IsEmpty(); }, 5));
    EXPECT_FALSE(bowl->IsUsing());
    EXPECT_FALSE(p.controller->IsEating());
    // At least 53: the start of 20 plus 35 for the meal, with 2 points of tolerance.
    EXPECT_GE(p.controller->Satiety(), 20 + 35 - 2);
    EXPECT_FALSE(empty->IsUsing());
    EXPECT_TRUE(NoErrors(r.w.log()));
}

TEST_F(TreeRoom, TwoHungryPetsNeverShareOneBowl) {
    auto* bowl = r.Bowl("Bowl", {0, -2});
    auto a = r.Pet("A", {-3, 1}, "BT/Pet_CatBrown");
    auto b = r.Pet("B", {3, 1}, "BT/Pet_Dog");
    r.w.Step();
    a.controller->SetSatiety(10);
    b.controller->SetSatiety(10);
    int eaters = 0, maxTogether = 0;
    // The condition doubles as a probe that runs after each step. Its result is dropped because
    // the bowl is checked right after.
    RunUntil([&] {
        int now = a.controller->IsEating() + b.controller->IsEating();
        maxTogether = std::max(maxTogether, now);
        eaters = std::max(eaters, now);
        return bowl->IsEmpty();
    }, 20);
    EXPECT_TRUE(bowl->IsEmpty());
    EXPECT_EQ(maxTogether, 1);
    // Both start at 10 and there is one meal, so exactly one of them can have climbed above 30.
    EXPECT_EQ((a.controller->Satiety() > 30) + (b.controller->Satiety() > 30), 1);
    r.w.RunFor(5, 0.1f);
    EXPECT_FALSE(bowl->IsUsing());  // the other pet does not claim an empty bowl
}

TEST_F(TreeRoom, PattingInterruptsTheWalkAndTheBowlIsReleased) {
    auto* bowl = r.Bowl("Bowl", {4, -2});
    auto p = r.Pet("Cat", {-4, 2}, "BT/Pet_CatWhite");
    r.w.Step();
    p.controller->SetSatiety(20);
    // One second is enough to claim the bowl but not to cover the almost 9 units to it. The two
    // assertions make sure that the interruption falls into the walk.
    r.w.RunFor(1, 0.1f);
    ASSERT_TRUE(bowl->IsUsing());
    ASSERT_FALSE(p.controller->IsEating());
    p.controller->StartToyInteraction("摸摸");
    r.w.Step(0.1f);
    // A single step after the patting starts, both the claim and the path must be gone; a claim
    // kept here would block the bowl for other pets.
    EXPECT_FALSE(bowl->IsUsing());
    EXPECT_FALSE(p.pet->GetComponent<NavMeshAgent>()->hasPath());
    ASSERT_TRUE(RunUntil([&] { return !p.controller->IsPatting(); }, 4));
    // Then the meal goes on from the start.
    EXPECT_TRUE(RunUntil([&] { return bowl->IsEmpty(); }, 15));
    EXPECT_FALSE(bowl->IsUsing());
}

TEST_F(TreeRoom, ATiredPetSleepsInTheBedUntilRested) {
    auto* bed = r.Bed({3, 1});
    auto p = r.Pet("Dog", {-3, -1}, "BT/Pet_Dog");
    r.w.Step();
    p.controller->SetEnergy(10);
    ASSERT_TRUE(RunUntil([&] { return p.controller->IsSleeping(); }, 10));
    EXPECT_TRUE(bed->IsUsing());
    Vec3 at = p.pet->transform().position();
    EXPECT_LT(std::hypot(at.x - 3, at.y - 1), 0.9f);
    // Sleep lasts until the energy is full, and the bed has to be free by the time the sleeping
    // flag drops.
    ASSERT_TRUE(RunUntil([&] { return !p.controller->IsSleeping(); }, 60));
    EXPECT_EQ(p.controller->Energy(), 100);
    EXPECT_FALSE(bed->IsUsing());
}

// Four pets, two bowls (refilled now and then) and one bed for half an hour of game time.
TEST_F(TreeRoom, HalfAnHourOfFourPets) {
    FoodController* bowls[] = {r.Bowl("BowlA", {-4, -2.2f}), r.Bowl("BowlB", {4, -2.2f})};
    auto* bed = r.Bed({0, 2.2f});
    // Per-pet record. Each running timer holds the length of the current unbroken spell and its
    // worst counterpart the longest one seen. The was flags remember the previous frame, and the
    // got flags stay set once the need has occurred.
    struct Tracked {
        PetParts p;
        Vec2 anchor{};
        float still = 0, hungryWait = 0, tiredWait = 0, worstStill = 0, worstHungry = 0, worstTired = 0;
        int meals = 0, naps = 0;
        bool wasEating = false, wasSleeping = false, gotHungryWithFood = false, gotTired = false;
    };
    std::vector<Tracked> pets;
    const char* trees[] = {"BT/Pet_CatBrown", "BT/Pet_CatWhite", "BT/Pet_Dog", "BT/Pet_CatBrown"};
    Vec2 starts[] = {{-2, 0}, {2, 0}, {-2, 1}, {2, 1}};
    for (int i = 0; i < 4; ++i) pets.push_back({r.Pet("Pet" + std::to_string(i), starts[i], trees[i])});
    r.w.Step();
    // Staggered values, so that the needs do not all arise together: the fourth pet is close to
    // the tired limit of 20 used below, the third close to the hungry limit of 30.
    int energies[] = {100, 60, 40, 25}, satieties[] = {100, 50, 35, 80};
    for (int i = 0; i < 4; ++i) {
        pets[i].p.controller->SetEnergy(energies[i]);
        pets[i].p.controller->SetSatiety(satieties[i]);
    }
    const float dt = 0.1f;
    // 18000 frames of 0.1 s are 1800 s.
    const int frames = 30 * 60 * 10;
    for (int f = 0; f < frames; ++f) {
        if (f % 900 == 0)  // the player refills the bowls every 90 s
            for (auto* b : bowls) if (b->IsEmpty()) b->RefillFood();
        // First after 60 s and then every 120 s. The first pet whose TryToyInteraction gives 0 is
        // taken, and the break keeps it to one pet.
        if (f % 1200 == 600)  // and pats a pet now and then
            for (auto& t : pets)
                if (t.p.controller->TryToyInteraction(0) == 0) { t.p.controller->StartToyInteraction("摸摸"); break; }
        r.w.Step(dt);
        bool freeFood = false;
        for (auto* b : bowls) freeFood |= !b->IsEmpty() && !b->IsUsing();
        for (auto& t : pets) {
            auto* c = t.p.controller;
            auto* agent = t.p.pet->GetComponent<NavMeshAgent>();
            Vec2 pos = t.p.pet->transform().position().xy();
            // Counts only a pet with a finished path and clearly more way left than its stopping
            // distance, so one that has arrived is not taken for stuck.
            bool wantsToMove = agent->hasPath() && !agent->pathPending() &&
                               agent->remainingDistance() > agent->stoppingDistance() + 0.3f;
            // The anchor is the spot where the current standstill began. Jitter within 0.1 of it
            // still counts as standing; leaving that circle, or no longer wanting to move,
            // restarts the timer from the new place.
            if (wantsToMove && std::hypot(pos.x - t.anchor.x, pos.y - t.anchor.y) < 0.1f) t.still += dt;
            else { t.still = 0; t.anchor = pos; }
            t.worstStill = std::max(t.worstStill, t.still);

            bool busy = c->IsEating() || c->IsSleeping() || c->IsPatting();
            bool hungry = c->Satiety() <= 30;
            // The wait grows only while food is really to be had and the pet is idle. Any other
            // frame sets it back to zero, so short waits do not add up.
            if (hungry && freeFood && !busy) { t.hungryWait += dt; t.gotHungryWithFood = true; }
            else t.hungryWait = 0;
            t.worstHungry = std::max(t.worstHungry, t.hungryWait);
            // Hunger goes before tiredness, so a pet that is both is not expected to head for the
            // bed.
            bool tired = c->Energy() <= 20 && !hungry;
            if (tired) t.gotTired = true;
            if (tired && !bed->IsUsing() && !busy) t.tiredWait += dt;
            else t.tiredWait = 0;
            t.worstTired = std::max(t.worstTired, t.tiredWait);

            // Counts the change from not eating to eating, so a meal that lasts many frames is one
            // meal.
            if (c->IsEating() && !t.wasEating) ++t.meals;
            if (c->IsSleeping() && !t.wasSleeping) ++t.naps;
            t.wasEating = c->IsEating();
            t.wasSleeping = c->IsSleeping();
        }
        int sleepers = 0;
        for (auto& t : pets) sleepers += t.p.controller->IsSleeping();
        ASSERT_LE(sleepers, 1) << "two pets in one bed at frame " << f;
    }
    for (auto& t : pets) {
        SCOPED_TRACE(t.p.pet->name());
        EXPECT_LT(t.worstStill, 10.0f);
        EXPECT_LT(t.worstHungry, 6.0f);  // a free full bowl is found within a few seconds
        EXPECT_LT(t.worstTired, 6.0f);
        // A pet that never had the need together with an offer owes no meal, hence the condition.
        if (t.gotHungryWithFood) { EXPECT_GT(t.meals, 0); }
        if (t.gotTired) { EXPECT_GT(t.naps, 0); }
    }
    EXPECT_TRUE(NoErrors(r.w.log()));
}


// More pets than the crowd starts with: every pet gets an agent and walks.
TEST(PetCrowd, EightyPetsAllGetAnAgentAndWalk) {
    const Rect floor{-20, -12, 40, 24};
    BehaviourRoom r(floor);
    r.Bowl("Bowl", {0, -11});
    r.Bed({0, 11});
    const char* trees[] = {"BT/Pet_CatBrown", "BT/Pet_CatWhite", "BT/Pet_Dog"};
    struct Walker {
        PetParts p;
        Vec2 start;
        float farthest = 0;
    };
    std::vector<Walker> pets;
    for (int i = 0; i < 80; ++i) {
        // Ten columns 4 apart and eight rows 2.5 apart: the last pet, number 79, stands at (18,
        // 7.5), still inside the floor that ends at 20 and 12.
        Vec2 at{floor.x + 2 + 4.0f * (i % 10), floor.y + 2 + 2.5f * (i / 10)};
        pets.push_back({r.Pet("Pet" + std::to_string(i), at, trees[i % 3]), at});
    }
    r.w.Step();
    for (auto& t : pets) {
        auto* agent = t.p.pet->GetComponent<NavMeshAgent>();
        ASSERT_TRUE(agent && agent->isOnNavMesh()) << t.p.pet->name();
        // Replaces the requested spot with the place where the pet really stands after the first
        // step, so being set onto the mesh does not count as walking.
        t.start = t.p.pet->transform().position().xy();
    }
    for (int f = 0; f < 20 * 10; ++f) {
        r.w.Step(0.1f);
        // The maximum over the 20 s is kept, because a wandering pet may be back near its start at
        // the end.
        for (auto& t : pets) t.farthest = std::max(t.farthest, Vec2::Distance(t.p.pet->transform().position().xy(), t.start));
    }
    for (auto& t : pets) EXPECT_GT(t.farthest, 1.0f) << t.p.pet->name() << " never walked";
    EXPECT_EQ(r.nav.agents().size(), pets.size());
    EXPECT_FALSE(r.w.log().Contains(LogLevel::Warning, "导航代理过多"));
    EXPECT_TRUE(NoErrors(r.w.log()));
}

}  // namespace
}  // namespace pomelu::test
