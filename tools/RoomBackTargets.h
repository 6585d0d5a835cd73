#pragma once
// Tells the interface manager which of the room's panels and dialogs Back (Esc, the phone's back)
// closes, and lets a tap on the shop's dim cancel its confirmation: the shop (its confirmation
// first), the toolkit, a tool in use, the settings panel, the pet edit dialog and the selection's
// information panel. The manager closes the one that opened last.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class UIManager;

class RoomBackTargets : public Component {
public:
    POMELU_COMPONENT(RoomBackTargets)

    void Start() override;
    void OnDestroy() override;

private:
    Ref<UIManager> manager_;
    std::vector<int> ids_;
    ScopedConnection dimClick_;
};

}  // namespace pomelu
