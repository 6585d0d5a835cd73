/*
 * Small behaviours attached to animator states: they set parameters, play sounds, fade out and
 * remove the object, or keep an effect beside it. The animator calls them on entering, updating
 * and leaving a state, and the configured fields decide which of these calls act. Those that keep
 * timers or object references start them on entry and use them in the updates.
 * RegisterStateBehaviours makes the types available to controllers.
 */
#include "pets/StateBehaviours.h"

#include "platform/anim/Animator.h"
#include "platform/anim/BehaviourRegistry.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

void SetBoolBehaviour::Fields(FieldVisitor& v) {
    v("boolName", boolName);
    v("updateOnState", updateOnState);
    v("updateOnStateMachine", updateOnStateMachine);
    v("valueOnEnter", valueOnEnter);
    v("valueOnExit", valueOnExit);
}
// One flag governs both entry and exit, so a state that sets the value on entry also writes the
// exit value; SetFloatBehaviour has a separate flag for each event.
void SetBoolBehaviour::OnStateEnter(Animator& a, const StateInfo&) { if (updateOnState) a.SetBool(boolName, valueOnEnter); }
void SetBoolBehaviour::OnStateExit(Animator& a, const StateInfo&) { if (updateOnState) a.SetBool(boolName, valueOnExit); }
void SetBoolBehaviour::OnStateMachineEnter(Animator& a, const std::string&) {
    if (updateOnStateMachine) a.SetBool(boolName, valueOnEnter);
}
void SetBoolBehaviour::OnStateMachineExit(Animator& a, const std::string&) {
    if (updateOnStateMachine) a.SetBool(boolName, valueOnExit);
}

void SetFloatBehaviour::Fields(FieldVisitor& v) {
    v("floatName", floatName);
    v("updateOnStateEnter", updateOnStateEnter);
    v("updateOnStateExit", updateOnStateExit);
    v("updateOnStateMachineEnter", updateOnStateMachineEnter);
    v("updateOnStateMachineExit", updateOnStateMachineExit);
    v("valueOnEnter", valueOnEnter);
    v("valueOnExit", valueOnExit);
}
void SetFloatBehaviour::OnStateEnter(Animator& a, const StateInfo&) { if (updateOnStateEnter) a.SetFloat(floatName, valueOnEnter); }
void SetFloatBehaviour::OnStateExit(Animator& a, const StateInfo&) { if (updateOnStateExit) a.SetFloat(floatName, valueOnExit); }
void SetFloatBehaviour::OnStateMachineEnter(Animator& a, const std::string&) {
    if (updateOnStateMachineEnter) a.SetFloat(floatName, valueOnEnter);
}
void SetFloatBehaviour::OnStateMachineExit(Animator& a, const std::string&) {
    if (updateOnStateMachineExit) a.SetFloat(floatName, valueOnExit);
}

void SetTriggerBehaviour::Fields(FieldVisitor& v) {
    v("triggerName", triggerName);
    v("setOnStateEnter", setOnStateEnter);
    v("setOnStateExit", setOnStateExit);
    v("setOnStateMachineEnter", setOnStateMachineEnter);
    v("setOnStateMachineExit", setOnStateMachineExit);
    v("resetOnStateEnter", resetOnStateEnter);
    v("resetOnStateExit", resetOnStateExit);
    v("resetOnStateMachineEnter", resetOnStateMachineEnter);
    v("resetOnStateMachineExit", resetOnStateMachineExit);
}
// Reset runs last, so if both are requested for the same event the trigger ends up cleared.
void SetTriggerBehaviour::Apply(Animator& a, bool set, bool reset) {
    if (set) a.SetTrigger(triggerName);
    if (reset) a.ResetTrigger(triggerName);
}

void RandomIdleBehaviour::Fields(FieldVisitor& v) { v("idleAnimationCount", idleAnimationCount); }
void RandomIdleBehaviour::OnStateEnter(Animator& a, const StateInfo&) {
    // A count below 1 is raised to 1, so the range passed on is never empty: 0 gives Range(1, 2).
    int count = idleAnimationCount < 1 ? 1 : idleAnimationCount;
    a.SetInteger("idleIndex", a.engine().random().Range(1, count + 1));
}

