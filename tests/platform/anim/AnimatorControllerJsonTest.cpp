/*
 * Checks how a controller described in JSON becomes a running Animator. The fixture writes JSON
 * files into a temporary resources folder, registers a behaviour type with the engine and hands
 * out animators that load by path; stepping the engine then shows whether states, transitions and
 * behaviour settings came through. Registration has to come before loading, since the JSON refers
 * to behaviours by type name. Unreadable files leave an animator without a controller, while
 * faulty entries inside a readable one are reported as warnings and the rest is kept.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "platform/anim/Animator.h"
#include "platform/anim/BehaviourRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {
namespace {

using nlohmann::ordered_json;

// The initial values differ from those in kCat (times 1 against 3, delay 0.25 against 1.5), so a
// test can tell a loaded setting from an untouched one.
struct SetBoolOnEnter : StateMachineBehaviour {
    POMELU_BEHAVIOUR(SetBoolOnEnter)
    std::string boolName;
    bool valueOnEnter = false;
    int times = 1;
    float delay = 0.25f;
    // The names given here are the keys of the behaviour's JSON entry, so renaming one means
    // changing the JSON in the tests too.
    void Fields(FieldVisitor& v) override {
        v("boolName", boolName);
        v("valueOnEnter", valueOnEnter);
        v("times", times);
        v("delay", delay);
    }
    void OnStateEnter(Animator& a, const StateInfo&) override { a.SetBool(boolName, valueOnEnter); }
};

// An engine whose resources folder is a fresh temporary one.
class ControllerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        // The process id separates test processes running side by side and the counter separates
        // tests within one process, so their files do not mix.
        dir_ = std::filesystem::temp_directory_path() /
               ("pomelu-anim-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        EngineOptions o;
        o.resourcesDir = dir_.string();
        engine_ = std::make_unique<Engine>(o);
        log_ = std::make_shared<CaptureSink>();
        engine_->log().AddSink(log_);
        engine_->Service<BehaviourRegistry>().Register<SetBoolOnEnter>();
    }
    void TearDown() override {
        // The engine goes first, so it is no longer there to use the folder when that is removed.
        // Animator pointers obtained from Make are dead after this.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The path comes without its extension and may contain subfolders. The temporary stream closes
    // at the end of its statement, so the text is written out before a test loads it.
    void Write(const std::string& path, const std::string& text) {
        auto file = dir_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Loading happens inside SetControllerPath, so the default state and parameters can be read
    // before the first Step.
    Animator* Make(const std::string& path, const std::string& name = "Cat") {
        auto* a = engine_->scenes().ActiveScene().CreateObject(name)->AddComponent<Animator>();
        a->SetControllerPath(path);
        return a;
    }
    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) engine_->Step(dt);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CaptureSink> log_;
};

// Walk is listed before Idle so that starting in Idle proves defaultState is honoured. The
// transitions sit on the layer and name LieDown and Sleeping directly, although both states live
// in the Sleep sub-machine.
const char* kCat = R"({
  "parameters": [
    {"name": "isSleeping", "type": "Bool", "default": false},
    {"name": "isEating", "type": "Bool"},
    {"name": "speed", "type": "Float", "default": 0.5},
    {"name": "idleIndex", "type": "Int", "default": 1},
    {"name": "sleepTrigger", "type": "Trigger"},
    {"name": "getUpTrigger", "type": "Trigger"}
  ],
  "clips": [
    {"name": "idle", "frames": ["cat_idle_0", "cat_idle_1"], "frameRate": 2, "loop": true},
    {"name": "lieDown", "frames": ["cat_lie_0", "cat_lie_1"], "frameRate": 4, "loop": false},
    {"name": "sleep", "frames": ["cat_sleep_0"], "frameRate": 1}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Walk", "clip": "idle"},
      {"name": "Idle", "clip": "idle", "speed": 1}
    ],
    "subStateMachines": [{
      "name": "Sleep",
      "behaviours": [{"type": "SetBoolOnEnter", "boolName": "isSleeping", "valueOnEnter": true, "times": 3, "delay": 1.5}],
      "states": [
        {"name": "LieDown", "clip": "lieDown"},
        {"name": "Sleeping", "clip": "sleep"}
      ]
    }],
    "transitions": [
      {"from": "Any", "to": "LieDown", "conditions": [{"param": "sleepTrigger", "mode": "If"}], "canTransitionToSelf": false},
      {"from": "LieDown", "to": "Sleeping", "hasExitTime": true, "exitTime": 1},
      {"from": "Sleeping", "to": "Idle", "conditions": [{"param": "getUpTrigger", "mode": "If"}]},
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "speed", "mode": "Greater", "threshold": 1}]}
    ]
  }]
})";

TEST_F(ControllerFiles, AuthoredControllerDrivesTheAnimator) {
    Write("Pet/Anim/Cat", kCat);
    auto* a = Make("Pet/Anim/Cat");
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->GetFloat("speed"), 0.5f);
    EXPECT_EQ(a->GetInteger("idleIndex"), 1);
    Step();
    EXPECT_EQ(a->CurrentFrame(), "cat_idle_0");
    // The first step entered Idle at time 0 and these two add 0.25 s each. At 2 frames per second,
    // 0.5 s gives frame index 1.
    Step(2);  // 0.5 s of a 1 s clip
    EXPECT_EQ(a->CurrentFrame(), "cat_idle_1");

    a->SetTrigger("sleepTrigger");
    Step();
    EXPECT_EQ(a->CurrentStateName(), "LieDown");
    EXPECT_EQ(a->CurrentStateInfo().machine, "Sleep");
    EXPECT_TRUE(a->GetBool("isSleeping"));  // set by the machine's behaviour, with its settings
    auto* b = a->GetBehaviour<SetBoolOnEnter>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->times, 3);
    EXPECT_EQ(b->delay, 1.5f);
    Step(2);  // lieDown lasts 0.5 s: exit time 1 reached
    EXPECT_EQ(a->CurrentStateName(), "Sleeping");
    a->SetTrigger("sleepTrigger");  // Any -> LieDown from another state of the machine
    Step();
    EXPECT_EQ(a->CurrentStateName(), "LieDown");
    a->SetTrigger("sleepTrigger");
    Step();
    EXPECT_EQ(a->CurrentStateName(), "LieDown");  // not to itself
    EXPECT_TRUE(a->GetTrigger("sleepTrigger"));
    // Left set, this trigger would fire again once Sleeping is reached and pull the cat back to
    // LieDown. The blocked step already played 0.25 s of the 0.5 s clip, so the first of the next
    // two steps completes it and enters Sleeping.
    a->ResetTrigger("sleepTrigger");
    Step(2);
    a->SetTrigger("getUpTrigger");
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetFloat("speed", 1.5f);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_EQ(log_->Count("[AnimatorController]"), 0);
}

TEST_F(ControllerFiles, ControllersAreLoadedOncePerPath) {
    Write("Pet/Anim/Cat", kCat);
    auto* a = Make("Pet/Anim/Cat", "Cat1");
    auto* b = Make("Pet/Anim/Cat", "Cat2");
    ASSERT_NE(a->controller(), nullptr);
    // The pointers are compared: both animators share one controller object, yet each builds its
    // own behaviour instances from it, so what a behaviour stores for one cat does not reach the
    // other.
    EXPECT_EQ(a->controller(), b->controller());
    EXPECT_NE(a->GetBehaviour<SetBoolOnEnter>(), b->GetBehaviour<SetBoolOnEnter>());
}

TEST_F(ControllerFiles, PathSetThroughTheSettingsTableIsPickedUp) {
    Write("Anim/Bowl", R"({"parameters": [{"name": "isEmpty", "type": "bool", "default": true}],
                          "states": [{"name": "Full"}, {"name": "Empty"}], "defaultState": "Empty"})");
    // Assigns only the field named controller and leaves the others as they are. SetControllerPath
    // is not called here, so the animator has to act on the new path by itself.
    struct PathWriter : FieldVisitor {
        void Field(const char* n, std::string& v) override { if (std::string(n) == "controller") v = "Anim/Bowl"; }
        void Field(const char*, int&) override {}
        void Field(const char*, float&) override {}
        void Field(const char*, bool&) override {}
        void Field(const char*, Vec2&) override {}
        void Field(const char*, Vec3&) override {}
        void Field(const char*, Color&) override {}
        void Field(const char*, Ref<GameObject>&) override {}
        void Field(const char*, std::vector<std::string>&) override {}
        void Field(const char*, std::vector<float>&) override {}
    } writer;
    auto* a = engine_->scenes().ActiveScene().CreateObject("Bowl")->AddComponent<Animator>();
    a->Fields(writer);
    EXPECT_EQ(a->controllerPath(), "Anim/Bowl");
    // An undeclared bool would read false and the first state is Full, so true and Empty show that
    // the file was loaded.
    EXPECT_TRUE(a->GetBool("isEmpty"));
    EXPECT_EQ(a->CurrentStateName(), "Empty");  // a single machine may be written without "layers"
}

TEST_F(ControllerFiles, MissingOrBrokenFileLogsAnErrorAndLeavesNoController) {
    Write("Anim/Broken", "{ not json");
    struct Case { const char* path; const char* message; };
    // Both cases write to the same log, so each expected message includes its path and cannot be
    // satisfied by the other case's error.
    for (Case c : {Case{"Anim/Missing", "无法读取动画控制器: Anim/Missing"},
                   Case{"Anim/Broken", "不是有效的 JSON: Anim/Broken"}}) {
        SCOPED_TRACE(c.path);
        auto* a = Make(c.path);
        EXPECT_EQ(a->controller(), nullptr);
        EXPECT_TRUE(log_->Contains(LogLevel::Error, c.message));
        a->SetBool("isMoving", true);
        EXPECT_FALSE(a->GetBool("isMoving"));
        Step();
    }
}

TEST(ControllerJson, FaultyEntriesAreSkippedWithWarnings) {
    Engine engine;
    auto log = std::make_shared<CaptureSink>();
    engine.log().AddSink(log);
    engine.Service<BehaviourRegistry>().Register<SetBoolOnEnter>();
    auto json = ordered_json::parse(R"({
      "parameters": [{"name": "ok", "type": "Bool"}, {"name": "bad", "type": "Vector"}, {"type": "Int"}],
      "layers": [{
        "defaultState": "Nowhere",
        "states": [
          {"name": "A", "clip": "noSuchClip",
           "behaviours": [{"type": "Unregistered"}, {"type": "SetBoolOnEnter", "boolName": 5, "times": 2}]},
          {"name": "A"},
          {"name": "B"}
        ],
        "transitions": [
          {"from": "A", "to": "Ghost", "conditions": [{"param": "ok", "mode": "If"}]},
          {"from": "Ghost", "to": "B", "conditions": [{"param": "ok", "mode": "If"}]},
          {"from": "A", "to": "B", "conditions": [{"param": "ok", "mode": "Sometimes"}]},
          {"from": "A", "to": "B", "conditions": [{"param": "undeclared", "mode": "If"}]},
          {"from": "B", "to": "A", "conditions": [{"param": "ok", "mode": "IfNot"}]}
        ]
      }]
    })");
    auto c = AnimatorController::FromJson(json, "Test", engine.log());
    ASSERT_NE(c, nullptr);
    // Only ok survives: bad has an unknown type and the third entry has no name.
    EXPECT_EQ(c->parameters.size(), 1u);
    auto& layer = c->layers.at(0);
    // The second A is dropped as a duplicate, while the first stays although its clip is unknown.
    // With no state called Nowhere, the default falls back to index 0.
    EXPECT_EQ(layer.states.size(), 2u);
    EXPECT_EQ(layer.DefaultStateIndex(), 0);
    EXPECT_EQ(layer.states[0].behaviours.size(), 1u);
    // Of the five transitions, two are lost for naming Ghost and one for its unknown mode.
    EXPECT_EQ(layer.transitions.size(), 2u);  // the undeclared one is kept (it never fires) and B -> A
    for (const char* fragment : {"Vector", "noSuchClip", "Unregistered", "状态名重复", "Ghost", "Sometimes",
                                 "undeclared", "默认状态不存在: Nowhere"})
        EXPECT_TRUE(log->Contains(LogLevel::Warning, fragment)) << fragment;

    // A setting of the wrong kind keeps its default; the others still apply.
    auto b = c->layers[0].states[0].behaviours[0]();
    auto* s = dynamic_cast<SetBoolOnEnter*>(b.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->boolName, "");
    EXPECT_EQ(s->times, 2);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "boolName"));

    // The root has to be an object; valid JSON of another kind gives null, not an empty
    // controller.
    EXPECT_EQ(AnimatorController::FromJson(ordered_json::array(), "Arr", engine.log()), nullptr);
}

}  // namespace
}  // namespace pomelu
