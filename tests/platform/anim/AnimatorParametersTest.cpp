#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/Animator.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace pomelu {
namespace {

using test::MakeAnimator;
using test::TestWorld;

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
        w.Step();
        EXPECT_EQ(a->GetFloat("horizontal"), f);
    }
    const int ints[] = {0, -1, 7, 16777217, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int i : ints) {
        a->SetInteger("idleIndex", i);
        w.Step();
        EXPECT_EQ(a->GetInteger("idleIndex"), i);
    }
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
    EXPECT_EQ(w.log().Count("\"isEating\""), 1);
    EXPECT_EQ(w.log().Count("\"getUpTrigger\""), 1);
    EXPECT_EQ(w.log().Count("\"speed\""), 1);
    EXPECT_EQ(w.log().Count("\"sleepTrigger\""), 1);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "[Animator] Pet"));
    EXPECT_FALSE(a->GetBool("isEating"));
    EXPECT_FALSE(a->GetTrigger("getUpTrigger"));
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
    a->SetController(PetParams());
    EXPECT_TRUE(a->GetBool("isMoving"));
    EXPECT_FALSE(a->GetTrigger("sleepTrigger"));
}

}  // namespace
}  // namespace pomelu
