#pragma once
// The speech panel through which a pet "talks" to the player: its picture and a line of text slide in,
// stay a few seconds and slide out, while the pet shows a matching emotion bubble. One at a time.
#include <string>

#include "core/SharedInstance.h"
#include "pets/PetNeedType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pomelu {

class CanvasGroup;
class PetController2D;
class RectTransform;

class PetMessageManager : public Component {
public:
    POMELU_COMPONENT(PetMessageManager)
    POMELU_SERVICE(FindOnly, SceneTakeOver)
    static constexpr const char* SHOW_SEQUENCE_ID = "PetMessageSequence";
    static constexpr const char* HIDE_SEQUENCE_ID = "PetMessageHideSequence";

    // Settings.
    Ref<GameObject> petMessageObject;  // the panel; none: the child "PetMessage" of the first canvas
    Ref<GameObject> petAvatarImage;    // none: the first Image among the panel's children
    Ref<GameObject> messageText;       // none: the first Text among the panel's children
    float messageDuration = 3.0f;
    float fadeInDuration = 0.4f;
    float fadeOutDuration = 0.4f;
    float slideUpDistance = 30.0f;

    // The registered manager, else the first one in the scene; none logs an error.
    static PetMessageManager* Instance();

    // The bubble kind read from the text: "厌倦"/"休息" indifferent, "开心"/"爱心货币" happy, else none.
    static PetNeedType BubbleTypeFor(const std::string& message);
    void ShowPetMessage(PetController2D* pet, const std::string& message);
    void ShowPetMessage(PetController2D* pet, const std::string& message, PetNeedType bubbleType);
    // Starts the hide animation of the message on screen.
    void HideMessage();

    bool isShowing() const { return isShowing_; }
    PetController2D* currentPet() const;
    PetNeedType currentBubbleType() const { return currentBubbleType_; }
    Vec2 originalPosition() const { return originalPosition_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine InitializeAfterStart();
    void LookUpPanel();
    bool Initialize();
    void PlayShow();
    void PlayHide();
    void HideImmediately();
    void StopAnimations();
    void HideBubbleOfCurrentPet();

    Ref<CanvasGroup> canvasGroup_;
    Ref<RectTransform> rect_;
    Vec2 originalPosition_;
    bool initialized_ = false;
    bool isShowing_ = false;
    Ref<PetController2D> currentPet_;
    PetNeedType currentBubbleType_ = PetNeedType::None;
};

}  // namespace pomelu
