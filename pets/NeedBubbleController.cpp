/*
 * Shows one need icon at a time in a bubble object, fading and scaling it in and out and bobbing
 * it in between. ShowNeed and the hide methods share one sequence, which is stopped before another
 * begins, and isAnimating_ holds the bobbing back while it runs. currentNeed_ stays set until a
 * hide has finished, so a bubble on its way out still counts when priorities are compared. Start
 * must run first, as it records the resting position and scale and obtains the opacity group.
 */
#include "pets/NeedBubbleController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace pomelu {

void NeedBubbleController::Fields(FieldVisitor& v) {
    v("bubbleObject", bubbleObject);
    v("statusIconRenderer", statusIconRenderer);
    v("hungryIcon", hungryIcon);
    v("tiredIcon", tiredIcon);
    v("happyIcon", happyIcon);
    v("indifferentIcon", indifferentIcon);
    v("curiousIcon", curiousIcon);
    v("floatSpeed", floatSpeed);
    v("floatAmount", floatAmount);
    v("fadeInDuration", fadeInDuration);
    v("fadeOutDuration", fadeOutDuration);
    v("scaleInDuration", scaleInDuration);
    v("scaleOutDuration", scaleOutDuration);
}

void NeedBubbleController::Start() {
    GameObject* bubble = bubbleObject.get();
    if (!bubble) return;
    // The resting position and scale are read before the scale is set to zero below; they are what
    // the bobbing and the show animation return to.
    startPosition_ = bubble->transform().localPosition();
    originalScale_ = bubble->transform().localScale();
    group_.Reset(bubble->GetComponent<CanvasGroup>());
    if (!group_) group_.Reset(bubble->AddComponent<CanvasGroup>());
    currentNeed_ = PetNeedType::None;
    bubble->SetActive(false);
    group_->SetAlpha(0);
    bubble->transform().SetLocalScale({0, 0, 0});
    started_ = true;
}

void NeedBubbleController::Update(float) {
    GameObject* bubble = bubbleObject.get();
    if (!bubble || !bubble->activeSelf() || isAnimating_ || currentNeed_ == PetNeedType::None) return;
    double t = engine().time().time();
    Vec3 p = startPosition_;
    // The offset follows the game clock, not the moment of showing. With speed 1 and amount 0.1
    // the bubble swings 0.1 either way, once in about 6.28 s.
    p.y = startPosition_.y + floatAmount * static_cast<float>(std::sin(t * floatSpeed));
    bubble->transform().SetLocalPosition(p);
}

// The completion steps capture a raw this, so the sequence must be stopped before the controller
// goes away.
void NeedBubbleController::OnDestroy() { StopAnimation(); }

const std::string& NeedBubbleController::IconFor(PetNeedType t) const {
    // Static because the method returns a reference, which must outlive the call. ShowNeed takes
    // an empty name as "leave the sprite as it is".
    static const std::string none;
    switch (t) {
        case PetNeedType::Hungry: return hungryIcon;
        case PetNeedType::Tired: return tiredIcon;
        case PetNeedType::Happy: return happyIcon;
        case PetNeedType::Indifferent: return indifferentIcon;
        case PetNeedType::Curious: return curiousIcon;
        case PetNeedType::None: return none;
    }
    return none;
}

// Skipping the completion matters when a show interrupts a hide: the hide's last step would
// deactivate the bubble and clear the new need.
void NeedBubbleController::StopAnimation() {
    // Stopped where it is: its completion step does not run.
    if (animation_.IsActive()) animation_.Kill(false);
    isAnimating_ = false;
}

void NeedBubbleController::ShowNeed(PetNeedType needType) {
    if (needType == PetNeedType::None) return;
    // Equal priority is refused too, so asking for the same kind every frame does not restart its
    // animation.
    if (currentNeed_ != PetNeedType::None && NeedPriority(currentNeed_) >= NeedPriority(needType)) return;
    StopAnimation();
    currentNeed_ = needType;
    if (GameObject* iconObj = statusIconRenderer.get()) {
        if (auto* icon = iconObj->GetComponent<SpriteRenderer>()) {
            const std::string& name = IconFor(needType);
            if (!name.empty()) icon->SetSprite(name);
        }
    }
    GameObject* bubble = bubbleObject.get();
    if (!bubble || !group_) return;

    // The bubble starts from nothing even when it replaces a visible icon, so the new icon pops in
    // from zero.
    bubble->SetActive(true);
    group_->SetAlpha(0);
    bubble->transform().SetLocalScale({0, 0, 0});
    isAnimating_ = true;
    Ref<CanvasGroup> group = group_;
    Transform* t = &bubble->transform();
    animation_ = NewSequence();
    animation_.Append(To([group] { auto* g = group.get(); return g ? g->alpha() : 0.0f; },
                                [group](float a) { if (auto* g = group.get()) g->SetAlpha(a); }, 1.0f, fadeInDuration));
    animation_.Join(TweenScale(*t, originalScale_, scaleInDuration).SetEase(Ease::OutBack));
    animation_.SetLink(bubble).OnComplete([this] { isAnimating_ = false; });
}

void NeedBubbleController::HideNeed(PetNeedType needType) {
    if (needType == currentNeed_) HideWithAnimation();
}

void NeedBubbleController::HideWithAnimation() {
    GameObject* bubble = bubbleObject.get();
    // A call during a running hide passes this check and starts a new hide sequence.
    if (!bubble || !group_ || currentNeed_ == PetNeedType::None) return;
    StopAnimation();
    isAnimating_ = true;
    Ref<CanvasGroup> group = group_;
    Transform* t = &bubble->transform();
    Ref<GameObject> bubbleRef(bubble);
    animation_ = NewSequence();
    animation_.Append(To([group] { auto* g = group.get(); return g ? g->alpha() : 0.0f; },
                                [group](float a) { if (auto* g = group.get()) g->SetAlpha(a); }, 0.0f, fadeOutDuration));
    animation_.Join(TweenScale(*t, Vec3{0, 0, 0}, scaleOutDuration).SetEase(Ease::InBack));
    // Only here does an animated hide release the need; until then a kind of equal or lower
    // priority is turned away and has to ask again.
    animation_.SetLink(bubble).OnComplete([this, bubbleRef] {
        if (auto* b = bubbleRef.get()) b->SetActive(false);
        currentNeed_ = PetNeedType::None;
        isAnimating_ = false;
    });
}

void NeedBubbleController::HideImmediately() {
    GameObject* bubble = bubbleObject.get();
    if (!bubble) return;
    // Stopped first so that a running sequence cannot change the alpha and scale set below.
    StopAnimation();
    bubble->SetActive(false);
    if (group_) group_->SetAlpha(0);
    bubble->transform().SetLocalScale({0, 0, 0});
    currentNeed_ = PetNeedType::None;
    isAnimating_ = false;
}

}  // namespace pomelu
