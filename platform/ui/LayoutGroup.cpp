#include "platform/ui/LayoutGroup.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pomelu {

namespace {
std::vector<RectTransform*> LaidOutChildren(const GameObject& obj) {
    std::vector<RectTransform*> out;
    for (auto* child : obj.transform().children()) {
        GameObject* g = child->gameObject();
        if (g->IsDestroying() || !g->activeSelf()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}
}  // namespace

float LayoutPreferredHeight(const GameObject& obj) {
    if (auto* group = obj.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) return group->PreferredHeight();
    if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) return text->PreferredHeight();
    return FrameOf(obj).rect.h;
}

float VerticalLayoutGroup::PreferredHeight() const {
    auto children = LaidOutChildren(*gameObject());
    float h = paddingTop + paddingBottom;
    for (size_t i = 0; i < children.size(); ++i) {
        h += childControlHeight ? LayoutPreferredHeight(*children[i]->gameObject()) : children[i]->Size().y;
        if (i + 1 < children.size()) h += spacing;
    }
    return h;
}

float VerticalLayoutGroup::Arrange() {
    float y = paddingTop;
    auto children = LaidOutChildren(*gameObject());
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* rt = children[i];
        if (childForceExpandWidth) {
            rt->anchorMin.x = 0;
            rt->anchorMax.x = 1;
            rt->sizeDelta.x = -(paddingLeft + paddingRight);
            rt->anchoredPosition.x = paddingLeft - rt->pivot.x * (paddingLeft + paddingRight);
        }
        float h = childControlHeight ? LayoutPreferredHeight(*rt->gameObject()) : rt->Size().y;
        // Pinned to the top edge: the child's top sits y below the group's top.
        rt->anchorMin.y = rt->anchorMax.y = 1;
        rt->sizeDelta.y = h;
        rt->anchoredPosition.y = -(y + (1 - rt->pivot.y) * h);
        y += h;
        if (i + 1 < children.size()) y += spacing;
    }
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
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 size = rt->Size();
    if (fitHeight) size.y = LayoutPreferredHeight(*gameObject());
    if (fitWidth)
        if (auto* text = gameObject()->GetComponent<Text>()) size.x = text->PreferredWidth();
    rt->SetSizeWithCurrentAnchors(size);
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("fitHeight", fitHeight);
    v("fitWidth", fitWidth);
}

}  // namespace pomelu
