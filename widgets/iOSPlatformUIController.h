#pragma once
// An interface element for the iOS widget: shown on iOS, hidden elsewhere unless told otherwise.
#include "platform/core/Component.h"

namespace pomelu {

class iOSPlatformUIController : public Component {
public:
    POMELU_COMPONENT(iOSPlatformUIController)

    // Settings.
    bool hideOnNonIOSPlatforms = true;
    bool showDebugInfo = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    void SetVisible(bool visible);
    bool IsIOSPlatform() const;
    bool ShouldShowOnCurrentPlatform() const { return IsIOSPlatform() || !hideOnNonIOSPlatforms; }
    bool IsCurrentlyVisible() const;
};

}  // namespace pomelu
