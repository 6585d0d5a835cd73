#pragma once
// Stacks the active children top to bottom, and optionally sizes the object to fit them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

class GameObject;
class Canvas;
class FontLibrary;
class Text;
class Transform;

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
class LayoutWatch;

class LayoutInputs {
public:
    // Either of group and fitter may be null (none: nothing to watch).
    void Watch(const UIFrame& parentFrame, const VerticalLayoutGroup* group, const ContentSizeFitter* fitter);
    // Whether the parent frame and every watched place hold what Watch read.
    bool Unchanged(const UIFrame& parentFrame) const;
    // Adds the watched places (not the parent frame) to a watch over a whole pass.
    void AddTo(LayoutWatch& watch) const;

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

// What a whole layout pass worked from, for a check that runs every frame while nothing changes: the
// fields themselves, copied by Keep and compared by Unchanged straight from where they live (no frame
// sums, no walks). Enabled flags and activity are left out, as switching them changes the scenes, and
// so is the screen size: the owner compares both itself.
class LayoutWatch {
public:
    void Clear();
    // A rectangle's anchors, pivot, position, size and scale.
    void AddRect(const RectTransform& rt);
    // A canvas's reference resolution and match.
    void AddCanvas(const Canvas& canvas);
    void AddGroup(const VerticalLayoutGroup& group);
    void AddFitter(const ContentSizeFitter& fitter);
    // A text's content, font size, line spacing and wrapping, and the font's measures.
    void AddText(const Text& text);
    // Copies the current values of everything added.
    void Keep();
    // Whether everything added holds what Keep copied.
    bool Unchanged() const;

private:
    template <class T> void AddField(const T& field) {
        fields_.push_back({reinterpret_cast<const unsigned char*>(&field), sizeof(T)});
    }
    struct Field {
        const unsigned char* at;
        std::size_t size;
    };
    std::vector<Field> fields_;
    std::vector<unsigned char> values_;
    std::vector<const Transform*> scaled_;
    std::vector<float> scales_;
    std::vector<const std::string*> texts_;
    std::vector<std::string> textCopies_;
    const FontLibrary* font_ = nullptr;
    std::uint64_t fontVersion_ = 0;
};

}  // namespace pomelu
