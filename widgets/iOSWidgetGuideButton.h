#pragma once
// The iOS widget guide button: on iOS it shows how to add the pet widget by hand, as a long toast;
// elsewhere it hides itself (and, asked anyway, says the feature is iOS only).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "ui/PanelContracts.h"
#include "widgets/WidgetGuideTexts.h"

namespace pomelu {

class iOSWidgetGuideButton : public Component, public IWidgetGuidePopups {
public:
    POMELU_COMPONENT(iOSWidgetGuideButton)

    // Settings.
    std::string widgetGuideMessage = widget_texts::IOS_GUIDE;
    std::string toastManagerErrorMessage = widget_texts::TOAST_UNAVAILABLE;
    float customToastDuration = 5.0f;
    bool showDebugInfo = false;
    // The guide as a panel (none: the scene's "IOSWidgetGuidePanel"); without one it is a toast.
    Ref<GameObject> guidePanel;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnShowWidgetGuide();
    void ShowGuideManually() { OnShowWidgetGuide(); }
    void ShowWidgetGuideToast();
    bool IsWidgetSupported() const;
    bool IsButtonVisible() const;
    // Hides the guide panel (the settings panel does this when it hides).
    void CloseAllPopups() override;

private:
    void Toast(const std::string& message, const std::string& context);
    ScopedConnection click_;
};

}  // namespace pomelu
