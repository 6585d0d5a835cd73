#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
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

template <class Put> void LayoutInputs::Read(const UIFrame& parentFrame, Put&& put) const {
    auto add = [&](float v) { put(std::bit_cast<std::uint32_t>(v)); };
    auto add2 = [&](Vec2 v) {
        add(v.x);
        add(v.y);
    };
    auto addFrame = [&](const UIFrame& f) {
        add2(f.origin);
        add2(f.scale);
        add2({f.rect.x, f.rect.y});
        add2({f.rect.w, f.rect.h});
    };
    addFrame(parentFrame);
    for (const Place& p : places_) {
        put(static_cast<std::uint32_t>(p.kind));
        switch (p.kind) {
            case Place::Kind::Rect: {
                auto* rt = static_cast<const RectTransform*>(p.what);
                add2(rt->anchorMin);
                add2(rt->anchorMax);
                add2(rt->pivot);
                add2(rt->anchoredPosition);
                add2(rt->sizeDelta);
                Vec3 scale = rt->transform().localScale();
                add2({scale.x, scale.y});
                break;
            }
            case Place::Kind::Canvas: addFrame(static_cast<const Canvas*>(p.what)->RootFrame()); break;
            case Place::Kind::Group: {
                auto* g = static_cast<const VerticalLayoutGroup*>(p.what);
                put(g->enabled() | g->childControlHeight << 1 | g->childForceExpandWidth << 2);
                add2({g->paddingLeft, g->paddingRight});
                add2({g->paddingTop, g->paddingBottom});
                add(g->spacing);
                break;
            }
            case Place::Kind::Fitter: {
                auto* f = static_cast<const ContentSizeFitter*>(p.what);
                put(f->enabled() | f->fitHeight << 1 | f->fitWidth << 2);
                break;
            }
            case Place::Kind::Text: {
                auto* t = static_cast<const pomelu::Text*>(p.what);
                std::uint64_t font = t->engine().Service<FontLibrary>().version();
                put(t->enabled() | t->wrap << 1);
                put(static_cast<std::uint32_t>(t->fontSize));
                add(t->lineSpacing);
                put(static_cast<std::uint32_t>(font));
                put(static_cast<std::uint32_t>(font >> 32));
                // The text itself, four bytes to a value.
                const std::string& text = t->text;
                put(static_cast<std::uint32_t>(text.size()));
                for (size_t i = 0; i < text.size(); i += 4) {
                    std::uint32_t word = 0;
                    std::memcpy(&word, text.data() + i, std::min<size_t>(4, text.size() - i));
                    put(word);
                }
                break;
            }
        }
    }
}

void LayoutInputs::Watch(const UIFrame& parentFrame, const VerticalLayoutGroup* group, const ContentSizeFitter* fitter) {
    places_.clear();
    if (group || fitter) {
        const GameObject& obj = *(group ? group->gameObject() : fitter->gameObject());
        WatchObject(obj);
        if (group) {
            Add(Place::Kind::Group, group);
            WatchChildren(*group);
        }
        if (fitter) {
            Add(Place::Kind::Fitter, fitter);
            // With the object's group running, the fitter's preferred height is that group's, already watched.
            if (fitter->fitHeight && !group) WatchPreferredHeight(obj);
            if (fitter->fitWidth)
                if (auto* text = obj.GetComponent<Text>()) Add(Place::Kind::Text, text);
        }
    }
    values_.clear();
    Read(parentFrame, [&](std::uint32_t v) { values_.push_back(v); });
}

bool LayoutInputs::Unchanged(const UIFrame& parentFrame) const {
    size_t i = 0;
    bool same = true;
    Read(parentFrame, [&](std::uint32_t v) {
        same &= i < values_.size() && values_[i] == v;
        ++i;
    });
    return same && i == values_.size();
}

// What FrameOfChild reads: a canvas's root frame or the RectTransform's fields and scale.
void LayoutInputs::WatchObject(const GameObject& obj) {
    if (auto* c = obj.GetComponent<Canvas>()) Add(Place::Kind::Canvas, c);
    if (auto* rt = obj.GetComponent<RectTransform>()) Add(Place::Kind::Rect, rt);
}

void LayoutInputs::WatchChildren(const VerticalLayoutGroup& group) {
    ForEachLaidOutChild(*group.gameObject(), [&](const RectTransform& rt, bool) {
        WatchObject(*rt.gameObject());
        if (group.childControlHeight) WatchPreferredHeight(*rt.gameObject());
    });
}

// What PreferredHeightOf asks besides the object's own rectangle.
void LayoutInputs::WatchPreferredHeight(const GameObject& obj) {
    if (auto* group = obj.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) {
        Add(Place::Kind::Group, group);
        WatchChildren(*group);
    } else if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) {
        Add(Place::Kind::Text, text);
    }
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("fitHeight", fitHeight);
    v("fitWidth", fitWidth);
}

}  // namespace pomelu
