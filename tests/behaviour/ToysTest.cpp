/*
 * Runs the cat teaser and the toy mouse through a simulated room and checks how each one is
 * placed, held by a pet, runs out and leaves. A ToyRoom supplies the world, the pets and a flow
 * that records calls; the tests advance time by stepping that world, then read the toy, its static
 * current-instance accessors and the recorded calls. The tests stand in for the pet's play task,
 * so they call the toy's start and end methods and set the pets' flags themselves. Objects
 * expected to disappear are watched through Ref handles, which read as null once the object is
 * gone.
 */
#include <gtest/gtest.h>

#include "pets/FadeOutDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviourTreeOwner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/behaviour/ToyRoom.h"

namespace pomelu::test {
namespace {

using Calls = std::vector<std::string>;

TEST(CatTeaser, NobodyComesWithinFiveSecondsEndsWithoutReward) {
    ToyRoom r;
    CatTeaserController* teaser = r.Teaser({1, 0});
    ASSERT_TRUE(teaser);
    ASSERT_TRUE(teaser->InteractPos());
    EXPECT_EQ(teaser->InteractPos()->name(), "InteractPos");
    // One step of 0.25 s leaves 4.75 of the five seconds, which the status text shows with one
    // decimal as 4.8.
    r.w.Step(0.25f);
    EXPECT_TRUE(CatTeaserController::HasActiveCatTeaser());
    EXPECT_TRUE(teaser->IsActive());
    EXPECT_EQ(teaser->GetStatusInfo(), "等待宠物发现 (剩余:4.8秒)");
    // The handle is taken while the toy still exists; after the fade the teaser pointer must not
    // be used any more.
    Ref<GameObject> obj(teaser->gameObject());
    r.w.Step(0.25f, 18);  // 4.75 s
    EXPECT_TRUE(CatTeaserController::HasActiveCatTeaser());
    EXPECT_TRUE(r.flow->calls.empty());
    r.w.Step(0.25f);  // 5.0 s
    EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());
    EXPECT_EQ(r.flow->calls, (Calls{"no-interaction 逗猫棒"}));
    ASSERT_TRUE(obj.get());  // fading out
    EXPECT_TRUE(obj->GetComponent<FadeOutDestroy>()->isFading());
    r.w.RunFor(2, 0.1f);
    EXPECT_FALSE(obj.get());
    // The call was recorded when the time ran out, and the count is still one after the fade, so
    // the removal itself reports nothing further.
    EXPECT_EQ(r.flow->calls.size(), 1u);
}

TEST(CatTeaser, OnePetAtATimeAndASecondTeaserRemovesItself) {
    ToyRoom r;
    auto a = r.Pet("Mimi", {-1, 0});
    auto b = r.Pet("Coco", {2, 0});
    CatTeaserController* teaser = r.Teaser({0, 0});
    r.w.Step();
    EXPECT_FALSE(teaser->OnPetStartInteraction(nullptr));
    EXPECT_TRUE(teaser->OnPetStartInteraction(a.controller));
    EXPECT_FALSE(teaser->OnPetStartInteraction(b.controller));
    EXPECT_EQ(teaser->InteractingPetCount(), 1);
    EXPECT_FALSE(teaser->IsInteractionListEmpty());
    // The refused pet leaves no trace: it counts neither as attracted nor as interacting.
    EXPECT_EQ(teaser->GetStatusInfo(), "有宠物感兴趣 (被吸引:0, 互动中:1)");

    Ref<GameObject> second(Instantiate(r.w.engine(), "Prefab/Toy/CatTeaser", nullptr, Vec3{3, 0, 0}));
    r.w.Step();
    EXPECT_FALSE(second.get());
    EXPECT_EQ(CatTeaserController::CurrentInstance(), teaser);
    EXPECT_FALSE(CatTeaserController::CanPlaceAt({-3, -2, 0}, 0.5f));  // one is out already
}

// The five seconds do not start over when play ends. Ending at 7 s is past the mark, so the teaser
// goes in that frame; ending at 3 s leaves it out for the rest of its time, and then it fades.
TEST(CatTeaser, EndOfPlayRemovesItAtOnceAfterFiveSecondsOrWaitsUntilThen) {
    struct Case { const char* name; double endAt; bool goneAtOnce; };
    for (const Case& c : {Case{"ends at 7 s", 7.0, true}, Case{"ends at 3 s", 3.0, false}}) {
        SCOPED_TRACE(c.name);
        ToyRoom r;
        auto a = r.Pet("Mimi", {-1, 0});
        CatTeaserController* teaser = r.Teaser({0, 0});
        r.w.Step(0.1f);
        ASSERT_TRUE(teaser->OnPetStartInteraction(a.controller));
        a.controller->SetIsCatTeasering(true);
        // The step above already used 0.1 s, so this brings the clock to 7 s or 3 s.
        r.w.RunFor(c.endAt - 0.1, 0.1f);
        Ref<GameObject> obj(teaser->gameObject());
        a.controller->SetIsCatTeasering(false);
        teaser->OnPetEndInteraction(a.controller);
        // Passes when the two values differ: gone at once means no active teaser, otherwise one is
        // still active.
        EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser() == c.goneAtOnce);
        r.w.Step(0.1f);
        EXPECT_EQ(!obj.get(), c.goneAtOnce);  // removed in that frame, without fading
        if (!c.goneAtOnce) {
            // 3.0 + 0.1 + 2.0 gives 5.1 s, just past the mark, so the teaser is no longer active
            // while its object is still fading.
            r.w.RunFor(2.0, 0.1f);
            EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());
            ASSERT_TRUE(obj.get());
            EXPECT_TRUE(obj->GetComponent<FadeOutDestroy>()->isFading());
        }
        EXPECT_TRUE(r.flow->calls.empty());  // the play task starts the ending, not the teaser
    }
}

