#pragma once
// The bed: one "in use" flag for the sleeping pet. Its object carries the tag "Bed".
#include "platform/core/Component.h"

namespace pomelu {

class BedController : public Component {
public:
    POMELU_COMPONENT(BedController)

    bool IsUsing() const { return isUsing_; }
    void SetIsUsing(bool v) { isUsing_ = v; }
    void Fields(FieldVisitor& v) override;

private:
    bool isUsing_ = false;
};

}  // namespace pomelu
