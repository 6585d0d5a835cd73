// The authored animator controllers: they load cleanly, name only existing sprites, declare the pet
// parameters the game code drives, and pick the state a player expects to see.
#include <map>

#include <gtest/gtest.h>

#include "pets/SpriteFrameSync.h"
#include "pets/StateBehaviours.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BehaviourRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/art/ArtFiles.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// The parameter and state tests loop over this list, so another pet controller gets those checks
// only once it is named here. The loading test goes through the folder instead and finds new files
// by itself.
const char* kPets[] = {"Pet_CatBrown", "Pet_CatWhite", "Pet_Dog"};

TEST(ControllerArt, EveryControllerLoadsWithoutWarningsAndNamesExistingSprites) {
    TestWorld w;
    RegisterStateBehaviours(w.engine().Service<BehaviourRegistry>());
    auto names = JsonNames("Anim");
    // The loop further down visits only the files it finds and could not notice one that is gone,
    // so the names that must exist are looked up first.
    for (const char* required : {"Pet_CatBrown", "Pet_CatWhite", "Pet_Dog", "Food", "Plant", "Speaker", "TV",
                                 "CatTeaser"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    for (auto& name : names) {
        SCOPED_TRACE(name);
        auto c = AnimatorController::Load("Anim/" + name);
        ASSERT_TRUE(c);
        // The log belongs to the one TestWorld outside the loop and is not cleared between names,
        // so after one bad controller the following names can fail here too. Look at the first
        // name reported.
        EXPECT_FALSE(w.log().Contains("[AnimatorController]")) << "authoring problem reported while loading";
        // Asserted, not just expected, because the next line indexes layer 0. Only that layer's
        // states are checked.
        ASSERT_FALSE(c->layers.empty());
        for (auto& state : c->layers[0].states) {
            EXPECT_FALSE(state.clip.empty()) << state.name << " shows nothing";
            EXPECT_TRUE(c->FindClip(state.clip)) << state.name;
        }
        // A clip's frames are sprite names without folder or extension: "bowl_empty" must exist as
        // Art/bowl_empty.json under the resources root.
        for (auto& clip : c->clips) {
            EXPECT_FALSE(clip.frames.empty()) << clip.name;
            for (auto& frame : clip.frames)
                EXPECT_TRUE(std::filesystem::exists(ResourcesRoot() / "Art" / (frame + ".json")))
                    << clip.name << " names missing sprite " << frame;
        }
    }
}

TEST(ControllerArt, PetControllersDeclareExactlyTheDrivenParameters) {
    using T = AnimatorParameterType;
    // Compared as a whole map, so a missing parameter, an extra one and one of the wrong type each
    // fail. A new parameter has to be added here and to all three pet files together.
    const std::map<std::string, T> expected = {
        {"isMoving", T::Bool}, {"isSleeping", T::Bool}, {"isEating", T::Bool}, {"isPatting", T::Bool},
        {"isAttracted", T::Bool}, {"isCatTeasering", T::Bool}, {"isPlayingMouse", T::Bool},
        {"horizontal", T::Float}, {"vertical", T::Float}, {"speed", T::Float},
        {"sleepTrigger", T::Trigger}, {"getUpTrigger", T::Trigger}, {"startEatTrigger", T::Trigger},
        {"finishEatTrigger", T::Trigger}, {"startPatTrigger", T::Trigger}, {"endPatTrigger", T::Trigger},
        {"startCatTeaserTrigger", T::Trigger}, {"endCatTeaserTrigger", T::Trigger},
        {"startPlayMouseTrigger", T::Trigger}, {"endPlayMouseTrigger", T::Trigger}, {"idleIndex", T::Int},
    };
    TestWorld w;
    for (const char* pet : kPets) {
        SCOPED_TRACE(pet);
        auto c = AnimatorController::Load(std::string("Anim/") + pet);
        ASSERT_TRUE(c);
        std::map<std::string, T> declared;
        // The map keeps one entry per name, with the last type winning, so a duplicate vanishes
        // here. That is why the raw count is compared as well: 22 declarations with one name
        // repeated still give 21 equal entries.
        for (auto& p : c->parameters) declared[p.name] = p.type;
        EXPECT_EQ(declared, expected);
        EXPECT_EQ(c->parameters.size(), expected.size()) << "a parameter is declared twice";
        // The idle state rolls its variant through the random-idle behaviour.
        auto json = ReadJson(ResourcesRoot() / "Anim" / (std::string(pet) + ".json"));
        // Looked up in the raw JSON. An Idle state without behaviours leaves this false, because
        // looping over a missing (null) value runs zero times. The count of 3 goes with the
        // variants Idle1 to Idle3.
        bool rolls = false;
        for (auto& s : json["states"])
            if (s["name"] == "Idle")
                for (auto& b : s["behaviours"])
                    rolls |= b["type"] == "RandomIdleBehaviour" && b["idleAnimationCount"] == 3;
        EXPECT_TRUE(rolls);
    }
}

// A pet animator on a fresh object, with the game's state behaviours available.
struct PetRig {
    TestWorld w;
    // Not owned: the component belongs to the object created in w, so the pointer must not outlive
    // the rig.
    Animator* a = nullptr;
    explicit PetRig(const std::string& controller) {
        // Registered before the controller path is set, so the behaviour types named in the file
        // are already known whenever the animator resolves them.
        RegisterStateBehaviours(w.engine().Service<BehaviourRegistry>());
        a = w.Create("Pet")->AddComponent<Animator>();
        a->SetControllerPath("Anim/" + controller);
    }
    // Several evaluations, so a state that would flip back and forth shows it.
    std::string Settle(int frames = 4) {
        // Drives the animator directly, without stepping the world. The default 4 frames cover
        // about 0.07 s of animation; Settle(60 * 3) covers 3 s.
        for (int i = 0; i < frames; ++i) a->Evaluate(1.0f / 60);
        return a->CurrentStateName();
    }
};

// One set of animator parameters and the state it must lead to; bools that are not listed keep the
// controller's default.
struct Case {
    const char* what;
    std::map<std::string, bool> bools;
    float h, v, speed;
    const char* state;
};

TEST(ControllerArt, PetStateFollowsActivityFirstThenMovement) {
    // The larger of |h| and |v| picks the direction: (0.6, 0.8) goes up, (0.8, 0.6) goes right.
    // Speed 0.5 walks and 1 runs. Rows with two bools fix the priority between them, such as
    // isSleeping over isMoving.
    const Case cases[] = {
        {"walk right", {{"isMoving", true}}, 1, 0, 0.5f, "Walk_Right"},
        {"walk left", {{"isMoving", true}}, -0.9f, 0.43f, 0.5f, "Walk_Left"},
        {"walk up, vertical dominant", {{"isMoving", true}}, 0.6f, 0.8f, 0.5f, "Walk_Up"},
        {"walk down", {{"isMoving", true}}, 0, -1, 0.5f, "Walk_Down"},
        {"run right", {{"isMoving", true}}, 0.8f, 0.6f, 1, "Run_Right"},
        {"run down", {{"isMoving", true}}, -0.6f, -0.8f, 1, "Run_Down"},
        {"run up", {{"isMoving", true}}, 0, 1, 1, "Run_Up"},
        {"run left", {{"isMoving", true}}, -1, 0, 1, "Run_Left"},
        {"sleep beats walking", {{"isMoving", true}, {"isSleeping", true}}, 1, 0, 0.5f, "Sleep"},
        {"eating", {{"isEating", true}, {"isAttracted", true}}, 0, 0, 0, "Eat"},
        {"patted", {{"isPatting", true}}, 0, 0, 0, "Patted"},
        {"teaser play beats attraction", {{"isAttracted", true}, {"isCatTeasering", true}}, 0, 0, 0, "CatTeaser"},
        {"mouse play", {{"isPlayingMouse", true}, {"isMoving", true}}, 1, 0, 1, "PlayMouse"},
        {"attracted while walking", {{"isAttracted", true}, {"isMoving", true}}, 1, 0, 0.5f, "Attracted"},
    };
    for (const char* pet : kPets) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(pet) + ": " + c.what);
            // A new rig for each case, so neither parameters nor the current state carry over from
            // the row before.
            PetRig rig(pet);
            for (auto& [name, value] : c.bools) rig.a->SetBool(name, value);
            rig.a->SetFloat("horizontal", c.h);
            rig.a->SetFloat("vertical", c.v);
            rig.a->SetFloat("speed", c.speed);
            EXPECT_EQ(rig.Settle(), c.state);
            // The first call checks that the state is reached, this one that further evaluations
            // with unchanged parameters do not leave it.
            EXPECT_EQ(rig.Settle(), c.state) << "state does not hold";
        }
    }
}

