#pragma once
// Small hooks attached to animator states: set parameters, pick random idles, play sounds, fade and
// remove the animated object, or keep an effect attached while a state runs.
#include <string>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pomelu {

class GameObject;
class SpriteRenderer;
class BehaviourRegistry;

class SetBoolBehaviour : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(SetBoolBehaviour)
    std::string boolName;
    bool updateOnState = false, updateOnStateMachine = false;
    bool valueOnEnter = false, valueOnExit = false;
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override;
    void OnStateExit(Animator& a, const StateInfo&) override;
    void OnStateMachineEnter(Animator& a, const std::string&) override;
    void OnStateMachineExit(Animator& a, const std::string&) override;
};

class SetFloatBehaviour : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(SetFloatBehaviour)
    std::string floatName;
    bool updateOnStateEnter = false, updateOnStateExit = false;
    bool updateOnStateMachineEnter = false, updateOnStateMachineExit = false;
    float valueOnEnter = 0, valueOnExit = 0;
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override;
    void OnStateExit(Animator& a, const StateInfo&) override;
    void OnStateMachineEnter(Animator& a, const std::string&) override;
    void OnStateMachineExit(Animator& a, const std::string&) override;
};

class SetTriggerBehaviour : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(SetTriggerBehaviour)
    std::string triggerName;
    bool setOnStateEnter = false, setOnStateExit = false, setOnStateMachineEnter = false, setOnStateMachineExit = false;
    bool resetOnStateEnter = false, resetOnStateExit = false, resetOnStateMachineEnter = false,
         resetOnStateMachineExit = false;
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override { Apply(a, setOnStateEnter, resetOnStateEnter); }
    void OnStateExit(Animator& a, const StateInfo&) override { Apply(a, setOnStateExit, resetOnStateExit); }
    void OnStateMachineEnter(Animator& a, const std::string&) override {
        Apply(a, setOnStateMachineEnter, resetOnStateMachineEnter);
    }
    void OnStateMachineExit(Animator& a, const std::string&) override {
        Apply(a, setOnStateMachineExit, resetOnStateMachineExit);
    }

private:
    void Apply(Animator& a, bool set, bool reset);
};

// Picks the idle variant: "idleIndex" = random 1..idleAnimationCount.
class RandomIdleBehaviour : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(RandomIdleBehaviour)
    int idleAnimationCount = 3;
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override;
};

// The authored type name keeps its historical spelling, since controllers refer to it by name.
class PlayOneShotBeahvaiour : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(PlayOneShotBeahvaiour)
    std::string soundToPlay;  // clip name
    float volume = 1.0f;
    bool playOnEnter = true, playOnExit = false, playAfterDelay = false;
    float playDelay = 0.25f;
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override;
    void OnStateUpdate(Animator& a, const StateInfo&) override;
    void OnStateExit(Animator& a, const StateInfo&) override;

private:
    void Play(Animator& a);
    float timeSinceEntered_ = 0;
    bool hasDelayedSoundPlayed_ = false;
};

// Fades the animated object's sprite out over fadeTime (after fadeDelay) and then removes the object.
class FadeRemoveBehaviour : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(FadeRemoveBehaviour)
    float fadeTime = 0.5f;
    float fadeDelay = 0.0f;
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override;
    void OnStateUpdate(Animator& a, const StateInfo&) override;

private:
    float timeElapsed_ = 0;
    float fadeDelayElapsed_ = 0;  // not reset on a later entry
    Ref<SpriteRenderer> sprite_;
    Ref<GameObject> objectToRemove_;
    Color startColor_;
};

// Keeps an effect (from a template) at the animated object while the state runs.
class AnimationEffectController : public StateMachineBehaviour {
public:
    POMELU_BEHAVIOUR(AnimationEffectController)
    std::string effectPrefab;  // template resource path; empty: none
    Vec2 positionOffset{};
    void Fields(FieldVisitor& v) override;
    void OnStateEnter(Animator& a, const StateInfo&) override;
    void OnStateUpdate(Animator& a, const StateInfo&) override;
    void OnStateExit(Animator& a, const StateInfo&) override;
    GameObject* effectInstance() const { return effectInstance_.get(); }

private:
    void Place();
    Ref<GameObject> effectInstance_;
    Ref<GameObject> attachPoint_;
};

void RegisterStateBehaviours(BehaviourRegistry& registry);

}  // namespace pomelu
