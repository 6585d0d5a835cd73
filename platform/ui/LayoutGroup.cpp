#include "platform/ui/LayoutGroup.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pomelu {

namespace {
// Calls f(rectTransform, first) for each active child with a RectTransform, in order.
template <class F> void ForEachLaidOutChild(const GameObject& obj, F&& f) {
    bool first = true;
    for (auto* child : obj.transform().children()) {
        GameObject* g = child->gameObject();
        if (g->IsDestroying() || !g->activeSelf()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) {
            f(*rt, first);
            first = false;
        }
    }
}

// LayoutPreferredHeight for an object whose frame is known.
float PreferredHeightOf(const GameObject& obj, const UIFrame& frame) {
    if (auto* group = obj.GetComponent<VerticalLayoutGroup>(); group && group->enabled())
        return group->PreferredHeightIn(frame);
    if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) return text->PreferredHeight();
    return frame.rect.h;
}
}  // namespace

float LayoutPreferredHeight(const GameObject& obj) {
    if (auto* group = obj.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) return group->PreferredHeight();
    if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) return text->PreferredHeight();
    return FrameOf(obj).rect.h;
}

float VerticalLayoutGroup::PreferredHeight() const { return PreferredHeightIn(FrameOf(*gameObject())); }

float VerticalLayoutGroup::PreferredHeightIn(const UIFrame& frame) const {
    float h = paddingTop + paddingBottom;
    ForEachLaidOutChild(*gameObject(), [&](const RectTransform& rt, bool first) {
        if (!first) h += spacing;
        UIFrame child = FrameOfChild(*rt.gameObject(), frame);
        h += childControlHeight ? PreferredHeightOf(*rt.gameObject(), child) : child.rect.h;
    });
    return h;
}

float VerticalLayoutGroup::Arrange() { return ArrangeIn(FrameOf(*gameObject())); }

float VerticalLayoutGroup::ArrangeIn(const UIFrame& frame) {
    // Moving the children leaves this object's frame as it is.
    float y = paddingTop;
    ForEachLaidOutChild(*gameObject(), [&](RectTransform& child, bool first) {
        RectTransform* rt = &child;
        if (!first) y += spacing;
        if (childForceExpandWidth) {
            rt->anchorMin.x = 0;
            rt->anchorMax.x = 1;
            rt->sizeDelta.x = -(paddingLeft + paddingRight);
            rt->anchoredPosition.x = paddingLeft - rt->pivot.x * (paddingLeft + paddingRight);
        }
        UIFrame placed = FrameOfChild(*rt->gameObject(), frame);
        float h = childControlHeight ? PreferredHeightOf(*rt->gameObject(), placed) : placed.rect.h;
        // Pinned to the top edge: the child's top sits y below the group's top.
        rt->anchorMin.y = rt->anchorMax.y = 1;
        rt->sizeDelta.y = h;
        rt->anchoredPosition.y = -(y + (1 - rt->pivot.y) * h);
        y += h;
    });
    return y + paddingBottom;
}

void VerticalLayoutGroup::Fields(FieldVisitor& v) {
    v("paddingLeft", paddingLeft);
    v("paddingRight", paddingRight);
    v("paddingTop", paddingTop);
    v("paddingBottom", paddingBottom);
    v("spacing", spacing);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
}

void ContentSizeFitter::Fit() {
    if (!gameObject()->GetComponent<RectTransform>()) return;
    const Transform* parent = transform().parent();
    FitIn(FrameOf(*gameObject()), parent ? FrameOf(*parent->gameObject()).rect : Rect{});
}

void ContentSizeFitter::FitIn(const UIFrame& frame, const Rect& parentRect) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 size{frame.rect.w, frame.rect.h};
    if (fitHeight) size.y = PreferredHeightOf(*gameObject(), frame);
    if (fitWidth)
        if (auto* text = gameObject()->GetComponent<Text>()) size.x = text->PreferredWidth();
    rt->SetSizeWithCurrentAnchors(size, parentRect);
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("fitHeight", fitHeight);
    v("fitWidth", fitWidth);
}

}  // namespace pomelu