// Idle is a state passed through: it rolls idleIndex, the index selects a variant, and the variant
// leads back to Idle for the next roll.
TEST(ControllerArt, IdleRollsOneOfThreeVariantsAndReturnsToIdleAfterIt) {
    PetRig rig("Pet_CatBrown");
    // Four evaluations are enough to get through Idle, so a variant is already showing here. Which
    // one is random, hence the three accepted names.
    std::string first = rig.Settle();
    EXPECT_TRUE(first == "Idle1" || first == "Idle2" || first == "Idle3") << first;
    EXPECT_GE(rig.a->GetInteger("idleIndex"), 1);
    EXPECT_LE(rig.a->GetInteger("idleIndex"), 3);
    // a variant plays a couple of passes, then the idle rolls again
    bool backToIdle = false;
    // Looks after every single evaluation for at most 480 of them (8 s). Settle would run four at
    // a time and could pass through the short Idle into the next variant unseen.
    for (int i = 0; i < 60 * 8 && !backToIdle; ++i) {
        rig.a->Evaluate(1.0f / 60);
        backToIdle = rig.a->CurrentStateName() == "Idle";
    }
    EXPECT_TRUE(backToIdle);
    // movement leaves any idle variant
    rig.a->SetBool("isMoving", true);
    // Horizontal was never set, so vertical -1 dominates and gives the downward walk.
    rig.a->SetFloat("speed", 0.5f);
    rig.a->SetFloat("vertical", -1);
    EXPECT_EQ(rig.Settle(), "Walk_Down");
    rig.a->SetBool("isMoving", false);
    // rfind(..., 0) == 0 is a prefix test: it accepts Idle itself and whichever variant was
    // rolled.
    EXPECT_EQ(rig.Settle().rfind("Idle", 0), 0u);
}

