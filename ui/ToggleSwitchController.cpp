/*
 * Keeps one boolean and draws it as a handle position plus two optional sprite swaps. A click or a
 * setter goes through SetValue, which stores the value, redraws with a slide and then raises the
 * event if asked. Start draws the starting value without a slide and without an event.
 */
#include "ui/ToggleSwitchController.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

void ToggleSwitchController::Fields(FieldVisitor& v) {
    v("backgroundImage", backgroundImage);
    v("handleRect", handleRect);
    v("handleImage", handleImage);
    v("isOn", isOn);
    v("onBackgroundSprite", onBackgroundSprite);
    v("offBackgroundSprite", offBackgroundSprite);
    v("onHandleSprite", onHandleSprite);
    v("offHandleSprite", offHandleSprite);
    v("animationDuration", animationDuration);
    // The visitor is given the ease as an int. Casting it back afterwards is what makes a value
    // written by the visitor take effect.
    int ease = static_cast<int>(animationEase);
    v("animationEase", ease);
    animationEase = static_cast<Ease>(ease);
    v("onPositionOffset", onPositionOffset);
}

void ToggleSwitchController::Start() {
    if (auto* button = gameObject()->GetComponent<Button>()) {
        click_ = button->onClick.Connect([this] { Toggle(); });
    }
    UpdateVisualState(false);
}

void ToggleSwitchController::OnDestroy() {
    slide_.Kill();
    click_.Disconnect();
}

void ToggleSwitchController::SetValue(bool value, bool triggerEvent) {
    if (value == isOn) return;
    // Stored before the redraw and the event, so listeners that call IsOn already get the new
    // value. They hear of it while the slide is still beginning.
    isOn = value;
    UpdateVisualState(true);
    if (triggerEvent) OnValueChanged.Emit(isOn);
}

void ToggleSwitchController::UpdateVisualState(bool animate) {
    GameObject* bg = backgroundImage.get();
    GameObject* handleObj = handleRect.get();
    auto* handle = handleObj ? handleObj->GetComponent<RectTransform>() : nullptr;
    if (!bg || !handle) return;
    onPosition_ = onPositionOffset;
    offPosition_ = -onPositionOffset;
    const float target = isOn ? onPosition_ : offPosition_;
    // A slide still running would go on writing x, so it ends before either branch sets a new
    // target.
    slide_.Kill();
    if (animate) {
        // The tween callbacks outlive this call, so they hold a Ref and check it on each use
        // instead of keeping the bare pointer.
        Ref<RectTransform> h(handle);
        slide_ = To([h] { return h.get() ? h.get()->anchoredPosition.x : 0.0f; },
                    [h](float x) { if (auto* r = h.get()) r->anchoredPosition.x = x; }, target, animationDuration);
        slide_.SetEase(animationEase).SetLink(handleObj);
    } else {
        handle->anchoredPosition.x = target;
    }
    const std::string& bgSprite = isOn ? onBackgroundSprite : offBackgroundSprite;
    if (auto* img = bg->GetComponent<Image>(); img && !bgSprite.empty()) img->SetSprite(bgSprite);
    const std::string& handleSprite = isOn ? onHandleSprite : offHandleSprite;
    if (GameObject* hi = handleImage.get(); hi && !handleSprite.empty())
        if (auto* img = hi->GetComponent<Image>()) img->SetSprite(handleSprite);
}

}  // namespace pomelu
