/*
 * Runs a toy mouse from registration to removal. Start makes it the current instance, or destroys
 * it when another mouse holds that place; Update then counts its lifetime and drives the walk
 * animation from the agent's velocity. A pet takes hold through OnPetStartInteraction and later
 * either ends the play, which removes the mouse, or releases it to run on. Timeout and finished
 * play both go through DestroyToyMouse, which settles the state before the fade begins.
 */
#include "furniture/ToyMouseController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/SharedInstance.h"
#include "furniture/ToolUseFlow.h"
#include "furniture/ToyPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviourTreeOwner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

ToyMouseController* ToyMouseController::CurrentInstance() { return ServiceOf<ToyMouseController>(); }

void ToyMouseController::Fields(FieldVisitor& v) {
    v("lifeTime", lifeTime);
    v("interactPos", interactPos);
    v("movingThreshold", movingThreshold);
    v("quantizeIdleDirection", quantizeIdleDirection);
}

void ToyMouseController::Awake() {
    animator_ = gameObject()->GetComponent<Animator>();
    agent_ = gameObject()->GetComponent<NavMeshAgent>();
    if (!interactPos.get())
        if (Transform* t = transform().Find("InteractPos")) interactPos = Ref<GameObject>(t->gameObject());
    if (agent_) {  // the mouse moves in the plane
        agent_->SetUpdateRotation(false);
        agent_->SetUpdateUpAxis(false);
    }
}

void ToyMouseController::Start() {
    if (ToyMouseController* other = CurrentInstance(); other && other != this) {
        engine().log().Warning("已存在玩具老鼠实例 " + other->name() + "，销毁新创建的实例 " + name());
        // The early return skips registration and StartToyMouse, so isActive_ stays false and
        // Update does nothing for the duplicate until it is gone.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Services<ToyMouseController>::Set(this);
    StartToyMouse();
}

void ToyMouseController::StartToyMouse() {
    EnsureComponentsEnabled();
    isActive_ = true;
    currentLifetime_ = 0;
}

void ToyMouseController::OnDestroy() {
    // Only the registered mouse clears the entry. A destroyed duplicate, or a mouse that gave up
    // its place before fading, must not unregister the one now current.
    if (CurrentInstance() == this) Services<ToyMouseController>::Set(nullptr);
}

bool ToyMouseController::IsInRange(Vec3 position, float detectionRadius) const {
    Vec3 p = transform().position();
    float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= detectionRadius;
}

void ToyMouseController::Update(float dt) {
    if (!isActive_) return;
    currentLifetime_ += dt;
    // Time goes on counting while a pet holds the mouse, but removal waits. With lifeTime 10, a
    // mouse held at 8 s and released uncaught at 12 s goes away on its next Update, and without
    // the no-interaction ending, because hasHadInteraction_ stays set after a release.
    if (currentLifetime_ >= lifeTime && !interactingPet_.get()) {
        DestroyToyMouse(!hasHadInteraction_);
        return;
    }
    UpdateAnimation();
}

void ToyMouseController::UpdateAnimation() {
    if (!animator_ || !agent_) return;
    Vec3 v = agent_->velocity();
    float sq = v.x * v.x + v.y * v.y + v.z * v.z;
    // Comparing squares leaves the root to the moving case: a threshold of 0.05 is met above a
    // squared speed of 0.0025.
    bool moving = sq > movingThreshold * movingThreshold;
    animator_->SetBool(isMovingParam, moving);
    if (moving) {
        float len = std::sqrt(sq);
        Vec2 d = len <= 0.00001f ? Vec2{0, 0} : Vec2{v.x / len, v.y / len};
        lastNonZeroDir_ = d;
        animator_->SetFloat(horizontalParam, d.x);
        animator_->SetFloat(verticalParam, d.y);
        return;
    }
    Vec2 d = lastNonZeroDir_;
    if (quantizeIdleDirection) {
        // Snaps the idle pose to one of four directions along the stronger axis, ties going to the
        // horizontal. A last direction of (0.6, -0.8) idles as (0, -1); lastNonZeroDir_ itself is
        // not changed.
        if (std::fabs(d.x) >= std::fabs(d.y)) d = {d.x >= 0 ? 1.0f : -1.0f, 0};
        else d = {0, d.y >= 0 ? 1.0f : -1.0f};
    }
    // Matters only without quantizing, whose result has length 1: a stored zero direction then
    // faces down.
    if (d.x * d.x + d.y * d.y < 0.0001f) d = {0, -1};
    animator_->SetFloat(horizontalParam, d.x);
    animator_->SetFloat(verticalParam, d.y);
}

bool ToyMouseController::OnPetStartInteraction(IToyPlayer* pet) {
    if (!pet) return false;
    if (IToyPlayer* holder = interactingPet_.get()) return holder == pet;
    interactingPet_ = InterfaceRef<IToyPlayer>(pet);
    hasHadInteraction_ = true;
    return true;
}

void ToyMouseController::OnPetEndInteraction(IToyPlayer* pet) {
    if (!pet || interactingPet_.get() != pet) return;
    // Cleared before DestroyToyMouse, so the pet that ended the play itself gets no
    // SetIsPlayingMouse(false) from there.
    interactingPet_ = {};
    DestroyToyMouse(false);
}

void ToyMouseController::ReleaseUncaught(IToyPlayer* pet) {
    // HideForInteraction clears isActive_, so a caught mouse cannot be released this way; its hold
    // ends through OnPetEndInteraction.
    if (!pet || interactingPet_.get() != pet || !isActive_ || goingAway_) return;
    interactingPet_ = {};
}

void ToyMouseController::DestroyToyMouse(bool noInteraction) {
    // Cleared first, so Update cannot time the mouse out a second time while it fades.
    isActive_ = false;
    goingAway_ = true;
    if (IToyPlayer* pet = interactingPet_.get()) pet->SetIsPlayingMouse(false);
    if (noInteraction)
        if (IToolUseFlow* flow = FindToolUseFlow(engine())) flow->StartNoInteractionEndingPhase(TOOL_NAME);
    // Giving up the place before the fade lets a new mouse start while this one is still visible.
    if (CurrentInstance() == this) Services<ToyMouseController>::Set(nullptr);
    if (auto* fade = gameObject()->GetComponent<IFadeOut>()) {
        fade->StartFadeOut(true);
    } else {
        engine().log().Warning("玩具老鼠没有FadeOutDestroy组件，直接销毁");
        Destroy(gameObject());
    }
}

void ToyMouseController::HideForInteraction() {
    isActive_ = false;
    if (agent_ && agent_->isOnNavMesh()) {
        agent_->SetStopped(true);
        agent_->ResetPath();
    }
    // Its own roaming stops too, so the hidden mouse stays where it was caught.
    if (auto* tree = gameObject()->GetComponent<BehaviourTreeOwner>()) tree->SetEnabled(false);
    SetComponentsEnabled(false);
}

void ToyMouseController::EnsureComponentsEnabled() { SetComponentsEnabled(true); }

void ToyMouseController::SetComponentsEnabled(bool on) {
    if (animator_) animator_->SetEnabled(on);
    for (auto* s : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) s->SetEnabled(on);
    for (auto* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(on);
}

std::string ToyMouseController::GetStatusInfo() const {
    if (IToyPlayer* pet = interactingPet_.get()) return "与 " + pet->PetDisplayName() + " 互动中";
    return fmt::format("自由漫游 (剩余:{0:.1f}秒)", std::max(0.0f, lifeTime - currentLifetime_));
}

}  // namespace pomelu