// A trigger stays set until a transition uses it. One left over from an activity could pull the
// pet back into it long after the flag was cleared, so each trigger is checked after its use.
TEST(ControllerArt, ActivityTriggersAreUsedUpSoTheyDoNotReplayLater) {
    // The parameter names that drive one activity, and the state it shows.
    struct Flow { const char* flag; const char* start; const char* end; const char* state; };
    const Flow flows[] = {
        {"isSleeping", "sleepTrigger", "getUpTrigger", "Sleep"},
        {"isEating", "startEatTrigger", "finishEatTrigger", "Eat"},
        {"isPatting", "startPatTrigger", "endPatTrigger", "Patted"},
        {"isCatTeasering", "startCatTeaserTrigger", "endCatTeaserTrigger", "CatTeaser"},
        {"isPlayingMouse", "startPlayMouseTrigger", "endPlayMouseTrigger", "PlayMouse"},
    };
    for (auto& f : flows) {
        SCOPED_TRACE(f.state);
        // One rig goes through all the stages below in order, so anything an earlier stage leaves
        // behind can upset a later one.
        PetRig rig("Pet_Dog");
        rig.Settle();
        // the flag comes first (the tool flow or a task), the start trigger a few frames later
        rig.a->SetBool(f.flag, true);
        // The flag alone is enough to enter the state, before any trigger arrives.
        EXPECT_EQ(rig.Settle(), f.state);
        // Fired while the state is already active: it has to be consumed there without leaving or
        // changing the state.
        rig.a->SetTrigger(f.start);
        EXPECT_EQ(rig.Settle(), f.state);
        EXPECT_FALSE(rig.a->GetTrigger(f.start));
        // the end: flag cleared and end trigger fired in the same frame
        rig.a->SetBool(f.flag, false);
        rig.a->SetTrigger(f.end);
        EXPECT_EQ(rig.Settle().rfind("Idle", 0), 0u);
        EXPECT_FALSE(rig.a->GetTrigger(f.end));
        // Half a second more (30 evaluations) gives a leftover trigger time to show itself.
        EXPECT_EQ(rig.Settle(30).rfind("Idle", 0), 0u) << "went back into the activity";
        // trigger and flag together (the controller's own start operations)
        rig.a->SetTrigger(f.start);
        // Both are set before the next evaluation, so the animator sees them together; the trigger
        // must be used up on this way in, too.
        rig.a->SetBool(f.flag, true);
        EXPECT_EQ(rig.Settle(), f.state);
        EXPECT_FALSE(rig.a->GetTrigger(f.start));
    }
}