TEST(CatTeaser, RemovalClearsThePetsFlags) {
    ToyRoom r;
    auto a = r.Pet("Mimi", {-1, 0});
    auto b = r.Pet("Coco", {2, 0});
    CatTeaserController* teaser = r.Teaser({0, 0});
    r.w.Step();
    teaser->OnPetAttracted(b.controller);
    // Reporting the same pet twice must not count it twice.
    teaser->OnPetAttracted(b.controller);
    EXPECT_EQ(teaser->AttractedPetCount(), 1);
    b.controller->SetIsAttracted(true);
    teaser->OnPetStartInteraction(a.controller);
    a.controller->SetIsCatTeasering(true);
    // With false the flow hears nothing, whereas the mouse test that passes true expects a
    // no-interaction call. The flags are cleared inside the call, without a step.
    teaser->DestroyCatTeaser(false);
    EXPECT_FALSE(a.controller->IsCatTeasering());
    EXPECT_FALSE(b.controller->IsAttracted());
    EXPECT_TRUE(r.flow->calls.empty());
}

TEST(CatTeaser, PlacementNeedsAFreeSpot) {
    ToyRoom r;
    auto pet = r.Pet("Mimi", {2, 0});
    pet.pet->SetLayer("Pet");
    pet.pet->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.8f});
    auto* bowl = r.Bowl("Bowl", {-2, 0});
    bowl->gameObject()->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.5f});
    auto* rock = r.w.Create("Rock");
    rock->SetLayer("Scene");
    rock->transform().SetPosition({0, 2, 0});
    rock->AddComponent<BoxCollider2D>();
    r.w.Step();
    struct Case { Vec3 at; bool free; };
    // The 0.5 passed below works as clearance around the point. The pet's box ends at 2 + 0.45 =
    // 2.45, so 2.6 is outside it but only 0.15 away and is refused; -1.7 lies inside the bowl's
    // box, which spans -2.4 to -1.6. The last point is more than 1.5 from both boxes.
    for (const Case& c : {Case{{2.6f, 0, 0}, false}, Case{{-1.7f, 0, 0}, false}, Case{{0, 1.2f, 0}, false},
                          Case{{0, -1.5f, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(CatTeaserController::CanPlaceAt(c.at, 0.5f), c.free);
    }
}

TEST(ToyMouse, HeldByOnePetAndGoneWhenItsPlayEnds) {
    ToyRoom r;
    auto a = r.Pet("Mimi", {-2, 0});
    auto b = r.Pet("Coco", {2, 0});
    ToyMouseController* mouse = r.Mouse({0, 0});
    ASSERT_TRUE(mouse);
    r.w.Step();
    EXPECT_TRUE(ToyMouseController::HasActiveToyMouse());
    EXPECT_FALSE(mouse->OnPetStartInteraction(nullptr));
    EXPECT_TRUE(mouse->OnPetStartInteraction(a.controller));
    // The holder may ask again and is accepted without being counted twice; another pet is
    // refused.
    EXPECT_TRUE(mouse->OnPetStartInteraction(a.controller));
    EXPECT_FALSE(mouse->OnPetStartInteraction(b.controller));
    EXPECT_EQ(mouse->InteractingPetCount(), 1);
    EXPECT_EQ(mouse->GetStatusInfo(), "与 Mimi 互动中");

    r.w.RunFor(15, 0.1f);  // a held mouse never runs out
    EXPECT_TRUE(ToyMouseController::HasActiveToyMouse());

    // Hiding switches off the parts that show, collide, animate and think, but the mouse remains
    // the current instance and keeps its holder.
    mouse->HideForInteraction();
    EXPECT_FALSE(mouse->IsActive());
    for (auto* s : mouse->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) EXPECT_FALSE(s->enabled());
    for (auto* c : mouse->gameObject()->GetComponentsInChildren<Collider2D>(true)) EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(mouse->gameObject()->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(mouse->gameObject()->GetComponent<BehaviourTreeOwner>()->enabled());

    a.controller->SetIsPlayingMouse(true);
    mouse->OnPetEndInteraction(b.controller);  // not the holder: nothing
    EXPECT_TRUE(ToyMouseController::HasActiveToyMouse());
    // The holder's end frees the instance within the call and starts the fade, and the flow is not
    // told.
    mouse->OnPetEndInteraction(a.controller);
    EXPECT_FALSE(ToyMouseController::HasActiveToyMouse());
    EXPECT_TRUE(mouse->gameObject()->GetComponent<FadeOutDestroy>()->isFading());
    EXPECT_TRUE(r.flow->calls.empty());
}

TEST(ToyMouse, UntouchedItRunsTenSecondsThenEndsWithoutReward) {
    ToyRoom r;
    ToyMouseController* mouse = r.Mouse({0, 0});
    r.w.Step(0.1f);
    Vec3 start = mouse->transform().position();
    r.w.RunFor(4, 0.1f);
    Vec3 now = mouse->transform().position();
    EXPECT_GT(std::hypot(now.x - start.x, now.y - start.y), 0.3f);  // it runs about
    // 0.1 + 4 + 5.8 gives 9.9 s, just short of ten; the 0.3 s further down leads to 10.2 s, so
    // small rounding in the steps cannot tip either check.
    r.w.RunFor(5.8, 0.1f);
    EXPECT_TRUE(ToyMouseController::HasActiveToyMouse());
    // rfind with position 0 only tests the start of the text, so the remaining time shown after it
    // is not compared.
    EXPECT_EQ(mouse->GetStatusInfo().rfind("自由漫游 (剩余:", 0), 0u);
    r.w.RunFor(0.3, 0.1f);
    EXPECT_FALSE(ToyMouseController::HasActiveToyMouse());
    EXPECT_EQ(r.flow->calls, (Calls{"no-interaction 玩具老鼠"}));
}

TEST(ToyMouse, ASecondMouseRemovesItselfWithAWarning) {
    ToyRoom r;
    ToyMouseController* first = r.Mouse({0, 0});
    r.w.Step();
    Ref<GameObject> second(Instantiate(r.w.engine(), "Prefab/Toy/ToyMouse", nullptr, Vec3{1, 0, 0}));
    r.w.Step();
    EXPECT_FALSE(second.get());
    EXPECT_EQ(ToyMouseController::CurrentInstance(), first);
    // Both objects have the same clone name, so the pointer check above is what tells which one
    // stayed. The lambda runs only on failure and prints the captured log.
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "已存在玩具老鼠实例 ToyMouse(Clone)，销毁新创建的实例 ToyMouse(Clone)"))
        << [&] { std::string t; for (auto& e : r.w.log().entries) t += e.text + "\n"; return t; }();
}

TEST(ToyMouse, WithoutFadeItIsRemovedAtOnceWithAWarning) {
    ToyRoom r;
    ToyMouseController* mouse = r.Mouse({0, 0});
    r.w.Step();
    Destroy(mouse->gameObject()->GetComponent<FadeOutDestroy>());
    r.w.Step();
    Ref<GameObject> obj(mouse->gameObject());
    mouse->DestroyToyMouse(true);
    // No step lies between the call and this check: without the fade component the object is gone
    // as soon as the call returns.
    EXPECT_FALSE(obj.get());
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "玩具老鼠没有FadeOutDestroy组件，直接销毁"));
    EXPECT_EQ(r.flow->calls, (Calls{"no-interaction 玩具老鼠"}));
}

