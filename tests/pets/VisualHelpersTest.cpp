/*
 * Checks the outline, the fade and the animator state behaviours by stepping a simulated clock and
 * reading the resulting materials, colours, parameters and sounds. SpriteObject supplies a visible
 * object, and WithController puts an Animator on it. The behaviour tests first add states with
 * their behaviours to a controller, then switch states with Play and step the world before reading
 * the result. Each test owns its world, so logs, services and queued random draws do not carry
 * over.
 */
#include <gtest/gtest.h>

#include "pets/FadeOutDestroy.h"
#include "pets/StateBehaviours.h"
#include "platform/anim/BehaviourRegistry.h"
#include "platform/audio/AudioService.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
#include "tests/pets/PetFixture.h"

using namespace pomelu;
using namespace pomelu::test;

namespace {

// Seconds per frame: running for 0.5 s takes about 10 frames.
constexpr float DT = 0.05f;

// Also registers the pet components, so tests that start from this object need not do it. The
// sprite is registered once per world, which lets one test make several objects.
GameObject* SpriteObject(TestWorld& w, const std::string& name = "Bowl") {
    RegisterPetComponents(w.engine());
    auto& sprites = w.engine().Service<SpriteLibrary>();
    if (!sprites.Has("solid")) sprites.Register("solid", SolidSprite(4, 4));
    auto* obj = w.Create(name);
    obj->AddComponent<SpriteRenderer>()->SetSprite("solid");
    return obj;
}

TEST(PixelOutline, SelectingTwiceRestoresTheOriginalMaterialEachTime) {
    TestWorld w;
    auto* obj = SpriteObject(w);
    auto* sr = obj->GetComponent<SpriteRenderer>();
    // Taken before the outline manager exists, so the later comparison is with the material the
    // sprite really started with.
    auto original = sr->material();
    auto* outline = obj->AddComponent<PixelOutlineManager>();
    // The second round matters: if the outline material were remembered as the original, it would
    // stay on after the second switch-off.
    for (int i = 0; i < 2; ++i) {
        outline->SetOutlineActive(true);
        EXPECT_EQ(sr->material(), outline->outlineMaterial());
        EXPECT_EQ(outline->outlineMaterial()->GetFloat("_IsSelected"), 1.0f);
        EXPECT_EQ(outline->outlineMaterial()->shader()->name(), "Custom/PixelPerfectOutline");
        outline->SetOutlineActive(false);
        EXPECT_EQ(sr->material(), original);
    }
}

TEST(PixelOutline, PropertiesFollowTheSettings) {
    TestWorld w;
    auto* obj = SpriteObject(w);
    auto* outline = obj->AddComponent<PixelOutlineManager>();
    // The material exists before the first selection. The same instance is checked again below,
    // which shows that new settings are written into it and not into a replacement.
    auto m = outline->outlineMaterial();
    EXPECT_EQ(m->GetColor("_OutlineColor"), Color::Red());
    EXPECT_EQ(m->GetFloat("_OutlineSize"), 1.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_AlphaCutoff"), 0.1f);
    EXPECT_EQ(m->GetFloat("_IsSelected"), 0.0f);
    outline->SetOutlineColor(Color(0, 1, 0, 1));  // while off: used next time
    outline->SetOutlineSize(2);
    outline->SetOutlineActive(true);
    EXPECT_EQ(m->GetColor("_OutlineColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(m->GetFloat("_OutlineSize"), 2.0f);
}

TEST(PixelOutline, MissingShaderLogsAndOnlyStoresTheFlag) {
    TestWorld w;
    // Removed before the component is added, because the error is expected as soon as the outline
    // manager starts up.
    w.engine().Service<ShaderLibrary>().Remove("Custom/PixelPerfectOutline");
    auto* obj = SpriteObject(w);
    auto* sr = obj->GetComponent<SpriteRenderer>();
    auto original = sr->material();
    auto* outline = obj->AddComponent<PixelOutlineManager>();
    EXPECT_TRUE(w.log().Contains(LogLevel::Error, "未找到像素描边Shader，请确保'Custom/PixelPerfectOutline'存在于项目中"));
    outline->SetOutlineActive(true);
    EXPECT_TRUE(outline->isSelected());
    EXPECT_EQ(sr->material(), original);
}

TEST(PixelOutline, OutlineOnAwake) {
    TestWorld w;
    auto* obj = SpriteObject(w);
    // Adding a component to an active object wakes it at once, too early for the flag. While the
    // object is inactive, outlineOnAwake can be set before activation wakes the manager.
    obj->SetActive(false);
    auto* outline = obj->AddComponent<PixelOutlineManager>();
    outline->outlineOnAwake = true;
    obj->SetActive(true);
    EXPECT_EQ(obj->GetComponent<SpriteRenderer>()->material(), outline->outlineMaterial());
}

TEST(FadeOut, SpritesFadeTogetherAndTheObjectGoes) {
    TestWorld w;
    auto* obj = SpriteObject(w, "Teaser");
    auto* child = w.Create("Shadow", &obj->transform());
    auto* childSprite = child->AddComponent<SpriteRenderer>();
    childSprite->SetColor(Color(0.2f, 0.3f, 0.4f, 0.8f));
    auto* fade = obj->AddComponent<FadeOutDestroy>();
    int events = 0, completions = 0;
    fade->OnFadeOutComplete.Connect([&] { ++events; });
    fade->StartFadeOut(true, [&] { ++completions; });
    // Adding 100 makes a wrongly run second action easy to tell apart: the count would become 100
    // or 101 instead of 1.
    fade->StartFadeOut(true, [&] { completions += 100; });  // ignored, with its action
    w.RunFor(0.5, DT);
    // Strictly between 0 and 1 after half a second, so the fade is gradual and not yet finished.
    float mid = obj->GetComponent<SpriteRenderer>()->color().a;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    // Taken while the object is alive; it turns false once the object is destroyed. By then 0.5 +
    // 0.6 = 1.1 s have passed, and obj must no longer be used.
    Ref<GameObject> ref(obj);
    w.RunFor(0.6, DT);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ref);
}

TEST(FadeOut, AnOpacityGroupFadesAloneAndStopRestores) {
    TestWorld w;
    auto* obj = SpriteObject(w, "Panel");
    auto* group = obj->AddComponent<CanvasGroup>();
    auto* fade = obj->AddComponent<FadeOutDestroy>();
    fade->StartFadeOut(false);
    w.RunFor(0.5, DT);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_EQ(obj->GetComponent<SpriteRenderer>()->color().a, 1.0f);  // only the group
    int completions = 0;
    // Connected before the stop, so a completion raised by StopFadeOut itself would be counted as
    // well as one in the following 1.5 s.
    fade->OnFadeOutComplete.Connect([&] { ++completions; });
    fade->StopFadeOut();
    // No frame has run since the stop, so the opacity is restored inside the call.
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(fade->isFading());
    w.RunFor(1.5, DT);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(group->alpha(), 1.0f);
}

// The object has neither sprite nor opacity group. The action runs inside StartFadeOut, before any
// frame, and the warning carries the object's name.
TEST(FadeOut, NothingToFadeWarnsAndCompletesAtOnce) {
    TestWorld w;
    RegisterPetComponents(w.engine());
    auto* obj = w.Create("Empty");
    auto* fade = obj->AddComponent<FadeOutDestroy>();
    bool done = false;
    fade->StartFadeOut(false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Empty"));
}

// --- state behaviours ------------------------------------------------------------

struct AnimatedObject {
    GameObject* obj;
    Animator* animator;
};

// The controller is shared, not copied, so a test may keep its own pointer to it. The tests here
// add their states before calling this.
AnimatedObject WithController(TestWorld& w, std::shared_ptr<AnimatorController> c) {
    auto* obj = SpriteObject(w, "Animated");
    auto* a = obj->AddComponent<Animator>();
    a->SetController(std::move(c));
    return {obj, a};
}

TEST(StateBehaviours, RandomIdleOnlyPicksOneToCount) {
    // The expected values fit 1 + floor(draw * 3), limited to 3: 0.34 gives 1 + 1 = 2 and 0.7
    // gives 1 + 2 = 3. A draw of exactly 1.0 would give 4 without the limit.
    const std::pair<float, int> cases[] = {{0.0f, 1}, {0.34f, 2}, {0.5f, 2}, {0.7f, 3}, {0.9999f, 3}, {1.0f, 3}};
    for (auto [draw, expected] : cases) {
        TestWorld w;
        auto c = PetAnimatorController();
        c->Layer(0).AddState("Idle2").AddBehaviour<RandomIdleBehaviour>();
        auto a = WithController(w, c);
        // Queued before Play, because the behaviour draws its number when the state is entered.
        w.random().Push(draw);
        a.animator->Play("Idle2");
        w.Step(DT);
        EXPECT_EQ(a.animator->GetInteger("idleIndex"), expected) << draw;
    }
}

TEST(StateBehaviours, SetBoolAndTriggerOnEnterAndExit) {
    TestWorld w;
    auto c = PetAnimatorController();
    c->Layer(0).AddState("Sleep").AddBehaviour<SetBoolBehaviour>([](SetBoolBehaviour& b) {
        b.boolName = "isSleeping";
        b.updateOnState = true;
        b.valueOnEnter = true;
        b.valueOnExit = false;
    });
    c->Layer(0).AddState("Eat").AddBehaviour<SetTriggerBehaviour>([](SetTriggerBehaviour& b) {
        b.triggerName = "finishEatTrigger";
        b.setOnStateExit = true;
    });
    auto a = WithController(w, c);
    a.animator->Play("Sleep");
    w.Step(DT);
    EXPECT_TRUE(a.animator->GetBool("isSleeping"));
    // One switch tests two things: leaving Sleep writes valueOnExit, and entering Eat leaves the
    // trigger unset, since only its exit flag is on.
    a.animator->Play("Eat");
    w.Step(DT);
    EXPECT_FALSE(a.animator->GetBool("isSleeping"));
    EXPECT_FALSE(a.animator->GetTrigger("finishEatTrigger"));
    a.animator->Play("Idle");
    w.Step(DT);
    // The controller has no transitions that could consume the trigger, so it can still be read
    // after the frame.
    EXPECT_TRUE(a.animator->GetTrigger("finishEatTrigger"));
}

TEST(StateBehaviours, FadeRemoveTakesTheObjectAfterItsTime) {
    TestWorld w;
    auto c = PetAnimatorController();
    c->Layer(0).AddState("Vanish").AddBehaviour<FadeRemoveBehaviour>([](FadeRemoveBehaviour& b) { b.fadeTime = 0.5f; });
    auto a = WithController(w, c);
    Ref<GameObject> ref(a.obj);
    auto* sr = a.obj->GetComponent<SpriteRenderer>();
    a.animator->Play("Vanish");  // entered at once
    float lastAlpha = 1;
    int frames = 0;
    // The alpha is read before each step because the sprite goes with the object, and sr is valid
    // only while ref holds. Four steps of 0.125 s bring the alpha to 0; the fifth pass reads that
    // 0, and its step removes the object. The limit of 40 ends the loop if the object never goes.
    while (ref && frames < 40) {
        lastAlpha = sr->color().a;
        w.Step(0.125f);  // exact in binary: 4 steps are exactly 0.5 s
        ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(frames, 5);  // the first update after 0.5 s of fading
    EXPECT_EQ(lastAlpha, 0.0f);  // the alpha reached 0 just before
}

TEST(StateBehaviours, OneShotSoundOnEnterAndAfterDelay) {
    TestWorld w;
    auto c = PetAnimatorController();
    c->Layer(0).AddState("Meow").AddBehaviour<PlayOneShotBeahvaiour>([](PlayOneShotBeahvaiour& b) {
        b.soundToPlay = "meow";
        b.playAfterDelay = true;
        b.playDelay = 0.25f;
    });
    auto a = WithController(w, c);
    auto& audio = w.engine().Service<AudioService>();
    a.animator->Play("Meow");
    w.Step(0.1f);
    // After 0.1 s the delay of 0.25 s is not over, so this one sound is the one played on entry.
    EXPECT_EQ(audio.oneShots().size(), 1u);
    // Brings the total to 0.6 s, more than twice the delay, so a sound that repeated would show up
    // as a third entry.
    w.Step(0.1f, 5);
    EXPECT_EQ(audio.oneShots().size(), 2u);  // once more after the delay, and only once
    EXPECT_EQ(audio.oneShots().back().clip, "meow");
}

TEST(StateBehaviours, AllAreRegisteredByName) {
    TestWorld w;
    RegisterPetComponents(w.engine());
    auto& reg = w.engine().Service<BehaviourRegistry>();
    // The lookup uses the exact string, so the spelling here, including PlayOneShotBeahvaiour,
    // must match the registered key.
    for (const char* n : {"SetBoolBehaviour", "SetFloatBehaviour", "SetTriggerBehaviour", "RandomIdleBehaviour",
                          "PlayOneShotBeahvaiour", "FadeRemoveBehaviour", "AnimationEffectController"})
        EXPECT_TRUE(reg.Has(n)) << n;
}

}  // namespace
