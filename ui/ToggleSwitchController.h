#pragma once
// An on/off switch whose handle slides left (off) or right (on); a click flips it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/core/Signal.h"

namespace pomelu {

class ToggleSwitchController : public Component {
public:
    POMELU_COMPONENT(ToggleSwitchController)

    // Settings.
    Ref<GameObject> backgroundImage;  // Image
    Ref<GameObject> handleRect;       // RectTransform that slides
    Ref<GameObject> handleImage;      // Image of the handle
    bool isOn = false;                // starting value
    std::string onBackgroundSprite, offBackgroundSprite, onHandleSprite, offHandleSprite;
    float animationDuration = 0.3f;
    Ease animationEase = Ease::OutQuart;
    float onPositionOffset = 20.0f;

    // Raised with the new value.
    Signal<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { SetValue(value, true); }
    // Nothing when unchanged; otherwise slides and, when asked, raises OnValueChanged.
    void SetValue(bool value, bool triggerEvent);
    // Flips the value and raises the event (also what a click does).
    void Toggle() { SetValue(!isOn, true); }
    void TestToggle() { Toggle(); }
    // Change with the slide, without the event.
    void SetToOn() { SetValue(true, false); }
    void SetToOff() { SetValue(false, false); }

    float onPosition() const { return onPosition_; }
    float offPosition() const { return offPosition_; }

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateVisualState(bool animate);

    float onPosition_ = 20.0f, offPosition_ = -20.0f;
    Tween slide_;
    ScopedConnection click_;
};

}  // namespace pomelu