TEST(ToyMouse, FacesItsLastDirectionWhenStanding) {
    ToyRoom r;
    ToyMouseController* mouse = r.Mouse({-3, 0});
    // With the behaviour tree off, it cannot send the mouse elsewhere while the test steers the
    // agent.
    mouse->gameObject()->GetComponent<BehaviourTreeOwner>()->SetEnabled(false);
    r.w.Step();
    auto* animator = mouse->gameObject()->GetComponent<Animator>();
    mouse->UpdateAnimation();  // never moved: faces down
    EXPECT_FALSE(animator->GetBool("isMoving"));
    EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), -1);

    NavMeshAgent* agent = mouse->Agent();
    ASSERT_TRUE(agent);
    // The path climbs 0.2 over a width of 6, so the direction is almost purely right but has a
    // small vertical part. That part is what lets the last checks tell the snapped animator values
    // from the kept direction.
    agent->SetDestination({3, 0.2f, 0});
    r.w.RunFor(0.5, 0.05f);
    EXPECT_TRUE(animator->GetBool("isMoving"));
    EXPECT_GT(animator->GetFloat("horizontal"), 0.9f);
    agent->ResetPath();
    agent->SetStopped(true);
    r.w.RunFor(1.5, 0.05f);
    EXPECT_FALSE(animator->GetBool("isMoving"));
    EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), 1);  // snapped to right
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), 0);
    EXPECT_LT(std::fabs(mouse->LastNonZeroDir().y), 0.5f);
    EXPECT_NE(mouse->LastNonZeroDir().y, 0);  // the unsnapped direction is kept
}

}  // namespace
}  // namespace pomelu::test