// PetRig only needs a controller name, so it serves for furniture and toys as well. Each block has
// its own rig and walks it through several changes, which tests the way back as well as the way
// in.
TEST(ControllerArt, FurnitureAndToyControllersFollowTheirParameters) {
    {
        PetRig rig("Food");
        EXPECT_EQ(rig.Settle(), "Full");
        rig.a->SetBool("isEmpty", true);
        EXPECT_EQ(rig.Settle(), "Empty");
        // Checks the sprite as well as the state name, so a right state with the wrong picture
        // fails.
        EXPECT_EQ(rig.a->CurrentFrame(), "bowl_empty");
        rig.a->SetBool("isEmpty", false);
        EXPECT_EQ(rig.Settle(), "Full");
    }
    {
        PetRig rig("Plant");
        EXPECT_EQ(rig.Settle(), "Healthy");
        // Healthy from 60 up, Wilting from 10 to 59, Withered below 10; both sides of each limit
        // are tried. All levels run on one rig, so the jump from 0 to 100 also shows that a
        // withered plant recovers directly.
        const std::pair<int, const char*> levels[] = {{59, "Wilting"}, {60, "Healthy"}, {10, "Wilting"},
                                                      {9, "Withered"}, {0, "Withered"}, {100, "Healthy"}};
        for (auto [level, state] : levels) {
            rig.a->SetInteger("healthLevel", level);
            EXPECT_EQ(rig.Settle(), state) << level;
        }
    }
    {
        PetRig rig("TV");
        EXPECT_EQ(rig.Settle(), "Off");
        rig.a->SetBool("isOn", true);
        EXPECT_EQ(rig.Settle(), "On");
        // Only the prefix is compared, so the check does not depend on which frame of the clip is
        // up.
        EXPECT_EQ(rig.a->CurrentFrame().rfind("tv_on_", 0), 0u);
    }
    {
        PetRig rig("Speaker");
        rig.a->SetBool("isPlaying", true);
        EXPECT_EQ(rig.Settle(), "Playing");
        rig.a->SetBool("isPlaying", false);
        EXPECT_EQ(rig.Settle(), "Idle");
    }
    {
        PetRig rig("CatTeaser");
        EXPECT_EQ(rig.Settle(), "Idle");
        // Unlike the pet activities, the wave has no flag and no end trigger: one trigger starts
        // it.
        rig.a->SetTrigger("startWaveTrigger");
        EXPECT_EQ(rig.Settle(), "Wave");
        EXPECT_FALSE(rig.a->GetTrigger("startWaveTrigger"));
        EXPECT_EQ(rig.Settle(60 * 3), "Idle") << "the wave ends by itself";
    }
    {
        PetRig rig("ToyMouse");
        rig.a->SetBool("isMoving", true);
        rig.a->SetFloat("horizontal", 1);
        EXPECT_EQ(rig.Settle(), "Run_Right");
        // Horizontal is still 1, so the toy must stop facing the way it ran.
        rig.a->SetBool("isMoving", false);
        EXPECT_EQ(rig.Settle(), "Idle_Right");
        rig.a->SetFloat("horizontal", -1);
        EXPECT_EQ(rig.Settle(), "Idle_Left");
        rig.a->SetFloat("horizontal", 0);  // straight up: keeps facing left
        rig.a->SetBool("isMoving", true);
        EXPECT_EQ(rig.Settle(), "Run_Left");
    }
}

