#pragma once
// Stacks the active children top to bottom, and optionally sizes the object to fit them.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

class GameObject;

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

}  // namespace pomelu
