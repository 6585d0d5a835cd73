#pragma once
// Receives the Android side's widget call-backs. The native side addresses the scene object by name,
// so it must be named "WidgetCallbackReceiver"; it survives scene loads.
#include <string>

#include "platform/android/AndroidRuntime.h"
#include "platform/core/Component.h"
#include "widgets/WidgetGuideTexts.h"

namespace pomelu {

class WidgetCallbackReceiver : public Component, public AndroidMessageReceiver {
public:
    POMELU_COMPONENT(WidgetCallbackReceiver)
    static constexpr const char* OBJECT_NAME = "WidgetCallbackReceiver";

    // Settings.
    bool showDebugInfo = false;
    std::string widgetAddedSuccessMessage = widget_texts::RECEIVER_ADDED;
    std::string toastManagerErrorMessage = widget_texts::TOAST_UNAVAILABLE;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    void OnWidgetAddedSuccess(const std::string& message);
    void OnWidgetRemoved(const std::string&) {}
    void OnWidgetUpdated(const std::string&) {}

    bool OnAndroidMessage(std::string_view method, const std::string& message) override;

private:
    void ShowToastSafely(const std::string& message, const std::string& context);
};

}  // namespace pomelu
