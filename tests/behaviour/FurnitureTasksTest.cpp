/*
 * Exercises the behaviour-tree tasks that look for a usable bowl or bed and the one that marks
 * such furniture as in use. Each test builds its own room, puts a single task in a tree on a pet
 * and judges it by the tick status, the blackboard, the captured log and the furniture's own
 * flags. The finders write their pick to the blackboard key bound to their output, and the state
 * task reads its target through a binding of the same kind, so tests bind the key before the first
 * tick.
 */
#include <gtest/gtest.h>

#include "behaviour/FurnitureTasks.h"
#include "tests/behaviour/BehaviourRoom.h"

namespace pomelu::test {
namespace {

TEST(FindFood, PicksOnlyAMatchingBowl) {
    BehaviourRoom r;
    // The flags after the position are empty and in use. One bowl is ruled out by each, which
    // leaves Free as the only candidate.
    r.Bowl("Empty", {-2, 0}, true);
    r.Bowl("Busy", {0, 0}, false, true);
    auto* free = r.Bowl("Free", {2, 0});
    auto* pet = r.w.Create("Cat");
    OneTask<FindFood> t(pet, r.w.engine());
    t.task->saveGameObjectTo.BindTo("food");
    // Low, middle and high draws: with one candidate left, the result must not depend on the
    // number drawn.
    for (float draw : {0.0f, 0.5f, 0.99f}) {
        r.w.random().Push(draw);
        EXPECT_EQ(t.Tick(), bt::Status::Success);
        EXPECT_EQ(t.bb().Get<GameObject*>("food"), free->gameObject());
    }
    EXPECT_EQ(t.task->Summary(), "寻找可食用且未使用的食物");
    t.task->findEmpty = true;
    EXPECT_EQ(t.task->Summary(), "寻找已空盘且未使用的食物");
}

TEST(FindFood, FailsWithoutBowlsOrWithoutAMatch) {
    BehaviourRoom r;
    auto* pet = r.w.Create("Cat");
    OneTask<FindFood> t(pet, r.w.engine());
    t.task->saveGameObjectTo.BindTo("food");
    EXPECT_EQ(t.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "场景中没有找到标签为Food的游戏对象!"));
    r.Bowl("Empty", {0, 0}, true);
    // A bowl exists now but does not qualify, so the failure is reported with a different text
    // than an empty room gives.
    EXPECT_EQ(t.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains("没有可食用且未使用的食物"));
    EXPECT_EQ(t.bb().Get<GameObject*>("food"), nullptr);
}

TEST(FindBed, ChoosesAFreeBedOrFails) {
    BehaviourRoom r;
    auto* pet = r.w.Create("Cat");
    OneTask<FindBed> t(pet, r.w.engine());
    t.task->saveGameObjectTo.BindTo("bed");
    EXPECT_EQ(t.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "场景中没有找到标签为Bed的游戏对象!"));
    auto* bed = r.Bed({0, 0});
    EXPECT_EQ(t.Tick(), bt::Status::Success);
    EXPECT_EQ(t.bb().Get<GameObject*>("bed"), bed->gameObject());
    // Only the flag changes on the same bed, so this failure comes from its use and not from a
    // missing bed.
    bed->SetIsUsing(true);
    EXPECT_EQ(t.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains("没有未使用的床"));
    EXPECT_EQ(t.task->Summary(), "寻找未使用的床");
}

TEST(ChangeObjUsingState, SetsBedOrBowlAndAlwaysEndsWithItsStatus) {
    BehaviourRoom r;
    auto* bed = r.Bed({0, 0});
    auto* bowl = r.Bowl("Bowl", {1, 0});
    auto* lamp = r.w.Create("Lamp");
    auto* pet = r.w.Create("Cat");
    OneTask<ChangeObjUsingState> t(pet, r.w.engine());
    t.task->targetObject.BindTo("target");

    t.Tick();  // nothing bound yet: warning, still the configured status
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "目标对象为空，无法设置使用状态"));

    t.bb().Set("target", Ref<GameObject>(bed->gameObject()));
    EXPECT_EQ(t.Tick(), bt::Status::Success);
    EXPECT_TRUE(bed->IsUsing());
    t.bb().Set("target", Ref<GameObject>(bowl->gameObject()));
    t.Tick();
    EXPECT_TRUE(bowl->IsUsing());
    EXPECT_EQ(t.task->Summary(), "设置 Bowl 的使用状态为 true");

    // The returned status is configured apart from the write: this tick reports Failure and still
    // releases the bowl.
    t.task->setIsUsing = false;
    t.task->finishStatus = ChangeObjUsingState::FinishStatus::Failure;
    EXPECT_EQ(t.Tick(), bt::Status::Failure);
    EXPECT_FALSE(bowl->IsUsing());
    // Failure is again the configured status here; only the warning shows that the lamp could not
    // be changed.
    t.bb().Set("target", Ref<GameObject>(lamp));
    EXPECT_EQ(t.Tick(), bt::Status::Failure);
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "目标对象 Lamp 既没有BedController也没有FoodController组件，无法设置使用状态"));
}

// A tree's clean-up that runs after its bowl went (the room closing) has nothing to change: no warning.
TEST(ChangeObjUsingState, ATargetThatIsGoneIsNoFault) {
    BehaviourRoom r;
    auto* bowl = r.Bowl("Bowl", {1, 0});
    auto* pet = r.w.Create("Cat");
    OneTask<ChangeObjUsingState> t(pet, r.w.engine());
    t.task->targetObject.BindTo("target");
    t.task->setIsUsing = false;
    t.bb().Set("target", Ref<GameObject>(bowl->gameObject()));
    // The blackboard keeps the reference taken before the destruction. The task has to tell that
    // apart from the reference further down that never pointed at anything.
    Destroy(bowl->gameObject());
    r.w.Step();
    EXPECT_EQ(t.Tick(), bt::Status::Success);
    EXPECT_FALSE(r.w.log().Contains(LogLevel::Warning, "目标对象为空"));
    t.bb().Set("target", Ref<GameObject>());  // never set: still the warning it is meant for
    t.Tick();
    EXPECT_TRUE(r.w.log().Contains(LogLevel::Warning, "目标对象为空，无法设置使用状态"));
}

}  // namespace
}  // namespace pomelu::test
