#pragma once
// Plays an animator controller on a game object: parameters set by game code, one current state per
// layer, transitions evaluated once per frame in LateUpdate (after game code has set parameters).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Component.h"

namespace pomelu {

class Animator : public Component {
public:
    POMELU_COMPONENT(Animator)
    Animator();
    ~Animator() override;

    // Setting: resource path of the controller ("Pet/Anim/Cat"), loaded (through the engine's cache)
    // as soon as it is set.
    void Fields(FieldVisitor& v) override;
    void SetControllerPath(std::string path);
    const std::string& controllerPath() const { return controllerPath_; }
    // Uses this controller: parameters back to their defaults, the default state of each layer current
    // (its enter hooks run at the next evaluation).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller();
    // Differs for every animator and every controller it is given: text that CurrentFrame() returned
    // stays at its address while this stays the same.
    std::uint64_t ControllerStamp() const { return controllerStamp_; }

    // Parameters. Setting an undeclared parameter (or one of another type) logs a warning once per name
    // and does nothing; reading one returns the type's default. Values read back exactly as set.
    bool HasParameter(std::string_view name, AnimatorParameterType type);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    void SetTrigger(std::string_view name);    // stays set until a taken transition uses it, or reset
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name);
    // The same through a handle, for per-frame callers: no name lookup after the first use.
    void SetBool(const AnimatorParameterId& id, bool value);
    bool GetBool(const AnimatorParameterId& id);
    void SetFloat(const AnimatorParameterId& id, float value);
    float GetFloat(const AnimatorParameterId& id);
    void SetInteger(const AnimatorParameterId& id, int value);
    int GetInteger(const AnimatorParameterId& id);
    void SetTrigger(const AnimatorParameterId& id);
    void ResetTrigger(const AnimatorParameterId& id);
    bool GetTrigger(const AnimatorParameterId& id);

    // Switches to a state now (exit hooks of the old one, enter hooks of the new one); from inside a
    // hook the switch happens right after that hook. An unknown name logs a warning.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    const std::string& CurrentStateName(int layer = 0) const;  // "" without a controller
    bool IsInState(std::string_view stateName, int layer = 0) const { return CurrentStateName(layer) == stateName; }
    float NormalizedTime(int layer = 0) const;
    StateInfo CurrentStateInfo(int layer = 0) const;
    // Sprite name of the current frame of the base layer's clip ("" when there is none).
    const std::string& CurrentFrame() const;
    int CurrentFrameIndex() const;  // -1 when there is no frame

    // The behaviour instances of a state or sub-state machine of this animator.
    std::vector<StateMachineBehaviour*> Behaviours(std::string_view stateOrMachine, int layer = 0) const;
    // The first behaviour of type T on any state or sub-state machine.
    template <class T> T* GetBehaviour() const {
        for (auto& l : layers_) {
            for (auto& list : l.stateBehaviours)
                for (auto& b : list) if (auto* t = dynamic_cast<T*>(b.get())) return t;
            for (auto& list : l.machineBehaviours)
                for (auto& b : list) if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }

    // One evaluation of dt seconds: enter hooks still owed, time, transitions, update hooks.
    void Evaluate(float dt);
    void LateUpdate(float dt) override { Evaluate(dt); }

private:
    using BehaviourList = std::vector<std::unique_ptr<StateMachineBehaviour>>;
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
        std::uint64_t bit = 0;  // its bit in the layers' change sets
    };
    struct LayerState {
        int state = -1;
        float time = 0;        // normalized
        bool entered = false;  // enter hooks have run
        std::vector<BehaviourList> stateBehaviours;    // per state
        std::vector<BehaviourList> machineBehaviours;  // per sub-state machine
        bool hasPendingPlay = false;
        int pendingPlay = -1;
        float pendingPlayTime = 0;
        // The state at the last evaluation that found no transition ready, and the parameters
        // changed since (as bits, see ParamBit).
        int quietState = -1;
        std::uint64_t changedSinceQuiet = ~std::uint64_t{0};
    };

