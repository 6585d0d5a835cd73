#pragma once
// Script attached to an animator state or sub-state machine; the animator calls its hooks.
// A behaviour on a sub-state machine gets OnStateMachineEnter/Exit when the current state moves into or
// out of that machine, and also the state hooks of every state inside it.
#include <string>

namespace pomelu {

class Animator;
class FieldVisitor;

// What a hook is told about the state.
struct StateInfo {
    std::string name;          // state name
    std::string machine;       // innermost sub-state machine holding it, "" at the top
    int layer = 0;
    float normalizedTime = 0;  // 1 per pass of the clip
    float length = 1;          // seconds per pass
    float speed = 1;
    bool IsName(const std::string& n) const { return name == n; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual const char* TypeName() const { return "StateMachineBehaviour"; }
    // Settings read from the controller data.
    virtual void Fields(FieldVisitor&) {}

    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    virtual void OnStateUpdate(Animator&, const StateInfo&) {}  // each frame after the entering one
    virtual void OnStateExit(Animator&, const StateInfo&) {}
    virtual void OnStateMachineEnter(Animator&, const std::string& /*stateMachineName*/) {}
    virtual void OnStateMachineExit(Animator&, const std::string& /*stateMachineName*/) {}
};

// Declares the registered type name of a behaviour class.
#define POMELU_BEHAVIOUR(Type) \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override { return kTypeName; }

}  // namespace pomelu
