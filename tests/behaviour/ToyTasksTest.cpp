/*
 * Follows a pet's play with the cat teaser and the toy mouse, first task by task and then with
 * whole trees. Detection and availability decide whether a pet may start; attraction then takes
 * hold of the toy, the chase catches the mouse, and the play task ends with a request for the
 * rewarded ending. A toy has one holder at a time, so each way out of a task must either pass the
 * hold on or give it back. The recorded flow calls show which endings were asked for and how
 * often.
 */
#include <gtest/gtest.h>

#include "behaviour/ToyActionTasks.h"
#include "behaviour/ToyConditions.h"
#include "persistence/PlayerManager.h"
#include "platform/bt/BehaviourTreeOwner.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/behaviour/ToyRoom.h"

namespace pomelu::test {
namespace {

using Calls = std::vector<std::string>;

// Detection rolls: the interval, the blocking states and the range, table-driven.
TEST(ToyConditions, DetectionRollsAtMostOncePerIntervalOnFreePetsInRange) {
    ToyRoom r;
    auto p = r.Pet("Mimi", {0, 0});
    r.Teaser({5, 0});  // exactly at the detection radius
    r.w.Step();
    OneTask<DetectCatTeaser> detect(p.pet, r.w.engine());
    // A chance of 1 takes luck out of it, so that the interval, the pet's state and the range
    // alone decide.
    detect.task->attractionChance = 1.0f;
    EXPECT_EQ(detect.Tick(), bt::Status::Failure);  // fewer than 2 s since start
    r.w.RunFor(2.0, 0.05f);
    EXPECT_EQ(detect.Tick(), bt::Status::Success);
    EXPECT_EQ(detect.Tick(), bt::Status::Failure);  // the next roll waits 2 s
    r.w.RunFor(2.05, 0.05f);
    // With chance and draw both 0, only an inclusive comparison lets the roll succeed.
    detect.task->attractionChance = 0.0f;
    r.w.random().Push(0.0f);  // a draw of exactly 0 still passes
    EXPECT_EQ(detect.Tick(), bt::Status::Success);
    EXPECT_EQ(detect.task->Summary(), "检测逗猫棒 (半径:5, 几率:0, 间隔:2s)");

    // The two last columns say whether the teaser or the mouse is still noticed while the state is
    // on. A pet playing with the mouse can still be drawn to the teaser; the other states block
    // both.
    struct Case { const char* state; std::function<void(bool)> set; bool teaser, mouse; };
    auto* c = p.controller;
    const Case cases[] = {
        {"sleeping", [c](bool v) { c->SetIsSleeping(v); }, false, false},
        {"eating", [c](bool v) { c->SetIsEating(v); }, false, false},
        {"patted", [c](bool v) { c->SetIsPatting(v); }, false, false},
        {"attracted", [c](bool v) { c->SetIsAttracted(v); }, false, false},
        {"cat teaser", [c](bool v) { c->SetIsCatTeasering(v); }, false, false},
        {"toy mouse", [c](bool v) { c->SetIsPlayingMouse(v); }, true, false},
        {"bored", [c](bool v) { c->SetBored(v); }, false, false},
    };
    r.Mouse({0, 1});
    r.w.Step();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        // New detectors for each state, so no interval is carried over from the case before. They
        // may roll at once because the world has already run for more than 2 s.
        OneTask<DetectCatTeaser> teaser(p.pet, r.w.engine());
        OneTask<DetectToyMouse> mouse(p.pet, r.w.engine());
        teaser.task->attractionChance = mouse.task->attractionChance = 1.0f;
        k.set(true);
        EXPECT_EQ(teaser.Tick() == bt::Status::Success, k.teaser);
        EXPECT_EQ(mouse.Tick() == bt::Status::Success, k.mouse);
        k.set(false);
        // A blocked tick must not use up the interval. A detector that has just succeeded is left
        // out, since its next roll would have to wait.
        if (!k.teaser) EXPECT_EQ(teaser.Tick(), bt::Status::Success);  // free again: the roll comes at once
        if (!k.mouse) EXPECT_EQ(mouse.Tick(), bt::Status::Success);
    }
    p.pet->transform().SetPosition({-0.1f, 0, 0});  // 5.1 from the teaser
    // The agent is moved together with the transform, so that both agree on where the pet is.
    p.controller->gameObject()->GetComponent<NavMeshAgent>()->Warp({-0.1f, 0, 0});
    OneTask<DetectCatTeaser> far(p.pet, r.w.engine());
    far.task->attractionChance = 1.0f;
    EXPECT_EQ(far.Tick(), bt::Status::Failure);
}

TEST(ToyConditions, OnlyOnePetPlaysWithAToy) {
    ToyRoom r;
    auto a = r.Pet("Mimi", {0, 0});
    auto b = r.Pet("Coco", {1, 0});
    // Without a teaser in the room there is nothing to be available.
    OneTask<IsCatTeaserInteractionAvailable> none(a.pet, r.w.engine());
    EXPECT_EQ(none.Tick(), bt::Status::Failure);
    CatTeaserController* teaser = r.Teaser({2, 0});
    r.w.Step();
    OneTask<IsCatTeaserInteractionAvailable> forA(a.pet, r.w.engine());
    OneTask<IsCatTeaserInteractionAvailable> forB(b.pet, r.w.engine());
    EXPECT_EQ(forB.Tick(), bt::Status::Success);
    // Available means held by nobody: after this the holder itself is refused as well, not just
    // the other pet.
    teaser->OnPetStartInteraction(a.controller);
    EXPECT_EQ(forA.Tick(), bt::Status::Failure);
    EXPECT_EQ(forB.Tick(), bt::Status::Failure);
    ToyMouseController* mouse = r.Mouse({-2, 0});
    r.w.Step();
    OneTask<IsToyMouseInteractionAvailable> mouseFree(b.pet, r.w.engine());
    EXPECT_EQ(mouseFree.Tick(), bt::Status::Success);
    mouse->OnPetStartInteraction(a.controller);
    EXPECT_EQ(mouseFree.Tick(), bt::Status::Failure);
}

// The pets are made by the room and must therefore be declared after it. They stand 1 to either
// side of the origin.
struct ToyTasks : ::testing::Test {
    ToyRoom r;
    PetParts a = r.Pet("Mimi", {-1, 0});
    PetParts b = r.Pet("Coco", {1, 0});
    void SetUp() override { r.w.Step(); }
};

TEST_F(ToyTasks, TheFirstPetIsAttractedTheSecondIsRefused) {
    CatTeaserController* teaser = r.Teaser({0, -1});
    r.w.Step();
    OneTask<AttractedByCatTeaser> first(a.pet, r.w.engine());
    first.task->saveGameObjectTo.BindTo("point");
    first.bb().Set("point", Ref<GameObject>());
    EXPECT_EQ(first.Tick(), bt::Status::Running);
    EXPECT_TRUE(a.controller->IsAttracted());
    EXPECT_EQ(a.bubble->GetCurrentNeed(), PetNeedType::Curious);
    // What is saved is the teaser's interaction point and not the teaser object; for the mouse
    // further down it is the mouse itself.
    EXPECT_EQ(first.bb().Get<GameObject*>("point"), teaser->InteractPos());

    // Ticked while the first pet still holds the teaser. The refusal must leave no trace on the
    // second pet, neither the flag nor the thought bubble.
    OneTask<AttractedByCatTeaser> second(b.pet, r.w.engine());
    second.task->saveGameObjectTo.BindTo("point");
    EXPECT_EQ(second.Tick(), bt::Status::Failure);
    EXPECT_FALSE(b.controller->IsAttracted());
    EXPECT_NE(b.bubble->GetCurrentNeed(), PetNeedType::Curious);
    EXPECT_EQ(first.task->Summary(), "被逗猫棒吸引 (持续时间: 3秒)");
}

TEST_F(ToyTasks, AnAttractionRunsItsTimeOrIsUndoneWhenInterrupted) {
    // The interrupted pass comes first and the same pet goes on to the full one, so anything left
    // over from the interruption would spoil the second pass.
    for (bool interrupt : {true, false}) {
        SCOPED_TRACE(interrupt ? "interrupted at 1 s" : "full 3 s");
        CatTeaserController* teaser = r.Teaser({0, -1});
        r.w.Step();
        OneTask<AttractedByCatTeaser> attract(a.pet, r.w.engine());
        attract.task->saveGameObjectTo.BindTo("point");
        attract.bb().Set("point", Ref<GameObject>());
        attract.Tick();
        bt::Status s = bt::Status::Running;
        // Ten slices stop the attraction after about 1 s; the other limit of 4 s leaves room for
        // the full 3 s.
        for (int i = 0; i < (interrupt ? 10 : 40) && s == bt::Status::Running; ++i) {
            r.w.Step(0.1f);
            s = attract.Tick(0.1f);
        }
        if (interrupt) attract.tree->Stop();
        else EXPECT_EQ(s, bt::Status::Success);
        EXPECT_FALSE(a.controller->IsAttracted());
        // A completed attraction turns into teasing and keeps hold of the teaser for the play that
        // follows. An interrupted one clears the flag and lets the teaser go.
        EXPECT_EQ(a.controller->IsCatTeasering(), !interrupt);
        EXPECT_EQ(teaser->IsInteractionListEmpty(), interrupt);
        r.w.RunFor(1.0);
        EXPECT_NE(a.bubble->GetCurrentNeed(), PetNeedType::Curious);
        // Takes the old teaser away so that the next pass starts with a new one that nobody holds.
        teaser->DestroyCatTeaser(false);
        r.w.Step();
    }
}

TEST_F(ToyTasks, TeaserPlayRollsBoredomAndAsksForTheRewardedEnding) {
    CatTeaserController* teaser = r.Teaser({0, -1});
    r.w.Step();
    // Takes the hold by hand, which the attraction does in a full tree.
    ASSERT_TRUE(teaser->OnPetStartInteraction(a.controller));
    OneTask<CatTeaserInteraction> play(a.pet, r.w.engine());
    EXPECT_EQ(play.Tick(), bt::Status::Running);
    EXPECT_TRUE(a.controller->IsCatTeasering());
    EXPECT_EQ(r.flow->calls, (Calls{"interacting 逗猫棒 Mimi"}));
    r.w.random().Push(0.0f);  // below the boredom chance
    bt::Status s = bt::Status::Running;
    int ticks = 0;
    while (s == bt::Status::Running && ticks < 100) {
        r.w.Step(0.1f);
        s = play.Tick(0.1f);
        ++ticks;
    }
    EXPECT_EQ(s, bt::Status::Success);
    // 5 s of play, with room for one tick more or less.
    EXPECT_NEAR(ticks * 0.1, 5.0, 0.15);
    EXPECT_TRUE(a.controller->IsBored());
    EXPECT_FALSE(a.controller->IsCatTeasering());
    EXPECT_EQ(r.flow->calls, (Calls{"interacting 逗猫棒 Mimi", "ending 逗猫棒 Mimi"}));
    EXPECT_FALSE(CatTeaserController::HasActiveCatTeaser());  // more than 5 s: gone at once
    // The task has ended by itself, so this stop must add no further call to the two recorded.
    play.tree->Stop();
    EXPECT_EQ(r.flow->calls.size(), 2u);
}

TEST_F(ToyTasks, TeaserPlayWithoutATeaserFailsAndAnInterruptedPlayPaysNothing) {
    OneTask<CatTeaserInteraction> none(a.pet, r.w.engine());
    EXPECT_EQ(none.Tick(), bt::Status::Failure);
    CatTeaserController* teaser = r.Teaser({0, -1});
    r.w.Step();
    teaser->OnPetStartInteraction(a.controller);
    OneTask<CatTeaserInteraction> play(a.pet, r.w.engine());
    play.Tick();
    for (int i = 0; i < 10; ++i) play.Tick(0.1f);
    // Stopped after 1 s of 5: the teaser becomes free again, and no ending is requested, so the
    // history stays at the one starting call.
    play.tree->Stop();
    EXPECT_FALSE(a.controller->IsCatTeasering());
    EXPECT_TRUE(teaser->IsInteractionListEmpty());
    EXPECT_EQ(r.flow->calls, (Calls{"interacting 逗猫棒 Mimi"}));
}

// Runs the mouse tasks in the order attraction, chase, play. Each relies on what the one before
// left behind: the attraction leaves the mouse held and saved, the chase marks the pet as playing
// and hides the mouse, and the play clears the mark, frees the agent and ends the toy.
TEST_F(ToyTasks, ACaughtMouseIsPlayedWithThenTheRewardedEnding) {
    ToyMouseController* mouse = r.Mouse({2, 0});
    mouse->gameObject()->GetComponent<BehaviourTreeOwner>()->SetEnabled(false);  // stands still
    r.w.Step();
    OneTask<AttractedByToyMouse> attract(a.pet, r.w.engine());
    attract.task->saveGameObjectTo.BindTo("point");
    attract.bb().Set("point", Ref<GameObject>());
    attract.Tick();
    // The mouse is taken on the very first tick, not when the attraction has run its time.
    EXPECT_FALSE(mouse->IsInteractionListEmpty());
    bt::Status s = bt::Status::Running;
    for (int i = 0; i < 30 && s == bt::Status::Running; ++i) {
        r.w.Step(0.1f);
        s = attract.Tick(0.1f);
    }
    EXPECT_EQ(s, bt::Status::Success);
    EXPECT_FALSE(a.controller->IsAttracted());
    EXPECT_FALSE(a.controller->IsPlayingMouse());  // marked only once caught
    EXPECT_EQ(attract.bb().Get<GameObject*>("point"), mouse->gameObject());

    auto* petAgent = a.pet->GetComponent<NavMeshAgent>();  // as the pet templates set it
    petAgent->SetStoppingDistance(0.1f);
    petAgent->SetRadius(0.25f);
    OneTask<CatchToyMouse> chase(a.pet, r.w.engine());
    chase.task->targetObj.BindTo("point");
    // Every single-task tree here has its own blackboard, so the saved mouse is handed over by
    // hand.
    chase.bb().Set("point", Ref<GameObject>(mouse->gameObject()));
    s = chase.Tick();
    for (int i = 0; i < 100 && s == bt::Status::Running; ++i) {
        r.w.Step(0.05f);
        s = chase.Tick(0.05f);
        if (s == bt::Status::Running) {
            Vec3 p = a.pet->transform().position(), m = mouse->transform().position();
            // While the chase is running, the playing mark must not appear from farther off than
            // 0.6; being marked too early would mean a catch at a distance.
            EXPECT_FALSE(a.controller->IsPlayingMouse() && std::hypot(p.x - m.x, p.y - m.y) > 0.6f);
        }
    }
    {
        // Has its own scope because the same names are declared again below. The positions and
        // agent values are printed only if the chase did not succeed.
        Vec3 p = a.pet->transform().position(), m = mouse->transform().position();
        auto* ag = a.pet->GetComponent<NavMeshAgent>();
        ASSERT_EQ(s, bt::Status::Success) << p.x << "," << p.y << " mouse " << m.x << "," << m.y << " rem "
                                          << ag->remainingDistance() << " pending " << ag->pathPending() << " stop " << ag->stoppingDistance();
    }
    Vec3 p = a.pet->transform().position(), m = mouse->transform().position();
    // 0.51 in total, of which 0.1 is the stopping distance set above.
    EXPECT_LE(std::hypot(p.x - m.x, p.y - m.y), 0.1f + 0.4f + 0.01f);
    EXPECT_TRUE(a.controller->IsPlayingMouse());
    // The catch only switches off the drawing; the mouse object stays in place for the play task.
    EXPECT_FALSE(mouse->gameObject()->GetComponent<SpriteRenderer>()->enabled());

    OneTask<ToyMouseInteraction> play(a.pet, r.w.engine());
    EXPECT_EQ(play.Tick(), bt::Status::Running);
    auto* agent = a.pet->GetComponent<NavMeshAgent>();
    // The pet is held still for the play. The flag must be lifted again at the end, as checked
    // below, or the pet could not walk on.
    EXPECT_TRUE(agent->isStopped());
    r.w.random().Push(0.99f);  // not bored
    s = bt::Status::Running;
    // Up to 6 s for a play of 4 s.
    for (int i = 0; i < 60 && s == bt::Status::Running; ++i) {
        r.w.Step(0.1f);
        s = play.Tick(0.1f);
    }
    EXPECT_EQ(s, bt::Status::Success);
    EXPECT_FALSE(a.controller->IsPlayingMouse());
    EXPECT_FALSE(a.controller->IsBored());
    EXPECT_FALSE(agent->isStopped());
    EXPECT_FALSE(ToyMouseController::HasActiveToyMouse());
    EXPECT_EQ(r.flow->calls, (Calls{"interacting 玩具老鼠 Mimi", "ending 玩具老鼠 Mimi"}));
}

TEST_F(ToyTasks, AChaseGivenUpBeforeTheCatchLetsGoOfTheMouse) {
    // The attraction takes the mouse; a need that interrupts the chase must not leave it held for ever
    // (a held mouse never expires, and the tool use would never end).
    ToyMouseController* mouse = r.Mouse({3, 0});
    mouse->gameObject()->GetComponent<BehaviourTreeOwner>()->SetEnabled(false);
    r.w.Step();
    OneTask<AttractedByToyMouse> attract(a.pet, r.w.engine());
    attract.task->saveGameObjectTo.BindTo("point");
    attract.bb().Set("point", Ref<GameObject>());
    bt::Status s = attract.Tick();
    for (int i = 0; i < 30 && s == bt::Status::Running; ++i) {
        r.w.Step(0.1f);
        s = attract.Tick(0.1f);
    }
    ASSERT_EQ(s, bt::Status::Success);
    // The hold has to exist at this point, otherwise the release checked below would prove
    // nothing.
    ASSERT_FALSE(mouse->IsInteractionListEmpty());

    OneTask<CatchToyMouse> chase(a.pet, r.w.engine());
    chase.task->targetObj.BindTo("point");
    chase.bb().Set("point", Ref<GameObject>(mouse->gameObject()));
    EXPECT_EQ(chase.Tick(), bt::Status::Running);
    r.w.Step(0.05f);
    // The mouse is 4 away from the pet's start, so after one short step the chase is still far
    // from a catch.
    EXPECT_EQ(chase.Tick(0.05f), bt::Status::Running);
    chase.tree->Stop();

    EXPECT_TRUE(mouse->IsInteractionListEmpty());
    // Giving up frees the mouse but does not remove it.
    EXPECT_TRUE(mouse->IsActive());
    EXPECT_FALSE(a.controller->IsPlayingMouse());
    EXPECT_TRUE(mouse->OnPetStartInteraction(b.controller)) << "another pet may take it up";
    // The same pet takes the mouse twice but lets go once below. If the repeat counted as a hold
    // of its own, the mouse would stay held and never run out.
    mouse->OnPetStartInteraction(b.controller);
    // Let go again, it runs out its time and goes away (it may be gone by then: held by reference).
    Ref<ToyMouseController> held(mouse);
    mouse->ReleaseUncaught(b.controller);
    r.w.RunFor(10.0, 0.1f);
    EXPECT_TRUE(!held.get() || held.get()->IsGoingAway());
    EXPECT_FALSE(ToyMouseController::HasActiveToyMouse());
}

TEST_F(ToyTasks, AMouseThatVanishesMidPlayEndsThePlayWithoutEnding) {
    ToyMouseController* mouse = r.Mouse({0, -1});
    r.w.Step();
    OneTask<ToyMouseInteraction> play(a.pet, r.w.engine());
    play.Tick();
    EXPECT_TRUE(a.pet->GetComponent<NavMeshAgent>()->isStopped());
    // No world step follows, so the task has to notice the loss on its next tick. It fails without
    // asking for an ending, but the playing mark and the stopped agent must still be undone.
    Destroy(mouse->gameObject());
    EXPECT_EQ(play.Tick(0.1f), bt::Status::Failure);
    EXPECT_FALSE(a.controller->IsPlayingMouse());
    EXPECT_FALSE(a.pet->GetComponent<NavMeshAgent>()->isStopped());
    EXPECT_EQ(r.flow->calls, (Calls{"interacting 玩具老鼠 Mimi"}));
}

TEST_F(ToyTasks, ChasingWithoutAMouseOrBindingFails) {
    OneTask<CatchToyMouse> unbound(a.pet, r.w.engine());
    EXPECT_EQ(unbound.Tick(), bt::Status::Failure);
    OneTask<CatchToyMouse> noMouse(a.pet, r.w.engine());
    noMouse.task->targetObj.BindTo("point");
    // The key is bound and holds a living object, but that object is a pet without a mouse
    // controller, which must fail like the missing binding above.
    noMouse.bb().Set("point", Ref<GameObject>(b.pet));
    EXPECT_EQ(noMouse.Tick(), bt::Status::Failure);
    EXPECT_EQ(noMouse.task->Summary(), "抓到玩具老鼠并隐藏其外观");
}

TEST_F(ToyTasks, SummariesReadTheRewardFromTheToolList) {
    // The heart count depends on how far the lookup gets. Without a PlayerManager it is 0, with a
    // list that lacks the tool it falls back to 1 and warns, and with a matching entry it is that
    // entry's reward, 3 for the teaser below.
    OneTask<ToyMouseInteraction> play(a.pet, r.w.engine());
    EXPECT_EQ(play.task->Summary(), "玩具老鼠互动 (持续时间: 4秒, 爱心: 0)");  // no wallet
    auto* wallet = r.w.Create("PlayerManager")->AddComponent<PlayerManager>();
    // Emptied on purpose, so the result does not hang on what the list held at the start.
    wallet->tools.clear();
    EXPECT_EQ(play.task->Summary(), "玩具老鼠互动 (持续时间: 4秒, 爱心: 1)");
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "ToyMouseInteraction: 未找到工具配置，使用默认爱心奖励"));
    auto tool = std::make_shared<ToolInfo>();
    tool->toolName = "逗猫棒";
    tool->heartReward = 3;
    wallet->tools.push_back(tool);
    // The list is no longer empty but names only the teaser, so the fallback stays 1 while the
    // warning differs.
    EXPECT_EQ(play.task->Summary(), "玩具老鼠互动 (持续时间: 4秒, 爱心: 1)");
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "ToyMouseInteraction: 未找到玩具老鼠工具配置，使用默认爱心奖励"));
    OneTask<CatTeaserInteraction> teaser(a.pet, r.w.engine());
    EXPECT_EQ(teaser.task->Summary(), "逗猫棒互动 (持续时间: 5秒, 爱心: 3)");
}