    // The controller with its names resolved to indices, made when it is set: evaluation runs every
    // frame and would otherwise look states, clips and parameters up by name each time.
    struct ConditionPlan {
        int param;                   // parameter index, -1 when undeclared
        AnimatorParameterType type;  // that parameter's
        ConditionMode mode;
        float threshold;
    };
    struct TransitionPlan {
        int to;  // target state, -1 when it does not exist
        bool hasExitTime;
        bool canTransitionToSelf;
        float exitTime;
        std::uint64_t paramBits;  // the bits of its conditions' parameters
        std::vector<ConditionPlan> conditions;
    };
    struct LayerPlan {
        std::vector<TransitionPlan> fromAny;                // "Any" transitions, in authored order
        std::vector<std::vector<TransitionPlan>> fromState;  // per state, in authored order
        std::vector<const AnimationClip*> clips;            // per state, null without one
        std::vector<int> speedParams;                       // per state: float parameter index or -1
        std::vector<std::vector<int>> chains;               // per state: its sub-state machines, outermost first
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // A parameter's bit in a change set: its own for the first 63, one shared by the rest (a change
    // to any of those counts for all of them).
    static std::uint64_t ParamBit(int param) { return std::uint64_t{1} << (param < 63 ? param : 63); }
    // Sets a parameter's value, noting a change for every layer.
    template <class V> void Store(ParamValue& p, V& slot, V value) {
        if (!(slot == value))
            for (auto& l : layers_) l.changedSinceQuiet |= p.bit;
        slot = value;
    }
    using Plans = std::vector<LayerPlan>;  // per layer
    void EnsureController();
    void Use(std::shared_ptr<const AnimatorController> controller, bool shared);
    static std::shared_ptr<const Plans> BuildPlans(const AnimatorController& controller);
    // One set of plans for every animator of a controller from the controller cache (those never
    // change): a room of many pets reads one copy each frame instead of one per pet.
    static std::shared_ptr<const Plans> SharedPlans(const std::shared_ptr<const AnimatorController>& controller);
    int ParamIndex(std::string_view name) const;  // -1 when undeclared
    const AnimatorParameter* Param(std::string_view name, AnimatorParameterType type, ParamValue** value);
    ParamValue* Value(const AnimatorParameterId& id, AnimatorParameterType type);  // null: undeclared or mistyped
    void WarnOnce(std::string_view name);
    void WarnOnce(const AnimatorParameterId& id);
    bool ConditionHolds(const ConditionPlan& c) const;
    bool TransitionReady(const TransitionPlan& t, float prevTime, float time) const;
    float StateSpeed(int layer, int state) const;
    void SwitchState(int layer, int target, float normalizedTime);
    void EnterCurrent(int layer);
    void RunPendingPlay(int layer);
    const std::vector<int>& MachineChain(int layer, int state) const;  // outermost first

    std::string controllerPath_;
    std::string loadedPath_;
    bool pathPending_ = false;  // the path was written since it was last compared with the loaded one
    std::shared_ptr<const AnimatorController> controller_;
    // Names this animator and its current controller for parameter handles: new at construction and
    // at every SetController, never shared between animators.
    std::uint64_t controllerStamp_ = 0;
    std::vector<ParamValue> values_;  // one per controller parameter
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
    // Game code names parameters with the same constant texts every frame: the index last found for a
    // text at that address is tried first (the name is still compared).
    struct NameMemo {
        const char* data = nullptr;
        int index = -1;
    };
    mutable std::array<NameMemo, 16> nameMemo_{};
    std::shared_ptr<const Plans> plans_;
    std::set<std::string, std::less<>> warned_;
    std::vector<LayerState> layers_;
    int hookDepth_ = 0;  // > 0 while behaviour hooks run
};

}  // namespace pomelu
