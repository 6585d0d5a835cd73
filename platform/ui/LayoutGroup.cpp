/*
 * Computes vertical stacking and content fitting for UI objects, and detects when that work can be
 * skipped. Measuring and arranging share one child walk and one preferred-height rule, which
 * recurses through nested groups. LayoutInputs records the places one object's layout reads and a
 * byte copy of their values; its list can then be added to a LayoutWatch, which covers a whole
 * pass with direct field pointers. Both hold raw pointers, so they must be rebuilt when objects,
 * components or activity change. A value newly read by the layout must also be added to Read and
 * to the matching LayoutWatch method, or its changes go unnoticed.
 */
#include "platform/ui/LayoutGroup.h"

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pomelu {

namespace {
// Calls f(rectTransform, first) for each active child with a RectTransform, in order.
template <class F> void ForEachLaidOutChild(const GameObject& obj, F&& f) {
    // Turns false after the first child that is actually laid out, so skipped children ahead of it
    // cause no leading spacing.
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
    // An enabled group wins over a Text on the same object. A disabled one is passed over, then
    // the Text is tried, and last the object's current height.
    if (auto* group = obj.GetComponent<VerticalLayoutGroup>(); group && group->enabled())
        return group->PreferredHeightIn(frame);
    if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) return text->PreferredHeight();
    return frame.rect.h;
}
}  // namespace

// Follows the same order of choice as PreferredHeightOf, but works out a frame just where one is
// needed. Keep the two in step.
float LayoutPreferredHeight(const GameObject& obj) {
    if (auto* group = obj.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) return group->PreferredHeight();
    if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) return text->PreferredHeight();
    return FrameOf(obj).rect.h;
}

float VerticalLayoutGroup::PreferredHeight() const { return PreferredHeightIn(FrameOf(*gameObject())); }

// Paddings of 5 and 5, spacing 4 and children of 20 and 30 give 5 + 5 + 20 + 4 + 30 = 64. With no
// laid-out children the result is the two paddings.
float VerticalLayoutGroup::PreferredHeightIn(const UIFrame& frame) const {
    float h = paddingTop + paddingBottom;
    ForEachLaidOutChild(*gameObject(), [&](const RectTransform& rt, bool first) {
        if (!first) h += spacing;
        // Derived from the frame passed in, so a nested group can measure its own children without
        // starting again from FrameOf.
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
            // Stretches the child across the parent, then takes the paddings off its width. With
            // left 10, right 30 and pivot 0.5, the width delta is -40 and the x position 10 - 0.5
            // * 40 = -10, which leaves 10 free on the left and 30 on the right.
            rt->anchorMin.x = 0;
            rt->anchorMax.x = 1;
            rt->sizeDelta.x = -(paddingLeft + paddingRight);
            rt->anchoredPosition.x = paddingLeft - rt->pivot.x * (paddingLeft + paddingRight);
        }
        // Taken after the horizontal fields are set, so a nested group is measured at the new
        // width. It must also come before the vertical anchors change, because a child whose
        // height is not controlled keeps the height it has here.
        UIFrame placed = FrameOfChild(*rt->gameObject(), frame);
        float h = childControlHeight ? PreferredHeightOf(*rt->gameObject(), placed) : placed.rect.h;
        // Pinned to the top edge: the child's top sits y below the group's top.
        rt->anchorMin.y = rt->anchorMax.y = 1;
        // With both vertical anchors equal there is no stretch, so the size delta is the height
        // itself.
        rt->sizeDelta.y = h;
        // Positions are y up and refer to the pivot. For y = 10, h = 20 and pivot 0.5 this gives
        // -(10 + 10) = -20, which puts the child's top 10 below the group's.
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
    // A root object has no parent rectangle, so an empty one is passed.
    FitIn(FrameOf(*gameObject()), parent ? FrameOf(*parent->gameObject()).rect : Rect{});
}

void ContentSizeFitter::FitIn(const UIFrame& frame, const Rect& parentRect) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    // Starts from the current size, so an axis that is not fitted keeps its extent.
    Vec2 size{frame.rect.w, frame.rect.h};
    if (fitHeight) size.y = PreferredHeightOf(*gameObject(), frame);
    if (fitWidth)
        if (auto* text = gameObject()->GetComponent<Text>()) size.x = text->PreferredWidth();
    // The parent's rectangle is needed because, with stretched anchors, part of the size comes
    // from the parent.
    rt->SetSizeWithCurrentAnchors(size, parentRect);
}

