/*
 * Turns messages from the Android side into toasts. A message arrives as a method name and a text,
 * OnAndroidMessage picks the handler by exact name, and the success handler shows its toast
 * through ShowToastSafely, which logs a warning when nothing can be shown.
 */
#include "widgets/WidgetCallbackReceiver.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[WidgetCallbackReceiver] ";
}

void WidgetCallbackReceiver::Fields(FieldVisitor& v) {
    v("showDebugInfo", showDebugInfo);
    v("widgetAddedSuccessMessage", widgetAddedSuccessMessage);
    v("toastManagerErrorMessage", toastManagerErrorMessage);
}

void WidgetCallbackReceiver::Awake() {
    // A wrong name is only reported; the object is neither renamed nor removed.
    if (gameObject()->name() != OBJECT_NAME) {
        GameLog().Warning(std::string(TAG) + "对象名称为 \"" + gameObject()->name() + "\"，应为 \"" + OBJECT_NAME + "\"");
        GameLog().Warning(std::string(TAG) + "Android回调可能无法正确接收！");
    }
    gameObject()->DontDestroyOnLoad();
}

// False means the name is unknown. Removed and updated messages return true although their
// handlers do nothing.
bool WidgetCallbackReceiver::OnAndroidMessage(std::string_view method, const std::string& message) {
    if (showDebugInfo) GameLog().Info(std::string(TAG) + "收到Android消息: " + std::string(method) + "(" + message + ")");
    if (method == "OnWidgetAddedSuccess") OnWidgetAddedSuccess(message);
    else if (method == "OnWidgetRemoved") OnWidgetRemoved(message);
    else if (method == "OnWidgetUpdated") OnWidgetUpdated(message);
    else return false;
    return true;
}

// The text sent by Android is ignored; the configured message is shown.
void WidgetCallbackReceiver::OnWidgetAddedSuccess(const std::string&) {
    ShowToastSafely(widgetAddedSuccessMessage, "小组件添加成功");
}

void WidgetCallbackReceiver::ShowToastSafely(const std::string& message, const std::string& context) {
    if (message.empty()) {
        GameLog().Warning(std::string(TAG) + context + "的消息为空，跳过显示");
        return;
    }
    if (!ShowWidgetToast(message)) {
        GameLog().Warning(std::string(TAG) + "ToastManager.Instance为null，无法显示" + context + "消息");
        GameLog().Warning(std::string(TAG) + toastManagerErrorMessage);
    }
}

}  // namespace pomelu
