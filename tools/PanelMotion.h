#pragma once
// The two motions of the selection panels and the shop:
// - a slide: the panel moves between its shown position and an offset from it while its opacity fades
//   (full opacity after 0.7 of the slide), and catches taps only while shown;
// - a pop: the panel scales between 0 and its shown scale.
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"

namespace pomelu {

class CanvasGroup;
class GameObject;
class RectTransform;

class PanelSlide {
public:
    // Takes the panel's layout and opacity group (adding the group when missing); the current position
    // becomes the shown one.
    void Prepare(GameObject& panel);

    void Kill() { current_.Kill(); }
    // Interactive at once; slides in over `duration` (the fade over 0.7 of it). When `fromHiddenIfFaded`,
    // a panel that is almost transparent first jumps to the hidden position.
    void Show(bool animated, float duration, Ease ease, Vec2 hiddenOffset, float fadeShare = 0.7f,
              bool fromHiddenIfFaded = true, std::function<void()> onDone = {});
    // Slides out; `blockAtStart` stops catching taps at once instead of when done.
    void Hide(bool animated, float duration, Ease ease, Vec2 hiddenOffset, float fadeShare = 0.7f,
              bool blockAtStart = false, std::function<void()> onDone = {});
    // Opacity 0, not interactive, at the hidden position.
    void SetHidden(Vec2 hiddenOffset);

    float Alpha() const;
    Vec2 Position() const;
    Vec2 shownPosition() const { return shownPosition_; }
    bool IsAnimating() const { return current_.IsActive(); }
    CanvasGroup* group() const { return group_.get(); }
    RectTransform* rect() const { return rect_.get(); }

private:
    void SetInteractive(bool on);
    Ref<CanvasGroup> group_;
    Ref<RectTransform> rect_;
    Ref<GameObject> panel_;
    Vec2 shownPosition_;
    Sequence current_;
};

class PanelPop {
public:
    // Sets the panel's scale to 0; it catches taps only while shown or showing.
    void Prepare(GameObject& panel);
    void Show(float duration, Vec3 showScale);
    void Hide(float duration);
    float ScaleX() const;
    bool IsAnimating() const { return current_.IsActive(); }

private:
    void SetCatchesTaps(bool on);
    Ref<GameObject> panel_;
    Ref<CanvasGroup> group_;
    TweenHandle current_;
};

}  // namespace pomelu
