#pragma once
// The selection outline a piece switches on while it is selected. The outline component
// (pets/PixelOutlineManager) implements it; a piece finds it on its own object and holds it weakly.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace pomelu {

class ISelectionOutline {
public:
    virtual ~ISelectionOutline() = default;
    virtual void SetOutlineActive(bool active) = 0;
};

// A sibling outline that reads as none once its component is going.
class SelectionOutlineRef {
public:
    // Takes the outline on `object` (none: holds none).
    void Find(GameObject* object) {
        outline_ = object ? object->GetComponent<ISelectionOutline>() : nullptr;
        owner_.Reset(dynamic_cast<Component*>(outline_));
    }
    ISelectionOutline* get() const { return owner_.get() ? outline_ : nullptr; }
    ISelectionOutline* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Component> owner_;
    ISelectionOutline* outline_ = nullptr;
};

}  // namespace pomelu
