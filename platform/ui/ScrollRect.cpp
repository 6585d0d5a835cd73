#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

RectTransform* ScrollRect::ContentRect() const {
    auto* obj = content.get();
    return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

float ScrollRect::ViewHeight() const { return FrameOf(*gameObject()).rect.h; }

float ScrollRect::MaxOffset() const {
    auto* rt = ContentRect();
    if (!rt) return 0;
    return std::max(0.0f, FrameOf(*rt->gameObject()).rect.h - ViewHeight());
}

// The content is pinned to the viewport's top: its anchored y is how far it has moved up.
float ScrollRect::Offset() const {
    auto* rt = ContentRect();
    return rt ? rt->anchoredPosition.y : 0;
}

void ScrollRect::SetRawOffset(float offset) {
    auto* rt = ContentRect();
    if (!rt || rt->anchoredPosition.y == offset) return;
    rt->anchoredPosition.y = offset;
    onValueChanged.Emit(normalizedPosition());
}

void ScrollRect::SetOffset(float offset) { SetRawOffset(std::clamp(offset, 0.0f, MaxOffset())); }

float ScrollRect::normalizedPosition() const {
    float max = MaxOffset();
    return max > 0 ? 1 - Clamp01(Offset() / max) : 1;
}

void ScrollRect::SetNormalizedPosition(float v) { SetOffset((1 - Clamp01(v)) * MaxOffset()); }

void ScrollRect::OnPointerDown(const PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    float scale = FrameOf(*gameObject()).scale.y;
    if (scale == 0) return;
    float move = -e.delta.y / scale;  // the content follows the finger (screen y grows downwards)
    float now = Offset(), max = MaxOffset();
    if (!elastic) {
        SetOffset(now + move);
        return;
    }
    // Past an end the content moves at half speed, and less the further it is out.
    bool outside = now + move < 0 || now + move > max;
    if (outside) {
        float over = now < 0 ? -now : (now > max ? now - max : 0);
        float view = std::max(1.0f, ViewHeight());
        move *= 0.5f / (1 + over / view);
    }
    SetRawOffset(now + move);
    velocity_ = move;
}

void ScrollRect::OnPointerUp(const PointerEventData&, bool) { dragging_ = false; }

void ScrollRect::OnScroll(float wheel) { SetOffset(Offset() - wheel * scrollSensitivity); }

void ScrollRect::LateUpdate(float) {
    if (dragging_) return;
    // At or above the top the target is the top, whatever the content's height (no frames needed).
    float now = Offset(), target = now <= 0 ? 0.0f : std::clamp(now, 0.0f, MaxOffset());
    if (now == target) return;
    if (!elastic || elasticity <= 0) {
        SetRawOffset(target);
        return;
    }
    // Springs back on the unscaled clock, settling in about `elasticity` seconds.
    float dt = engine().time().unscaledDeltaTime();
    float k = 1 - std::exp(-dt * 5 / elasticity);
    float next = now + (target - now) * k;
    if (std::abs(target - next) < 0.5f) next = target;
    SetRawOffset(next);
}

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("elastic", elastic);
    v("elasticity", elasticity);
    v("scrollSensitivity", scrollSensitivity);
    v("clip", clip);
}

}  // namespace pomelu
