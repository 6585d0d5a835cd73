/*
 * Turns a click into the widget guide on iOS and deactivates its own object elsewhere. A click
 * prefers a panel, either assigned or found by name in the scene, and falls back to a toast when
 * there is none. The panel found is kept in guidePanel, which later clicks and CloseAllPopups
 * share.
 */
#include "widgets/iOSWidgetGuideButton.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ios/IosKeyValueStore.h"
#include "platform/ui/Button.h"
#include "widgets/WidgetGuidePopupController.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[iOSWidgetGuideButton] ";
}

void iOSWidgetGuideButton::Fields(FieldVisitor& v) {
    v("widgetGuideMessage", widgetGuideMessage);
    v("toastManagerErrorMessage", toastManagerErrorMessage);
    v("customToastDuration", customToastDuration);
    v("showDebugInfo", showDebugInfo);
    v("guidePanel", guidePanel);
}

bool iOSWidgetGuideButton::IsWidgetSupported() const { return IosServices::Of(engine()).isIOS; }

void iOSWidgetGuideButton::Start() {
    if (!IsWidgetSupported()) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* button = gameObject()->GetComponent<Button>()) {
        // The handler goes through a Ref and does nothing once the component is gone.
        Ref<iOSWidgetGuideButton> self(this);
        click_ = button->onClick.Connect([self] {
            if (auto* s = self.get()) s->OnShowWidgetGuide();
        });
    }
}

void iOSWidgetGuideButton::OnDestroy() {
    click_.Disconnect();
}

void iOSWidgetGuideButton::OnShowWidgetGuide() {
    // Start hides the button off iOS, but ShowGuideManually can still lead here.
    if (!IsWidgetSupported()) {
        Toast(widget_texts::IOS_ONLY, "平台提示");
        return;
    }
    // A guide this long reads better as a panel than as a toast.
    if (!guidePanel)
        for (auto* p : engine().scenes().FindObjectsOfType<WidgetGuidePopupController>(/*includeInactive=*/true))
            if (p->gameObject()->name() == "IOSWidgetGuidePanel") guidePanel.Reset(p->gameObject());
    // A panel with the popup component opens through ShowPopup; one without it is simply
    // activated. Either way no toast follows.
    if (GameObject* panel = guidePanel.get()) {
        if (auto* popup = panel->GetComponent<WidgetGuidePopupController>()) popup->ShowPopup();
        else panel->SetActive(true);
        return;
    }
    ShowWidgetGuideToast();
}

void iOSWidgetGuideButton::ShowWidgetGuideToast() {
    if (showDebugInfo) GameLog().Info(std::string(TAG) + "显示iOS桌面宠物添加指南");
    Toast(widgetGuideMessage, "iOS桌面宠物添加指南");
}

void iOSWidgetGuideButton::Toast(const std::string& message, const std::string& context) {
    if (message.empty()) {
        GameLog().Warning(std::string(TAG) + context + "的消息为空，跳过显示");
        return;
    }
    // A false result means no toast was shown, so the log gets two warnings: one naming the
    // message by its context, then the configurable text.
    if (!ShowWidgetToast(message, customToastDuration)) {
        GameLog().Warning(std::string(TAG) + "ToastManager.Instance为null，无法显示" + context);
        GameLog().Warning(std::string(TAG) + toastManagerErrorMessage);
    }
}

void iOSWidgetGuideButton::CloseAllPopups() {
    // Does nothing while guidePanel is empty, as it is until one is assigned or a click finds it.
    if (GameObject* panel = guidePanel.get(); panel && panel->activeSelf()) panel->SetActive(false);
}

bool iOSWidgetGuideButton::IsButtonVisible() const { return gameObject()->activeInHierarchy(); }

}  // namespace pomelu