TEST_F(ToyTasks, TheMouseRoamsAroundWhereItStarted) {
    ToyMouseController* mouse = r.Mouse({-3, -1});
    auto* owner = mouse->gameObject()->GetComponent<BehaviourTreeOwner>();
    // The mouse's own tree is switched off, which leaves the task under test as the only one
    // steering it.
    owner->SetEnabled(false);
    r.w.Step();
    mouse->OnPetStartInteraction(a.controller);  // held, so it does not run out meanwhile
    OneTask<WanderMouse> wander(mouse->gameObject(), r.w.engine());
    EXPECT_EQ(wander.task->Summary(), "老鼠漫游 (范围:1-3)");
    wander.Tick();
    float farthest = 0;
    for (int i = 0; i < 400; ++i) {
        r.w.Step(0.05f);
        wander.Tick(0.05f);
        Vec3 p = mouse->transform().position();
        // Distance from the start at (-3, -1), hence the plus signs.
        farthest = std::max(farthest, std::hypot(p.x + 3, p.y + 1));
    }
    // The range is 1 to 3; the bounds of 0.8 and 3.3 allow for stopping a little short or
    // overshooting. The 400 slices give it 20 s to get that far.
    EXPECT_GT(farthest, 0.8f) << farthest;
    EXPECT_LT(farthest, 3.3f) << farthest;
    EXPECT_TRUE(wander.task->isRunning());
    wander.tree->Stop();
    Vec3 here = mouse->transform().position();
    // Starting again takes the present place as the new centre, so the roaming area moves with the
    // mouse after an interruption.
    wander.Tick();
    EXPECT_NEAR(wander.task->spawnPosition().x, here.x, 1e-4);
    EXPECT_NEAR(wander.task->spawnPosition().y, here.y, 1e-4);
}

}  // namespace
}  // namespace pomelu::test

