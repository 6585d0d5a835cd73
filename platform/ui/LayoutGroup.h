#pragma once
// Stacks the active children top to bottom, and optionally sizes the object to fit them.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

class GameObject;
class Canvas;
class Text;

class VerticalLayoutGroup : public Component {
public:
    POMELU_COMPONENT(VerticalLayoutGroup)

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    bool childControlHeight = false;     // children get their preferred height
    bool childForceExpandWidth = true;   // children span the width inside the padding

    // Places the children; returns the height they need (padding included).
    float Arrange();
    // The same, for the object's frame as FrameOf gives it.
    float ArrangeIn(const UIFrame& frame);
    // The height the children need, without moving them.
    float PreferredHeight() const;
    // The same, for the object's frame as FrameOf gives it (the children are placed in it).
    float PreferredHeightIn(const UIFrame& frame) const;

    // padding*, spacing, childControlHeight, childForceExpandWidth.
    void Fields(FieldVisitor& v) override;
};

// Sets the object's height to what its layout group (or its Text) needs.
class ContentSizeFitter : public Component {
public:
    POMELU_COMPONENT(ContentSizeFitter)

    bool fitHeight = true;
    bool fitWidth = false;  // Text only: its preferred width

    void Fit();
    // The same, for the object's frame and its parent's rectangle as FrameOf gives them (no parent:
    // an empty rectangle).
    void FitIn(const UIFrame& frame, const Rect& parentRect);
    void Fields(FieldVisitor& v) override;
};

// Preferred height of a child for layout: its layout group's need, its Text's height, or its own height.
float LayoutPreferredHeight(const GameObject& obj);

// What a group's ArrangeIn and a fitter's FitIn work from, given the object's parent frame: the group's
// and the fitter's settings, the object's and its laid-out children's rectangles and scales, and the
// texts and nested groups whose preferred heights they ask for. Watch walks the objects once to find
// those places and keeps their bytes; Unchanged reads the same places again, without a walk, and
// compares byte for byte. The places hold while the scenes do not change (children, activity and
// components all count as changes).
class LayoutInputs {
public:
    // Either of group and fitter may be null (none: nothing to watch).
    void Watch(const UIFrame& parentFrame, const VerticalLayoutGroup* group, const ContentSizeFitter* fitter);
    // Whether the parent frame and every watched place hold what Watch read.
    bool Unchanged(const UIFrame& parentFrame) const;

private:
    struct Place {
        enum class Kind : std::uint8_t { Rect, Canvas, Group, Fitter, Text } kind;
        const void* what;
    };
    void WatchObject(const GameObject& obj);
    void WatchChildren(const VerticalLayoutGroup& group);
    void WatchPreferredHeight(const GameObject& obj);
    void Add(Place::Kind kind, const void* what) { places_.push_back({kind, what}); }
    // Calls put(bytes, count) for each block of values, in the same order every time.
    template <class Put> void Read(const UIFrame& parentFrame, Put&& put) const;

    std::vector<Place> places_;
    std::vector<unsigned char> values_;
};

}  // namespace pomelu
