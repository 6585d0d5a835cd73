#pragma once
// Shows the save manager's notices as toasts: a save that could not be read or written, progress
// restored from the backup. The save manager raises each kind once per run; this only displays them.
#include "platform/core/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pomelu {

class SaveManager;

class SaveNoticeToasts : public Component {
public:
    POMELU_COMPONENT(SaveNoticeToasts)

    // Settings.
    float toastDuration = 4.0f;  // long enough to read a sentence with a reason

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Shows every notice waiting in the save manager.
    void ShowPending();

private:
    Ref<SaveManager> manager_;
    ScopedConnection listener_;
};

}  // namespace pomelu