void PlayOneShotBeahvaiour::Fields(FieldVisitor& v) {
    v("soundToPlay", soundToPlay);
    v("volume", volume);
    v("playOnEnter", playOnEnter);
    v("playOnExit", playOnExit);
    v("playAfterDelay", playAfterDelay);
    v("playDelay", playDelay);
}
void PlayOneShotBeahvaiour::Play(Animator& a) {
    if (soundToPlay.empty()) return;
    a.engine().Service<AudioService>().PlayClipAtPoint(soundToPlay, a.transform().position(), volume);
}
// Restarting the timer and the flag lets the delayed sound play once per stay in the state. It is
// independent of the entry sound, so both can be heard.
void PlayOneShotBeahvaiour::OnStateEnter(Animator& a, const StateInfo&) {
    if (playOnEnter) Play(a);
    timeSinceEntered_ = 0;
    hasDelayedSoundPlayed_ = false;
}
void PlayOneShotBeahvaiour::OnStateUpdate(Animator& a, const StateInfo&) {
    if (!playAfterDelay || hasDelayedSoundPlayed_) return;
    timeSinceEntered_ += a.engine().time().deltaTime();
    // The delay must be exceeded, not just reached: with a delay of 0.5 and steps of 0.25 the
    // sound comes on the third update, at 0.75.
    if (timeSinceEntered_ > playDelay) {
        Play(a);
        hasDelayedSoundPlayed_ = true;
    }
}
void PlayOneShotBeahvaiour::OnStateExit(Animator& a, const StateInfo&) { if (playOnExit) Play(a); }

void FadeRemoveBehaviour::Fields(FieldVisitor& v) {
    v("fadeTime", fadeTime);
    v("fadeDelay", fadeDelay);
}
// The starting color is taken here because every later alpha is computed from it, not from the
// already faded color.
void FadeRemoveBehaviour::OnStateEnter(Animator& a, const StateInfo&) {
    timeElapsed_ = 0;
    sprite_.Reset(a.gameObject()->GetComponent<SpriteRenderer>());
    objectToRemove_.Reset(a.gameObject());
    if (auto* s = sprite_.get()) startColor_ = s->color();
}
void FadeRemoveBehaviour::OnStateUpdate(Animator& a, const StateInfo&) {
    float dt = a.engine().time().deltaTime();
    if (fadeDelayElapsed_ < fadeDelay) {
        fadeDelayElapsed_ += dt;
        return;
    }
    timeElapsed_ += dt;
    auto* s = sprite_.get();
    if (!s) return;
    // The factor falls from 1 to 0 over the fade time: 0.25 of 0.5 seconds gives 0.5, so a
    // starting alpha of 0.8 becomes 0.4. A fade time of 0 avoids the division and hides the sprite
    // at once; a late frame that overshoots is held at 0 below.
    float k = fadeTime > 0 ? 1.0f - timeElapsed_ / fadeTime : 0.0f;
    s->SetColor(startColor_.WithAlpha(startColor_.a * (k < 0 ? 0 : k)));
    if (timeElapsed_ > fadeTime)
        if (auto* obj = objectToRemove_.get()) Destroy(obj);
}

void AnimationEffectController::Fields(FieldVisitor& v) {
    v("effectPrefab", effectPrefab);
    v("positionOffset", positionOffset);
}
// The offset is given in the object's own directions and turned into world space, so the effect
// stays on the same side when the object rotates. Nothing happens if either object is gone.
void AnimationEffectController::Place() {
    GameObject* fx = effectInstance_.get();
    GameObject* at = attachPoint_.get();
    if (!fx || !at) return;
    Vec3 offset = at->transform().TransformDirection(Vec3(positionOffset));
    fx->transform().SetPosition(at->transform().position() + offset);
    fx->transform().SetRotation(at->transform().rotation());
}
void AnimationEffectController::OnStateEnter(Animator& a, const StateInfo&) {
    if (effectPrefab.empty()) return;
    attachPoint_.Reset(a.gameObject());
    // An effect left from an earlier entry is removed first, so one behaviour keeps at most one.
    if (auto* old = effectInstance_.get()) Destroy(old);
    effectInstance_.Reset(Instantiate(a.engine(), effectPrefab));
    Place();
}
// Repeated on each update because the effect is not a child of the object and would otherwise stay
// behind when it moves.
void AnimationEffectController::OnStateUpdate(Animator&, const StateInfo&) { Place(); }
void AnimationEffectController::OnStateExit(Animator&, const StateInfo&) {
    if (auto* fx = effectInstance_.get()) Destroy(fx);
    effectInstance_.Reset();
}

// A behaviour added to this file must be listed here too, or controllers cannot create it by name.
void RegisterStateBehaviours(BehaviourRegistry& r) {
    r.Register<SetBoolBehaviour>();
    r.Register<SetFloatBehaviour>();
    r.Register<SetTriggerBehaviour>();
    r.Register<RandomIdleBehaviour>();
    r.Register<PlayOneShotBeahvaiour>();
    r.Register<FadeRemoveBehaviour>();
    r.Register<AnimationEffectController>();
}

}  // namespace pomelu