namespace pomelu::test {
namespace {

// The pets' own trees: a free pet near a teaser is drawn to it, walks over, plays and asks for the
// rewarded ending; a bored pet or a hungry one does not play.
TEST(ToyTrees, AFreePetPlaysABoredOrHungryOneDoesNot) {
    struct Case { const char* name; bool bored; int satiety; bool plays; };
    // The cases differ from the free pet in one value each, so a refusal to play can be traced to
    // boredom or to hunger. The room has no bowl, so the hungry pet has nothing to eat and must
    // still leave the teaser alone.
    for (const Case& c : {Case{"free", false, 100, true}, Case{"bored", true, 100, false},
                          Case{"hungry", false, 25, false}}) {
        SCOPED_TRACE(c.name);
        ToyRoom r;
        auto p = r.Pet("Mimi", {-2, 0}, "BT/Pet_CatBrown");
        r.w.Step();
        p.controller->SetBored(c.bored);
        p.controller->SetSatiety(c.satiety);
        r.Teaser({0, -1})->initialDetectionTime = 60;  // stays out for the whole run
        bool sawPlay = false, patAndPlay = false;
        // Ends as soon as both the start and the ending are reported, or after 30 s. Pets that do
        // not play use up the full time, which makes their empty history meaningful.
        for (int i = 0; i < 600 && r.flow->calls.size() < 2; ++i) {
            r.w.Step(0.05f);
            // Kept once seen, because the flag is cleared again when the play ends.
            sawPlay |= p.controller->IsCatTeasering();
            patAndPlay |= p.controller->IsPatting() && p.controller->IsCatTeasering();
        }
        EXPECT_EQ(sawPlay, c.plays);
        EXPECT_FALSE(patAndPlay);
        if (c.plays) EXPECT_EQ(r.flow->calls, (Calls{"interacting 逗猫棒 Mimi", "ending 逗猫棒 Mimi"}));
        else EXPECT_TRUE(r.flow->calls.empty());
    }
}

TEST(ToyTrees, APetChasesCatchesAndPlaysWithTheMouse) {
    ToyRoom r;
    auto p = r.Pet("Mimi", {-2, 0}, "BT/Pet_CatWhite");
    p.pet->GetComponent<NavMeshAgent>()->SetStoppingDistance(0.1f);  // as the pet templates set it
    p.pet->GetComponent<NavMeshAgent>()->SetRadius(0.25f);
    r.w.Step();
    // Unlike in the task tests, the mouse keeps its own tree here, so the pet has to catch one
    // that can run about.
    ToyMouseController* mouse = r.Mouse({1, -1});
    bool caught = false;
    // At most 40 s for noticing, chasing, catching and playing together.
    for (int i = 0; i < 800 && r.flow->calls.size() < 2; ++i) {
        r.w.Step(0.05f);
        caught |= p.controller->IsPlayingMouse();
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(r.flow->calls, (Calls{"interacting 玩具老鼠 Mimi", "ending 玩具老鼠 Mimi"}));
    (void)mouse;
    EXPECT_FALSE(ToyMouseController::HasActiveToyMouse());
    EXPECT_FALSE(p.controller->IsPlayingMouse());
}

}  // namespace
}  // namespace pomelu::test
