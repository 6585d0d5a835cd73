#pragma once
// The instruction bar shown while a tool is in use: the instruction text the tool-use flow updates step
// by step, and a cancel button that ends the use. Slides up by 100 while fading in, and back down.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace pomelu {

class Button;
class CanvasGroup;
class RectTransform;
class Text;

class ToolUsePanelController : public Component {
public:
    POMELU_COMPONENT(ToolUsePanelController)

    // Settings.
    Ref<GameObject> instructionText;  // Text
    Ref<GameObject> cancelButton;     // Button
    float animationDuration = 0.3f;
    Ease animationEase = Ease::OutBack;

    void SetInstructionText(const std::string& text);
    std::string InstructionText() const;
    void ShowPanel(bool animated);
    void HidePanel(bool animated);
    void ShowCancelButton();
    void HideCancelButton();
    void OnCancelButtonClick();

    Vec2 showPosition() const { return showPosition_; }
    Vec2 hidePosition() const { return hidePosition_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    // Takes the layout and opacity group and hides the panel, once (the panel may be asked to show
    // before its object ever woke up).
    void EnsureInit();
    void KillAnimation();

    bool initialized_ = false;
    Ref<RectTransform> rect_;
    Ref<CanvasGroup> group_;
    Vec2 showPosition_{}, hidePosition_{};
    TweenHandle move_, fade_;
    ScopedConnection cancelListener_;
};

}  // namespace pomelu
