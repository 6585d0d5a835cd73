#pragma once
// A vertical scroll view: its own rectangle is the viewport (children are clipped to it), `content`
// moves up and down. Dragging moves the content with the pointer (rubber-banding past the ends), the
// wheel moves it by scrollSensitivity per step; released past an end, it springs back.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

class GameObject;
class RectTransform;

class ScrollRect : public Component, public UIPointerHandler {
public:
    POMELU_COMPONENT(ScrollRect)

    Ref<GameObject> content;        // its RectTransform moves; anchor it to the top of the viewport
    bool elastic = true;
    float elasticity = 0.1f;        // seconds to settle after release
    float scrollSensitivity = 60;   // reference units per wheel step
    bool clip = true;
    Signal<float> onValueChanged;  // the normalized position

    // How far the content can move: content height - viewport height, at least 0.
    float MaxOffset() const;
    // Current offset: 0 shows the top, MaxOffset() the bottom (outside while rubber-banding).
    float Offset() const;
    void SetOffset(float offset);   // clamped
    // 1 at the top, 0 at the bottom (like the common convention).
    float normalizedPosition() const;
    void SetNormalizedPosition(float v);
    bool dragging() const { return dragging_; }

    void LateUpdate(float dt) override;
    bool IsScrollContainer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData&, bool) override;
    void OnPointerCancel() override { dragging_ = false; }
    void OnScroll(float wheel) override;

    // content, elastic, elasticity, scrollSensitivity, clip.
    void Fields(FieldVisitor& v) override;

private:
    RectTransform* ContentRect() const;
    float ViewHeight() const;
    void SetRawOffset(float offset);
    bool dragging_ = false;
    float velocity_ = 0;
};

}  // namespace pomelu
