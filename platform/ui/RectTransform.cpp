/*
 * Finds where UI elements sit on screen by composing frames from the top down. FrameOf climbs the
 * parents until it meets a canvas or an object without a parent, and Layout then turns each parent
 * frame into the child's on the way back. Frames are not cached here, so each query repeats the
 * walk; FrameOfChild skips it when the parent's frame is at hand.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIService.h"

namespace pomelu {

// The larger y-up value becomes the top edge. With height 600, origin.y 100, scale.y 2 and a rect
// from -10 to 10, y runs from 80 to 120, so the result starts at 480 and is 40 high.
Rect UIFrame::ScreenRect(float screenHeight) const {
    float x0 = origin.x + scale.x * rect.x, x1 = origin.x + scale.x * (rect.x + rect.w);
    float y0 = origin.y + scale.y * rect.y, y1 = origin.y + scale.y * (rect.y + rect.h);
    // A negative scale mirrors the element and reverses its edges.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, screenHeight - y1, x1 - x0, y1 - y0};
}

Vec2 UIFrame::ScreenToLocal(Vec2 screen, float screenHeight) const {
    Vec2 up{screen.x, screenHeight - screen.y};
    return {scale.x != 0 ? (up.x - origin.x) / scale.x : 0, scale.y != 0 ? (up.y - origin.y) / scale.y : 0};
}

UIFrame RectTransform::Layout(const UIFrame& parent) const {
    const Rect& p = parent.rect;
    Vec2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vec2 anchorRef{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pivotPos = anchorRef + anchoredPosition;  // in the parent's local space
    Vec3 s = transform().localScale();
    UIFrame f;
    f.origin = {parent.origin.x + parent.scale.x * pivotPos.x, parent.origin.y + parent.scale.y * pivotPos.y};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Local zero is the pivot, which is why scale acts about it. Size 100 with pivot 0.5 runs from
    // -50 to 50.
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

UIFrame FrameOf(const GameObject& obj) {
    // Tested before the parent, so a nested canvas starts afresh from its own root frame.
    if (auto* c = obj.GetComponent<Canvas>()) return c->RootFrame();
    const Transform* parent = obj.transform().parent();
    if (!parent) {
        UIFrame f;  // outside any canvas: the reference screen
        Vec2 s = obj.engine().Service<UIService>().screenSize();
        f.rect = {0, 0, s.x, s.y};
        return f;
    }
    UIFrame pf = FrameOf(*parent->gameObject());
    if (auto* rt = obj.GetComponent<RectTransform>()) return rt->Layout(pf);
    return pf;
}

UIFrame FrameOfChild(const GameObject& obj, const UIFrame& parentFrame) {
    if (auto* c = obj.GetComponent<Canvas>()) return c->RootFrame();
    if (auto* rt = obj.GetComponent<RectTransform>()) return rt->Layout(parentFrame);
    return parentFrame;
}

UIFrame RectTransform::Frame() const { return FrameOf(*gameObject()); }

Vec2 RectTransform::Size() const {
    Rect r = Frame().rect;
    return {r.w, r.h};
}

Rect RectTransform::ScreenRect() const {
    return Frame().ScreenRect(engine().Service<UIService>().screenSize().y);
}

Vec2 RectTransform::ScreenCenter() const { return ScreenRect().Center(); }

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    const Transform* parent = transform().parent();
    SetSizeWithCurrentAnchors(size, parent ? FrameOf(*parent->gameObject()).rect : Rect{});
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size, const Rect& p) {
    // Inverse of the size sum in Layout: for width 200 with anchors 0 to 1 in a parent 800 wide,
    // sizeDelta.x is -600.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.w, size.y - (anchorMax.y - anchorMin.y) * p.h};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

}  // namespace pomelu