// Single source of the byte stream for both Watch and Unchanged: the same places in the same order
// give blocks that can be compared by position.
template <class Put> void LayoutInputs::Read(const UIFrame& parentFrame, Put&& put) const {
    auto frame = [&](const UIFrame& f) {
        // Copied into a plain float array, so no padding bytes with undefined content get into the
        // comparison. The flags below go into bool arrays for the same reason.
        const float v[8] = {f.origin.x, f.origin.y, f.scale.x, f.scale.y, f.rect.x, f.rect.y, f.rect.w, f.rect.h};
        put(v, sizeof v);
    };
    frame(parentFrame);
    for (const Place& p : places_) {
        put(&p.kind, sizeof p.kind);
        // The pointer was stored as void, so each case must cast back to the exact type that was
        // passed to Add for that kind.
        switch (p.kind) {
            case Place::Kind::Rect: {
                auto* rt = static_cast<const RectTransform*>(p.what);
                Vec3 scale = rt->transform().localScale();
                const float v[12] = {rt->anchorMin.x,        rt->anchorMin.y,        rt->anchorMax.x, rt->anchorMax.y,
                                     rt->pivot.x,            rt->pivot.y,            rt->anchoredPosition.x,
                                     rt->anchoredPosition.y, rt->sizeDelta.x,        rt->sizeDelta.y, scale.x, scale.y};
                put(v, sizeof v);
                break;
            }
            // The canvas's computed root frame is read, not its settings, so whatever alters that
            // frame counts as a change.
            case Place::Kind::Canvas: frame(static_cast<const Canvas*>(p.what)->RootFrame()); break;
            case Place::Kind::Group: {
                auto* g = static_cast<const VerticalLayoutGroup*>(p.what);
                const float v[5] = {g->paddingLeft, g->paddingRight, g->paddingTop, g->paddingBottom, g->spacing};
                const bool flags[3] = {g->enabled(), g->childControlHeight, g->childForceExpandWidth};
                put(v, sizeof v);
                put(flags, sizeof flags);
                break;
            }
            case Place::Kind::Fitter: {
                auto* f = static_cast<const ContentSizeFitter*>(p.what);
                const bool flags[3] = {f->enabled(), f->fitHeight, f->fitWidth};
                put(flags, sizeof flags);
                break;
            }
            case Place::Kind::Text: {
                auto* t = static_cast<const pomelu::Text*>(p.what);
                // The font version stands for all glyph measures. The text's length goes ahead of
                // its characters, so a change of length already shows in a block of fixed size.
                const std::uint64_t counts[3] = {t->engine().Service<FontLibrary>().version(),
                                                 static_cast<std::uint64_t>(t->fontSize), t->text.size()};
                const bool flags[2] = {t->enabled(), t->wrap};
                put(counts, sizeof counts);
                put(&t->lineSpacing, sizeof t->lineSpacing);
                put(flags, sizeof flags);
                put(t->text.data(), t->text.size());
                break;
            }
        }
    }
}

