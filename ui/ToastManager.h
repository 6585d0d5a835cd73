#pragma once
// Shows one short message at a time over the screen: fades in, stays, fades out. A new toast replaces
// the one on screen at once; nothing is queued.
#include <optional>
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/data/Json.h"
#include "platform/tween/Tween.h"

namespace pomelu {

class CanvasGroup;
class RectTransform;
class Text;

class ToastManager : public Component {
public:
    POMELU_COMPONENT(ToastManager)
    POMELU_SERVICE(FindOnly, SceneTakeOver)
    static constexpr const char* DEFAULT_TEMPLATE = "UI/ToastMessage";

    // Settings.
    std::string toastMessagePrefab;  // template path; "" loads DEFAULT_TEMPLATE
    Ref<GameObject> targetCanvas;    // UI root for toasts; none: the scene's first canvas
    float toastDuration = 2.0f;
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.3f;
    float minWidth = 200.0f;
    float maxWidth = 800.0f;
    float paddingHorizontal = 50.0f;
    float fixedHeight = 175.0f;

    // The registered manager, else the first one in the scene (registered then); none logs an error.
    static ToastManager* Instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Shows the message for toastDuration (or `customDuration`) seconds of real time after the fade-in.
    void ShowToast(const std::string& message);
    void ShowToast(const std::string& message, float customDuration);
    // Shows the message until it is hidden or replaced.
    void ShowPersistentToast(const std::string& message);
    void HidePersistentToast();
    // Cancels the running fade and pending hide, then fades out.
    void HideToast();

    bool isShowing() const { return isShowing_; }
    GameObject* currentToastObject() const { return currentToastObject_.get(); }
    Text* toastText() const { return toastText_.get(); }

private:
    void Show(const std::string& message, std::optional<float> duration);
    void RemoveCurrentNow();
    void FadeOut();
    void Clear();

    std::optional<Json> template_;
    Ref<GameObject> currentToastObject_;
    Ref<Text> toastText_;
    Ref<RectTransform> toastRectTransform_;
    Ref<CanvasGroup> canvasGroup_;
    bool isShowing_ = false;
    Tween fadeTween_;
    Tween hideDelayTweener_;
};

}  // namespace pomelu