// Every sprite of the pet's clips is read when the pet first shows, not when each frame first comes up
// in play (a file read and parse in the middle of an animation).
TEST(SpriteFrameSync, ReadsAllTheControllersSpritesAtFirstShowing) {
    TestWorld w;
    RegisterStateBehaviours(w.engine().Service<BehaviourRegistry>());
    auto* pet = w.Create("Dog");
    pet->AddComponent<SpriteRenderer>();
    auto* animator = pet->AddComponent<Animator>();
    animator->SetControllerPath("Anim/Pet_Dog");
    pet->AddComponent<SpriteFrameSync>();
    auto& sprites = w.engine().Service<SpriteLibrary>();
    // Setting the path and adding the components must not have read this sprite yet; otherwise the
    // checks after the step would prove nothing about when the reading happens.
    EXPECT_FALSE(sprites.IsLoaded("dog_sleep_0"));
    w.Step();
    const AnimatorController* c = animator->controller();
    ASSERT_TRUE(c);
    // Goes over the clips of all states, not just the one showing, since frames of states not yet
    // entered must be loaded too.
    for (const AnimationClip& clip : c->clips)
        for (const std::string& name : clip.frames) EXPECT_TRUE(sprites.IsLoaded(name)) << clip.name << ": " << name;
    EXPECT_FALSE(w.log().Contains("[SpriteLibrary]"));
}

// Animators of one controller file share its resolved plans, and still keep their own state: one dog
// falls asleep, the other stays; after the controller cache lets go of the file, loading it again works.
TEST(ControllerArt, AnimatorsOfOneFileKeepTheirOwnState) {
    TestWorld w;
    RegisterStateBehaviours(w.engine().Service<BehaviourRegistry>());
    // Returns a pointer into the world's object; the world keeps ownership.
    auto dog = [&](const char* name) {
        auto* a = w.Create(name)->AddComponent<Animator>();
        a->SetControllerPath("Anim/Pet_Dog");
        return a;
    };
    Animator* first = dog("First");
    Animator* second = dog("Second");
    w.Step();
    first->SetBool("isSleeping", true);
    w.Step();
    EXPECT_EQ(first->CurrentStateName(), "Sleep");
    // Compared with "not Sleep" because the second dog's idle variant is random.
    EXPECT_NE(second->CurrentStateName(), "Sleep");
    // The cache is cleared while both dogs still use the controller; only then do the empty paths
    // make them let go of it. The third dog therefore starts with the file gone from the cache.
    w.engine().Service<AnimatorControllerCache>().Clear();
    first->SetControllerPath("");
    second->SetControllerPath("");
    w.Step();
    Animator* third = dog("Third");
    third->SetBool("isSleeping", true);
    w.Step();
    EXPECT_EQ(third->CurrentStateName(), "Sleep");
}

// Each check follows a single world step after the change, so a picture that lagged one frame
// behind the animator would fail.
TEST(SpriteFrameSync, ShowsTheAnimatorFrameInTheSameFrame) {
    TestWorld w;
    RegisterStateBehaviours(w.engine().Service<BehaviourRegistry>());
    auto* pet = w.Create("Dog");
    auto* renderer = pet->AddComponent<SpriteRenderer>();
    auto* animator = pet->AddComponent<Animator>();
    animator->SetControllerPath("Anim/Pet_Dog");
    pet->AddComponent<SpriteFrameSync>();
    w.Step();
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite()->name, animator->CurrentFrame());
    animator->SetBool("isSleeping", true);
    w.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Sleep");
    ASSERT_TRUE(renderer->sprite());
    // The first frame of the sleep clip, already shown in the step that entered the state.
    EXPECT_EQ(renderer->sprite()->name, "dog_sleep_0");
    // a renderer without an animator frame keeps its picture
    animator->SetControllerPath("");
    w.Step();
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite()->name, "dog_sleep_0");
    // the same controller again, then another one: the picture follows each
    for (const char* path : {"Anim/Pet_Dog", "Anim/Pet_CatBrown"}) {
        animator->SetControllerPath(path);
        w.Step(0.25f, 8);
        ASSERT_TRUE(renderer->sprite());
        // Compared with the animator's own current frame, since the idle variant and so the sprite
        // name are random.
        EXPECT_EQ(renderer->sprite()->name, animator->CurrentFrame()) << path;
    }
}

}  // namespace
}  // namespace pomelu::test
