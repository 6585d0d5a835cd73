/*
 * Pins down how an animator stores and returns parameter values. The tests reach them by name or
 * through AnimatorParameterId handles, and both routes have to agree on values, on type checks and
 * on the single warning for a name that cannot be used. PetParams and ReorderedParams declare
 * overlapping names in different orders, which exposes a handle that clings to an index after
 * SetController or between two animators. Stepping the world shows that values last across frames
 * and that transitions see them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/Animator.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace pomelu {
namespace {

using test::MakeAnimator;
using test::TestWorld;

// Each call builds a separate controller. Declaration order gives the indices, here isSleeping 0,
// isMoving 1, horizontal 2, speed 3, idleIndex 4 and sleepTrigger 5; the handle tests rely on
// ReorderedParams placing them differently.
std::shared_ptr<AnimatorController> PetParams() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isSleeping").AddBool("isMoving", true).AddFloat("horizontal").AddFloat("speed", 1.5f)
        .AddInt("idleIndex", 2).AddTrigger("sleepTrigger");
    c->Layer().AddState("Idle");
    return c;
}

TEST(AnimatorParameters, StartAtTheirDeclaredDefaults) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    EXPECT_FALSE(a->GetBool("isSleeping"));
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetFloat("horizontal"), 0);
    EXPECT_EQ(a->GetFloat("speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("idleIndex"), 2);
    EXPECT_FALSE(a->GetTrigger("sleepTrigger"));
}

TEST(AnimatorParameters, ReadBackExactlyAsSetAcrossFrames) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    const float floats[] = {0.1f, -3.75f, 1e-7f, 123456.789f, -0.0f, std::numeric_limits<float>::max()};
    for (float f : floats) {
        a->SetFloat("horizontal", f);
        EXPECT_EQ(a->GetFloat("horizontal"), f);
        // Evaluation runs in this step and must leave the value alone; only triggers are cleared
        // by a transition that is taken.
        w.Step();
        EXPECT_EQ(a->GetFloat("horizontal"), f);
    }
    // 16777217 is 2^24 + 1, the first positive integer a float cannot hold, so it would come back
    // as 16777216 if integers passed through a float.
    const int ints[] = {0, -1, 7, 16777217, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int i : ints) {
        a->SetInteger("idleIndex", i);
        w.Step();
        EXPECT_EQ(a->GetInteger("idleIndex"), i);
    }
    // The repeated true covers writing a value that is already there.
    for (bool b : {true, false, true, true, false}) {
        a->SetBool("isSleeping", b);
        EXPECT_EQ(a->GetBool("isSleeping"), b);
        w.Step();
        EXPECT_EQ(a->GetBool("isSleeping"), b);
    }
    // Parameters are independent of each other.
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetFloat("speed"), 1.5f);
}

TEST(AnimatorParameters, HasParameterChecksNameAndType) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    struct Case { const char* name; AnimatorParameterType type; bool has; };
    const Case cases[] = {
        {"isSleeping", AnimatorParameterType::Bool, true},
        {"isSleeping", AnimatorParameterType::Trigger, false},
        {"speed", AnimatorParameterType::Float, true},
        {"speed", AnimatorParameterType::Int, false},
        {"idleIndex", AnimatorParameterType::Int, true},
        {"sleepTrigger", AnimatorParameterType::Trigger, true},
        {"sleepTrigger", AnimatorParameterType::Bool, false},
        {"missing", AnimatorParameterType::Bool, false},
        {"IsSleeping", AnimatorParameterType::Bool, false},  // names are case-sensitive
    };
    for (auto& c : cases) EXPECT_EQ(a->HasParameter(c.name, c.type), c.has) << c.name;
}

TEST(AnimatorParameters, UndeclaredOrMistypedIsIgnoredWithOneWarningPerName) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    for (int i = 0; i < 3; ++i) {
        a->SetBool("isEating", true);
        a->SetTrigger("getUpTrigger");
        a->SetInteger("speed", 4);  // speed is a float
        a->SetBool("sleepTrigger", true);  // a trigger, not a bool
    }
    // The quotes are part of the search text, so a longer name that merely contains this one is
    // not counted.
    EXPECT_EQ(w.log().Count("\"isEating\""), 1);
    EXPECT_EQ(w.log().Count("\"getUpTrigger\""), 1);
    EXPECT_EQ(w.log().Count("\"speed\""), 1);
    EXPECT_EQ(w.log().Count("\"sleepTrigger\""), 1);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[Animator] Pet"));
    EXPECT_FALSE(a->GetBool("isEating"));
    EXPECT_FALSE(a->GetTrigger("getUpTrigger"));
    // Reading with the wrong type gives that type's zero, not a converted 1.5.
    EXPECT_EQ(a->GetInteger("speed"), 0);
    EXPECT_EQ(a->GetFloat("speed"), 1.5f);  // the real one is untouched
    EXPECT_FALSE(a->GetTrigger("sleepTrigger"));
}

TEST(AnimatorParameters, WithoutControllerEverythingReadsDefault) {
    TestWorld w;
    auto* a = w.Create("Bowl")->AddComponent<Animator>();
    a->SetBool("isEmpty", true);
    EXPECT_FALSE(a->GetBool("isEmpty"));
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_EQ(a->CurrentFrame(), "");
    w.Step();  // evaluating without a controller is harmless
    EXPECT_EQ(w.log().Count("\"isEmpty\""), 1);
}

TEST(AnimatorParameters, NewControllerResetsToItsDefaults) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    a->SetBool("isMoving", false);
    a->SetTrigger("sleepTrigger");
    // This second object has the same names and types, yet nothing is carried over: isMoving
    // returns to true and the pending trigger is dropped.
    a->SetController(PetParams());
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_FALSE(a->GetTrigger("sleepTrigger"));
}

// The same names in another order, one of them missing: a handle found in one must not be used as
// an index into the other.
std::shared_ptr<AnimatorController> ReorderedParams() {
    // Indices here are sleepTrigger 0, speed 1, isMoving 2 and isSleeping 3. With an index kept
    // from PetParams, a handle for isMoving would land on speed, one for speed on isSleeping and
    // one for horizontal on isMoving, while sleepTrigger's 5 would point past the end.
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("sleepTrigger").AddFloat("speed", 4.0f).AddBool("isMoving").AddBool("isSleeping", true);
    c->Layer().AddState("Idle");
    return c;
}

TEST(AnimatorParameterHandles, FollowTheControllerAcrossChanges) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    const AnimatorParameterId moving("isMoving"), speed("speed"), horizontal("horizontal"), sleep("sleepTrigger");
    a->SetBool(moving, false);
    a->SetFloat(speed, 2.5f);
    a->SetFloat(horizontal, -1);
    EXPECT_FALSE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetFloat("speed"), 2.5f);
    EXPECT_EQ(a->GetFloat(horizontal), -1);
    EXPECT_EQ(a->GetInteger("idleIndex"), 2);  // its neighbours are untouched

    // A new controller: the handles find their names again, at its defaults; a name it lacks is ignored.
    a->SetController(ReorderedParams());
    EXPECT_FALSE(a->GetBool(moving));
    // 4.0 is the new controller's default; the 2.5 written earlier is gone.
    EXPECT_EQ(a->GetFloat(speed), 4.0f);
    a->SetBool(moving, true);
    a->SetFloat(speed, 0.5f);
    a->SetFloat(horizontal, 3);
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_EQ(a->GetFloat("speed"), 0.5f);
    EXPECT_TRUE(a->GetBool("isSleeping"));  // what sits at the old indices is untouched
    EXPECT_FALSE(a->GetTrigger("sleepTrigger"));
    EXPECT_EQ(a->GetFloat(horizontal), 0);
    EXPECT_EQ(w.log().Count("\"horizontal\""), 1);

    // Back to the first kind of controller, then none.
    a->SetController(PetParams());
    EXPECT_TRUE(a->GetBool(moving));  // its default
    a->SetTrigger(sleep);
    EXPECT_TRUE(a->GetTrigger("sleepTrigger"));
    a->SetController(nullptr);
    // With no controller a write through a handle is dropped, and the reads give 0 and false.
    a->SetFloat(speed, 9);
    EXPECT_EQ(a->GetFloat(speed), 0);
    EXPECT_FALSE(a->GetTrigger(sleep));
}

TEST(AnimatorParameterHandles, OneHandleOnTwoAnimatorsWritesEachOnesOwn) {
    TestWorld w;
    auto* cat = MakeAnimator(w, PetParams(), "Cat");
    auto* dog = MakeAnimator(w, ReorderedParams(), "Dog");
    const AnimatorParameterId speed("speed");
    // The writes alternate so that the handle meets a different controller on each call: speed is
    // index 3 for Cat and 1 for Dog. The last round, i = 2, leaves 12 and 22.
    for (int i = 0; i < 3; ++i) {
        cat->SetFloat(speed, 10.0f + i);
        dog->SetFloat(speed, 20.0f + i);
    }
    EXPECT_EQ(cat->GetFloat("speed"), 12.0f);
    EXPECT_EQ(dog->GetFloat("speed"), 22.0f);
    EXPECT_EQ(cat->GetInteger("idleIndex"), 2);
    EXPECT_TRUE(dog->GetBool("isSleeping"));
}

TEST(AnimatorParameterHandles, UndeclaredOrMistypedWarnOncePerNameAsByName) {
    TestWorld w;
    auto* a = MakeAnimator(w, PetParams());
    const AnimatorParameterId eating("isEating"), speed("speed"), sleep("sleepTrigger");
    a->SetBool("isEating", true);  // by name first: the handle does not warn again
    for (int i = 0; i < 3; ++i) {
        a->SetBool(eating, true);
        a->SetInteger(speed, 4);  // speed is a float
        a->SetBool(sleep, true);  // a trigger
        // Resetting an undeclared trigger is ignored like setting one, and adds no further warning
        // for the name.
        a->ResetTrigger(eating);
    }
    // The record of warned names belongs to the animator, not to the controller, so it survives
    // the change.
    a->SetController(ReorderedParams());  // still undeclared there: no second warning
    a->SetBool(eating, true);
    EXPECT_EQ(w.log().Count("\"isEating\""), 1);
    EXPECT_EQ(w.log().Count("\"speed\""), 1);
    EXPECT_EQ(w.log().Count("\"sleepTrigger\""), 1);
    EXPECT_FALSE(a->GetBool(eating));
    EXPECT_EQ(a->GetInteger(speed), 0);
    // This is the default that ReorderedParams gives speed; the integer 4 written above was
    // ignored.
    EXPECT_EQ(a->GetFloat(speed), 4.0f);
    EXPECT_FALSE(a->GetTrigger(sleep));

    // An animator without a controller warns on its own.
    auto* bowl = w.Create("Bowl")->AddComponent<Animator>();
    bowl->SetBool(eating, true);
    bowl->SetBool(eating, true);
    // The log is shared by the whole world: one warning came from the first animator and one from
    // Bowl, whose two writes count once.
    EXPECT_EQ(w.log().Count("\"isEating\""), 2);
}

TEST(AnimatorParameterHandles, ChangesThroughAHandleTakeTransitions) {
    TestWorld w;
    auto c = PetParams();
    c->Layer().AddState("Walk");
    c->Layer().AddState("Sleep");
    c->Layer().AddTransition("Idle", "Walk").When("isMoving", ConditionMode::If);
    c->Layer().AddTransition("Walk", "Sleep").When("sleepTrigger", ConditionMode::If);
    auto* a = MakeAnimator(w, c);
    const AnimatorParameterId moving("isMoving"), sleep("sleepTrigger");
    // isMoving starts as true in PetParams, so without this write the first step would already
    // take Idle to Walk.
    a->SetBool(moving, false);
    w.Step();
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetBool(moving, true);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    a->SetTrigger(sleep);
    w.Step();
    EXPECT_EQ(a->CurrentStateName(), "Sleep");
    EXPECT_FALSE(a->GetTrigger(sleep));  // used up by the transition
}

}  // namespace
}  // namespace pomelu
