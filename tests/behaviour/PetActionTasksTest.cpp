/*
 * Covers the tasks through which a pet acts on itself: eating, finishing a meal, sleeping, getting
 * up, setting a parameter and being patted. The tests tick a task with chosen time slices and then
 * read the pet controller, the animator, the bowl and the log. Eating and patting last several
 * ticks and must undo their state flag when they end, while the others finish in a single tick.
 * Random outcomes are fixed by queuing the draw beforehand.
 */
#include <gtest/gtest.h>

#include "behaviour/PetActionTasks.h"
#include "core/AnimationStrings.h"
#include "platform/data/JsonFields.h"
#include "tests/behaviour/ToyRoom.h"

namespace pomelu::test {
namespace {

// The room is declared before the pet because members are initialised in order and the pet is made
// by the room. The step in SetUp gives the world one frame before a test body runs.
struct PetTasks : ::testing::Test {
    BehaviourRoom r;
    PetParts p = r.Pet("Cat", {0, 0});
    void SetUp() override { r.w.Step(); }
};

TEST_F(PetTasks, EatingAddsTheBowlsValueInOneSecondSteps) {
    auto* bowl = r.Bowl("Bowl", {1, 0});
    ReadComponentFields(*bowl, Json::parse(R"({"satietyRecoveryValue": 30, "_tasty": 3})"), nullptr);
    ASSERT_EQ(bowl->SatietyRecoveryValue(), 30);
    p.controller->SetSatiety(50);
    OneTask<StartEating> eat(p.pet, r.w.engine());
    eat.task->targetFood = bowl->gameObject();
    EXPECT_EQ(eat.Tick(0.5f), bt::Status::Running);
    EXPECT_EQ(eat.task->totalSatietyToAdd(), 40);
    // 40 points spread over 3 s are 13.33 a second, rounded up to 14. Three steps therefore add
    // 42: 50, 64, 78, 92.
    EXPECT_EQ(eat.task->satietyPerSecond(), 14);
    EXPECT_TRUE(p.controller->IsEating());
    std::vector<int> seen;
    bt::Status s = bt::Status::Running;
    for (int i = 0; i < 20 && s == bt::Status::Running; ++i) {
        s = eat.Tick(0.25f);
        // Only changed values are kept, so the four ticks within a second collapse into one entry
        // and the list shows the jumps alone. The leading 50 is the satiety before the first full
        // second.
        if (seen.empty() || seen.back() != p.controller->Satiety()) seen.push_back(p.controller->Satiety());
    }
    EXPECT_EQ(s, bt::Status::Success);
    EXPECT_EQ(seen, (std::vector<int>{50, 64, 78, 92}));
    EXPECT_FALSE(p.controller->IsEating());
    EXPECT_EQ(eat.task->Summary(), "吃食物 (3秒)");

    // The same task starts over; the first step would reach 104.
    p.controller->SetSatiety(90);  // clamped at 100
    eat.Tick(0.1f);
    for (int i = 0; i < 40; ++i) eat.Tick(0.1f);
    EXPECT_EQ(p.controller->Satiety(), 100);
}

TEST_F(PetTasks, EatingRefusesWhatCannotBeEaten) {
    auto* empty = r.Bowl("Empty", {1, 0}, true);
    auto* lamp = r.w.Create("Lamp");
    struct Case { GameObject* target; const char* warning; };
    for (const Case& c : {Case{nullptr, "食物对象为空，无法开始吃食物"},
                          Case{lamp, "目标对象没有FoodController组件，无法吃食物"},
                          Case{empty->gameObject(), "食物已经被吃光了，无法开始吃"}}) {
        OneTask<StartEating> eat(p.pet, r.w.engine());
        eat.task->targetFood = c.target;
        EXPECT_EQ(eat.Tick(), bt::Status::Failure);
        // The log is shared by the cases, but each expects a text of its own, so an earlier entry
        // cannot satisfy a later check.
        EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_FALSE(p.controller->IsEating());
    }
    // Here the lamp is the eater: without a pet controller the task fails whatever its target is.
    OneTask<StartEating> eat(lamp, r.w.engine());
    eat.task->targetFood = empty->gameObject();
    EXPECT_EQ(eat.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "宠物不存在，无法开始吃食物"));
}

TEST_F(PetTasks, FinishEatingEmptiesTheBowlUnlessSomeoneElseDid) {
    auto* bowl = r.Bowl("Bowl", {1, 0});
    // Puts the pet into the eating state directly, so that finishing is tested without a
    // StartEating before it.
    p.controller->Eating(bowl->gameObject());
    OneTask<FinishEating> finish(p.pet, r.w.engine());
    finish.task->targetFood = bowl->gameObject();
    EXPECT_EQ(finish.task->Summary(), "结束吃食物并清空食盘");
    EXPECT_EQ(finish.Tick(), bt::Status::Success);
    EXPECT_TRUE(bowl->IsEmpty());
    EXPECT_FALSE(p.controller->IsEating());

    p.controller->Eating(bowl->gameObject());  // the bowl is already empty
    EXPECT_EQ(finish.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "食物已经被吃光了，无法完成吃食物"));
    // A failed finish leaves the eating flag as it was; only the successful path clears it.
    EXPECT_TRUE(p.controller->IsEating());
}

