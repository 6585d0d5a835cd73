#pragma once
// A non-owning reference to a component through one of its interfaces: reads as none once the
// component is going, as Ref<T> does for component types.
//
//     InterfaceRef<ISelectionOutline> outline(gameObject()->GetComponent<ISelectionOutline>());
//     if (auto* o = outline.get()) o->SetOutlineActive(true);
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* p) : owner_(dynamic_cast<Component*>(p)), ptr_(p) {}

    I* get() const { return owner_.get() ? ptr_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const I* p) const { return get() == p; }

private:
    Ref<Component> owner_;
    I* ptr_ = nullptr;
};

}  // namespace pomelu
