#pragma once
// The thought bubble over a pet: one icon at a time, chosen by priority, animated in and out and
// bobbing gently while shown.
#include <string>

#include "pets/PetNeedType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"

namespace pomelu {

class CanvasGroup;
class SpriteRenderer;

class NeedBubbleController : public Component {
public:
    POMELU_COMPONENT(NeedBubbleController)

    // Settings.
    Ref<GameObject> bubbleObject;        // the bubble (a child of the pet); without it nothing happens
    Ref<GameObject> statusIconRenderer;  // object with the icon's SpriteRenderer; may be absent
    std::string hungryIcon, tiredIcon, happyIcon, indifferentIcon, curiousIcon;  // sprite names
    float floatSpeed = 1.0f;   // radians per second of the game clock
    float floatAmount = 0.1f;  // units
    float fadeInDuration = 0.4f, fadeOutDuration = 0.4f;
    float scaleInDuration = 0.3f, scaleOutDuration = 0.4f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Asks to show a kind; ignored unless it outranks what is shown (or being hidden).
    void ShowNeed(PetNeedType needType);
    // Hides with animation, only when `needType` is the kind shown.
    void HideNeed(PetNeedType needType);
    void HideWithAnimation();
    void HideAllNeeds() { HideWithAnimation(); }
    void HideImmediately();
    PetNeedType GetCurrentNeed() const { return currentNeed_; }
    bool IsAnimating() const { return isAnimating_; }

private:
    const std::string& IconFor(PetNeedType t) const;
    void StopAnimation();

    PetNeedType currentNeed_ = PetNeedType::None;
    Vec3 startPosition_{};
    Vec3 originalScale_{1, 1, 1};
    Ref<CanvasGroup> group_;
    bool started_ = false;
    bool isAnimating_ = false;
    Sequence animation_;
};

}  // namespace pomelu
