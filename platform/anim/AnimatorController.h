#pragma once
// An animator controller: parameters, clips and layers of states with transitions. Authored as JSON
// under the resources folder, or built in code:
//   auto c = std::make_shared<AnimatorController>();
//   c->AddBool("isMoving").AddClip({"walk", {"cat_walk_0", "cat_walk_1"}, 8, true});
//   auto& base = c->Layer();
//   base.AddState("Idle"); base.AddState("Walk", "walk");
//   base.AddTransition("Idle", "Walk").When("isMoving", ConditionMode::If);
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace pomelu {

class Log;

// Makes one behaviour instance; every animator using the controller gets its own instances.
using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorStateDef {
    std::string name;
    std::string clip;            // clip name, "" for none
    float speed = 1;
    std::string speedParameter;  // optional float parameter multiplying speed
    int machine = -1;            // index of the sub-state machine holding it, -1 at the top
    std::vector<BehaviourFactory> behaviours;

    template <class T, class F> AnimatorStateDef& AddBehaviour(F configure) {
        behaviours.push_back([configure] { auto b = std::make_unique<T>(); configure(*b); return b; });
        return *this;
    }
    template <class T> AnimatorStateDef& AddBehaviour() { return AddBehaviour<T>([](T&) {}); }
};

struct SubStateMachineDef {
    std::string name;
    int parent = -1;  // enclosing sub-state machine, -1 at the top
    std::vector<BehaviourFactory> behaviours;

    template <class T, class F> SubStateMachineDef& AddBehaviour(F configure) {
        behaviours.push_back([configure] { auto b = std::make_unique<T>(); configure(*b); return b; });
        return *this;
    }
    template <class T> SubStateMachineDef& AddBehaviour() { return AddBehaviour<T>([](T&) {}); }
};

inline constexpr const char* kAnyState = "Any";

struct AnimatorTransitionDef {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;              // normalized; below 1 it can fire once per pass
    bool canTransitionToSelf = true; // "Any" transitions only

    AnimatorTransitionDef& When(std::string param, ConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(param), mode, threshold});
        return *this;
    }
    AnimatorTransitionDef& ExitTime(float t) { hasExitTime = true; exitTime = t; return *this; }
    AnimatorTransitionDef& NoSelf() { canTransitionToSelf = false; return *this; }
};

// Deques, so the references the Add functions return stay valid while more is added.
struct AnimatorLayerDef {
    std::string name = "Base Layer";
    std::deque<AnimatorStateDef> states;
    std::deque<SubStateMachineDef> subMachines;
    std::string defaultState;  // "" = the first state
    std::deque<AnimatorTransitionDef> transitions;  // "Any" ones are checked first, then in order

    // Adds a state (inside sub-state machine `machine` when >= 0).
    AnimatorStateDef& AddState(std::string name, std::string clip = "", int machine = -1);
    // Adds a sub-state machine and returns its index.
    int AddSubMachine(std::string name, int parent = -1);
    AnimatorTransitionDef& AddTransition(std::string from, std::string to);
    int FindState(std::string_view name) const;       // -1 when absent
    int FindSubMachine(std::string_view name) const;  // -1 when absent
    int DefaultStateIndex() const;                    // -1 when the layer has no state
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::deque<AnimatorLayerDef> layers;

    AnimatorController& AddParameter(AnimatorParameter p);
    AnimatorController& AddBool(std::string name, bool def = false);
    AnimatorController& AddFloat(std::string name, float def = 0);
    AnimatorController& AddInt(std::string name, int def = 0);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddClip(AnimationClip clip);
    // Layer i, created (with the ones before it) when missing.
    AnimatorLayerDef& Layer(int i = 0);

    const AnimatorParameter* FindParameter(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;

    // Reads authored data. Problems are logged as warnings and the faulty entry skipped;
    // behaviours are created through the engine's BehaviourRegistry. Throws nothing.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json, const std::string& name,
                                                        Log& log);
    // resourcesDir + "/" + path + ".json"; none (with an error logged) when missing or not JSON.
    static std::shared_ptr<AnimatorController> Load(const std::string& resourcePath);
};

// Engine service: controllers loaded once per resource path.
class AnimatorControllerCache {
public:
    // The controller at that path, loading it on first use; none when it cannot be loaded.
    std::shared_ptr<const AnimatorController> Get(const std::string& resourcePath);
    void Clear() { cache_.clear(); }

private:
    std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> cache_;
};

}  // namespace pomelu
