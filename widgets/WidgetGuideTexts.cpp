/*
 * Passes widget texts on to the toast manager and reports whether one took them, so that callers
 * can log a failure.
 */
#include "widgets/WidgetGuideTexts.h"

#include "platform/core/Engine.h"
#include "ui/ToastManager.h"

namespace pomelu {

bool ShowWidgetToast(const std::string& message, float duration) {
    if (Engine::Get().isQuitting()) return false;
    ToastManager* toasts = ToastManager::Instance();
    if (!toasts) return false;
    // Only a negative duration selects the default; 0 is passed on as given.
    if (duration < 0) toasts->ShowToast(message);
    else toasts->ShowToast(message, duration);
    return true;
}

void ShowTitledMessage(const std::string& tag, const TitledMessage& message) {
    // Logged before the toast is tried, so the text is in the log either way.
    GameLog().Info(std::string("[UI消息] ") + message.title + ": " + message.text);
    if (!ShowWidgetToast(widget_texts::ToastText(message)))
        GameLog().Warning(tag + "ToastManager.Instance为null，无法显示消息");
}

}  // namespace pomelu
