#pragma once
// The selection outline a piece switches on while it is selected. The outline component
// (pets/PixelOutlineManager) implements it; a piece finds it on its own object and holds it weakly.
#include "platform/core/Object.h"

namespace pomelu {

class ISelectionOutline {
public:
    virtual ~ISelectionOutline() = default;
    virtual void SetOutlineActive(bool active) = 0;
};

// A sibling outline that reads as none once its component is going.
using SelectionOutlineRef = Ref<ISelectionOutline>;

}  // namespace pomelu