// Replaces any earlier list and values. Call it after the layout has been applied: arranging
// writes the children's anchors, sizes and positions, and a copy taken earlier would differ at the
// next check.
void LayoutInputs::Watch(const UIFrame& parentFrame, const VerticalLayoutGroup* group, const ContentSizeFitter* fitter) {
    places_.clear();
    if (group || fitter) {
        const GameObject& obj = *(group ? group->gameObject() : fitter->gameObject());
        WatchObject(obj);
        if (group) {
            // Recorded apart from the children, so the paddings and flags are watched even for a
            // group with none.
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
    // The places are complete by now; reading them through Read gives the copy the layout that
    // Unchanged expects.
    values_.clear();
    Read(parentFrame, [&](const void* bytes, size_t n) {
        auto* b = static_cast<const unsigned char*>(bytes);
        values_.insert(values_.end(), b, b + n);
    });
}

bool LayoutInputs::Unchanged(const UIFrame& parentFrame) const {
    size_t at = 0;
    bool same = true;
    Read(parentFrame, [&](const void* bytes, size_t n) {
        // The bounds test comes before the comparison, since a longer text can make the new stream
        // outgrow the stored one. Empty blocks skip memcmp, which must not be given null pointers
        // even for zero bytes.
        same = same && at + n <= values_.size() && (n == 0 || std::memcmp(values_.data() + at, bytes, n) == 0);
        at += n;
    });
    // Also catches a stream that matched throughout but ended early.
    return same && at == values_.size();
}

// What FrameOfChild reads: a canvas's root frame or the RectTransform's fields and scale.
void LayoutInputs::WatchObject(const GameObject& obj) {
    // Not either-or: an object with both components has both recorded.
    if (auto* c = obj.GetComponent<Canvas>()) Add(Place::Kind::Canvas, c);
    if (auto* rt = obj.GetComponent<RectTransform>()) Add(Place::Kind::Rect, rt);
}

void LayoutInputs::WatchChildren(const VerticalLayoutGroup& group) {
    // Recursion follows the measuring: a child's content is watched just when the group asks for
    // its preferred height. Otherwise its rectangle is enough.
    ForEachLaidOutChild(*group.gameObject(), [&](const RectTransform& rt, bool) {
        WatchObject(*rt.gameObject());
        if (group.childControlHeight) WatchPreferredHeight(*rt.gameObject());
    });
}

// What PreferredHeightOf asks besides the object's own rectangle.
void LayoutInputs::WatchPreferredHeight(const GameObject& obj) {
    // Mirrors the order of choice in PreferredHeightOf; a different order here would watch the
    // wrong component. An object with neither adds nothing, as its own rectangle is recorded by
    // the callers.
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

// Can be called for several LayoutInputs on one watch. A place found in more than one is added
// again, which costs a repeated comparison but doesn't change the answer.
void LayoutInputs::AddTo(LayoutWatch& watch) const {
    for (const Place& p : places_) {
        switch (p.kind) {
            case Place::Kind::Rect: watch.AddRect(*static_cast<const RectTransform*>(p.what)); break;
            case Place::Kind::Canvas: watch.AddCanvas(*static_cast<const Canvas*>(p.what)); break;
            case Place::Kind::Group: watch.AddGroup(*static_cast<const VerticalLayoutGroup*>(p.what)); break;
            case Place::Kind::Fitter: watch.AddFitter(*static_cast<const ContentSizeFitter*>(p.what)); break;
            case Place::Kind::Text: watch.AddText(*static_cast<const pomelu::Text*>(p.what)); break;
        }
    }
}

// Needed before watched objects go away, as the lists point straight into them. Add the new places
// next, then call Keep.
void LayoutWatch::Clear() {
    fields_.clear();
    values_.clear();
    scaled_.clear();
    scales_.clear();
    texts_.clear();
    textCopies_.clear();
    font_ = nullptr;
}

void LayoutWatch::AddRect(const RectTransform& rt) {
    AddField(rt.anchorMin);
    AddField(rt.anchorMax);
    AddField(rt.pivot);
    AddField(rt.anchoredPosition);
    AddField(rt.sizeDelta);
    // The scale is read through localScale(), so the Transform is remembered instead of a field's
    // address.
    scaled_.push_back(&rt.transform());
}

void LayoutWatch::AddCanvas(const Canvas& canvas) {
    // These are the settings behind the canvas's frame, not the frame itself, which would have to
    // be computed for each check.
    AddField(canvas.referenceResolution);
    AddField(canvas.matchWidthOrHeight);
}

void LayoutWatch::AddGroup(const VerticalLayoutGroup& group) {
    AddField(group.paddingLeft);
    AddField(group.paddingRight);
    AddField(group.paddingTop);
    AddField(group.paddingBottom);
    AddField(group.spacing);
    AddField(group.childControlHeight);
    AddField(group.childForceExpandWidth);
}

void LayoutWatch::AddFitter(const ContentSizeFitter& fitter) {
    AddField(fitter.fitHeight);
    AddField(fitter.fitWidth);
}

void LayoutWatch::AddText(const Text& text) {
    AddField(text.fontSize);
    AddField(text.lineSpacing);
    AddField(text.wrap);
    // Strings are kept apart from the plain fields: their bytes include a pointer and a capacity,
    // which say nothing reliable about the content.
    texts_.push_back(&text.text);
    // The texts share one font service, so a single pointer and version serve them all.
    font_ = &text.engine().Service<FontLibrary>();
}

// Must run after the last Add call and before Unchanged, which walks the copies in step with the
// lists and would read past their end if places had been added since.
void LayoutWatch::Keep() {
    values_.clear();
    for (const Field& f : fields_) values_.insert(values_.end(), f.at, f.at + f.size);
    scales_.clear();
    for (const Transform* t : scaled_) {
        // Two floats per transform: the one at index 2 has its x at 4 and its y at 5.
        const Vec3 s = t->localScale();
        scales_.push_back(s.x);
        scales_.push_back(s.y);
    }
    textCopies_.clear();
    for (const std::string* t : texts_) textCopies_.push_back(*t);
    fontVersion_ = font_ ? font_->version() : 0;
}

bool LayoutWatch::Unchanged() const {
    // Field by field in their own sizes: the check runs every frame, and a call to memcmp per field
    // would cost more than the comparisons.
    const unsigned char* kept = values_.data();
    // The copies lie end to end without gaps, so kept moves on by each field's size. Bytes are
    // compared, not numbers: 0.0 turning into -0.0 counts as a change, which costs no more than an
    // extra layout.
    for (const Field& f : fields_) {
        bool same;
        switch (f.size) {
            case 1: same = *f.at == *kept; break;
            case 4: same = std::memcmp(f.at, kept, 4) == 0; break;
            case 8: same = std::memcmp(f.at, kept, 8) == 0; break;
            default: same = std::memcmp(f.at, kept, f.size) == 0; break;
        }
        if (!same) return false;
        kept += f.size;
    }
    // Scales as the layout reads them: compared as bytes, like the rest.
    for (size_t i = 0; i < scaled_.size(); ++i) {
        const Vec3 s = scaled_[i]->localScale();
        if (std::memcmp(&s.x, &scales_[2 * i], sizeof(float)) != 0 || std::memcmp(&s.y, &scales_[2 * i + 1], sizeof(float)) != 0)
            return false;
    }
    for (size_t i = 0; i < texts_.size(); ++i)
        if (*texts_[i] != textCopies_[i]) return false;
    // With no text added there is no font to ask, and the font can't have affected the layout.
    return !font_ || font_->version() == fontVersion_;
}

}  // namespace pomelu