TEST_F(PetTasks, SleepGetUpAndParameters) {
    OneTask<Sleep> sleep(p.pet, r.w.engine());
    EXPECT_EQ(sleep.Tick(), bt::Status::Success);
    EXPECT_TRUE(p.controller->IsSleeping());
    OneTask<GetUp> up(p.pet, r.w.engine());
    EXPECT_EQ(up.Tick(), bt::Status::Success);
    EXPECT_FALSE(p.controller->IsSleeping());

    OneTask<ChangePetPara> para(p.pet, r.w.engine());
    para.task->parameterType = PetParameterType::SleepTrigger;
    EXPECT_EQ(para.task->Summary(), "触发宠物动画 睡眠触发器");
    // Cleared first, so that the check below can only see the trigger set by this tick.
    p.animator->ResetTrigger(AnimationStrings::sleepTrigger);
    EXPECT_EQ(para.Tick(), bt::Status::Success);
    EXPECT_TRUE(p.animator->GetTrigger(AnimationStrings::sleepTrigger));
    // The trigger plays the animation without touching the sleeping state, which the IsSleeping
    // parameter below does change.
    EXPECT_FALSE(p.controller->IsSleeping());
    EXPECT_TRUE(r.w.log().Contains("触发宠物睡眠动画"));

    para.task->parameterType = PetParameterType::IsSleeping;
    para.task->newValue = true;
    EXPECT_EQ(para.task->Summary(), "设置宠物参数 睡眠状态 = True");
    EXPECT_EQ(para.Tick(), bt::Status::Success);
    EXPECT_TRUE(p.controller->IsSleeping());
    EXPECT_TRUE(r.w.log().Contains("设置宠物睡眠状态: True"));

    auto* rock = r.w.Create("Rock");
    OneTask<Sleep> none(rock, r.w.engine());
    EXPECT_EQ(none.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "宠物不存在，无法触发睡眠动画"));
}

TEST_F(PetTasks, PattingEndsAfterItsDurationOrWhenInterrupted) {
    auto* flow = r.w.Create("Flow")->AddComponent<RecordingFlow>();
    std::vector<std::string>& reported = flow->calls;
    struct Case { const char* name; bool interrupt; float draw; bool bored; };
    // A draw of 0 or 0.1 bores the pet and 0.99 does not. The third case shows that the boredom
    // roll is also made when patting is cut short.
    for (const Case& c : {Case{"full time, bored", false, 0.0f, true}, Case{"full time", false, 0.99f, false},
                          Case{"interrupted at 1 s", true, 0.1f, true}}) {
        SCOPED_TRACE(c.name);
        reported.clear();
        // One pet serves all the cases, so what the previous one left behind is reset.
        p.controller->SetBored(false);
        p.controller->SetIsPatting(true);
        OneTask<Patting> pat(p.pet, r.w.engine());
        EXPECT_EQ(pat.Tick(0.1f), bt::Status::Running);
        // Queued after the starting tick, which leaves it for the roll made at the end of the
        // patting.
        r.w.random().Push(c.draw);
        bt::Status s = bt::Status::Running;
        if (c.interrupt) {
            for (int i = 0; i < 10; ++i) pat.Tick(0.1f);
            pat.tree->Stop();
        } else {
            int ticks = 0;
            while (s == bt::Status::Running && ticks < 100) { s = pat.Tick(0.1f); ++ticks; }
            EXPECT_EQ(s, bt::Status::Success);
            // The tolerance lets 29 to 31 ticks pass; the starting tick above is not counted.
            EXPECT_NEAR(ticks * 0.1f, 3.0f, 0.11f);
        }
        EXPECT_FALSE(p.controller->IsPatting());
        EXPECT_EQ(p.controller->IsBored(), c.bored);
        EXPECT_EQ(reported, std::vector<std::string>{"ending 摸摸 Cat"});  // once, also after a normal end
        // Stopping a tree whose task has already ended must not report the ending a second time.
        pat.tree->Stop();
        EXPECT_EQ(reported.size(), 1u);
    }
}

}  // namespace
}  // namespace pomelu::test
