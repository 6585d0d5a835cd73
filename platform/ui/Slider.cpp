/*
 * Keeps a number within a range and shows it through the fill's horizontal anchors. Pointer
 * presses and drags become a fraction of the bar's screen width, then pass through SetValue, which
 * cleans the number, updates the fill and emits only if the stored value changed.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"

namespace pomelu {

float Slider::Clean(float v) const {
    if (std::isnan(v)) v = min_;
    // The limits are sorted because std::clamp needs low <= high, and SetRange accepts them in
    // either order.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Emit(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (auto* fill = fillRect.get())
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            rt->anchorMin.x = 0;
            rt->anchorMax.x = normalizedValue();
            rt->anchoredPosition.x = 0;
            rt->sizeDelta.x = 0;
        }
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!interactable || !CanvasGroup::EffectiveInteractable(*gameObject())) return;
    Rect r = FrameOf(*gameObject()).ScreenRect(engine().Service<UIService>().screenSize().y);
    if (r.w <= 0) return;
    // Only x counts. On a bar 200 wide starting at 100, pointer x 150 gives 0.25, or 10 in a range
    // of 0 to 40.
    float t = Clamp01((screen.x - r.x) / r.w);
    SetValue(min_ + t * (max_ - min_));
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::Fields(FieldVisitor& v) {
    v("minValue", min_);
    v("maxValue", max_);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
    // Must follow the limits and wholeNumbers, which Clean reads. No signal fires here.
    value_ = Clean(value_);
    v("interactable", interactable);
    v("fillRect", fillRect);
}

}  // namespace pomelu
