/*
 * Runs the add-widget button: a click calls a static Java helper, and the number it returns picks
 * a toast, a guide panel or nothing further. Start registers the launcher, wires the button, then
 * fills and hides the guide panels. ShowGuide is the common way to a panel and turns to a text
 * message when the panel is missing or throws. The Android side's success message enters through
 * HandleWidgetAddedSuccess, which needs a registered launcher.
 */
#include "widgets/AndroidWidgetLauncher.h"

#include <fmt/format.h>

#include "core/SharedInstance.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ios/IosKeyValueStore.h"
#include "platform/ui/Button.h"
#include "widgets/WidgetGuidePopupController.h"

namespace pomelu {

namespace {
constexpr const char* TAG = "[AndroidWidgetLauncher] ";
}

AndroidWidgetLauncher* AndroidWidgetLauncher::instance() { return ServiceOf<AndroidWidgetLauncher>(); }

// The click connection is not listed, since Start makes it anew.
void AndroidWidgetLauncher::Fields(FieldVisitor& v) {
    v("showDebugInfo", showDebugInfo);
    v("miuiWidgetGuidePanel", miuiWidgetGuidePanel);
    v("vivoWidgetGuidePanel", vivoWidgetGuidePanel);
    v("generalWidgetGuidePanel", generalWidgetGuidePanel);
    v("errorWidgetGuidePanel", errorWidgetGuidePanel);
    v("widgetAddedPanel", widgetAddedPanel);
    v("widgetButton", widgetButton);
}

void AndroidWidgetLauncher::FindPanels() {
    const std::pair<Ref<GameObject>*, const char*> slots[] = {
        {&miuiWidgetGuidePanel, "MIUIWidgetGuidePanel"},     {&vivoWidgetGuidePanel, "VivoWidgetGuidePanel"},
        {&generalWidgetGuidePanel, "GeneralWidgetGuidePanel"}, {&errorWidgetGuidePanel, "ErrorWidgetGuidePanel"},
        {&widgetAddedPanel, "WidgetAddedPanel"},
    };
    // Inactive objects must be included, because a guide panel is normally hidden when this search
    // runs.
    auto popups = engine().scenes().FindObjectsOfType<WidgetGuidePopupController>(/*includeInactive=*/true);
    for (auto [slot, name] : slots) {
        // A panel set by hand wins over the lookup by name.
        if (*slot) continue;
        // Only objects carrying a WidgetGuidePopupController are candidates. If several share the
        // name, the last one found is kept.
        for (auto* p : popups)
            if (p->gameObject()->name() == name) slot->Reset(p->gameObject());
    }
}

void AndroidWidgetLauncher::Start() {
    // Replaces an earlier registration, so the launcher that starts last receives the static
    // calls.
    Services<AndroidWidgetLauncher>::Set(this);
    // One slot of the interface serves both platforms: on iOS the iOS guide button takes it.
    const bool ios = IosServices::Of(engine()).isIOS;
    gameObject()->SetActive(!ios);
    Button* button = widgetButton ? widgetButton->GetComponent<Button>() : gameObject()->GetComponent<Button>();
    if (button) {
        Ref<AndroidWidgetLauncher> self(this);
        // Clears every listener on the button, including those set up elsewhere, so one click
        // makes one request.
        button->onClick.DisconnectAll();
        // The callback holds a Ref and checks it, so a click that comes after the launcher is gone
        // does nothing.
        click_ = button->onClick.Connect([self] {
            if (auto* s = self.get()) s->OnLaunchWidgetPicker();
        });
    } else {
        GameLog().Error(std::string(TAG) + "找不到Button组件，请确保此组件挂载到Button上");
    }
    // The lookup has to come before the hiding, or panels found by name would stay as the scene
    // left them.
    FindPanels();
    for (auto* p : {&miuiWidgetGuidePanel, &vivoWidgetGuidePanel, &generalWidgetGuidePanel}) Hide(*p);
}

void AndroidWidgetLauncher::OnDestroy() {
    click_.Disconnect();
    // Unregisters only itself. If a newer launcher has taken the place, clearing it here would cut
    // that one off.
    if (Services<AndroidWidgetLauncher>::RegisteredOnly() == this) Services<AndroidWidgetLauncher>::Set(nullptr);
}

void AndroidWidgetLauncher::OnLaunchWidgetPicker() {
    GameLog().Info(std::string(TAG) + "用户点击启动小组件选择器");
    auto& android = AndroidServices::Of(engine()).runtime();
    // Not on Android at all (the desktop build): nothing failed, there is just no home screen here.
    if (!android.IsAndroid()) {
        GameLog().Info(std::string(TAG) + "当前平台不是Android，没有可添加小组件的桌面");
        if (!ShowWidgetToast(widget_texts::NOT_ON_A_PHONE))
            GameLog().Warning(std::string(TAG) + "ToastManager.Instance为null，无法显示消息");
        return;
    }
    int result = 0;
    try {
        JavaObject activity = android.CurrentActivity();
        // The answer is a plain number: 0 for a request made, 1 for a widget already there, -2 for
        // the MIUI guide and -3 for the vivo guide. Any other value, -1 for example, ends in the
        // general guide.
        result = android.CallStaticInt(HELPER_CLASS, "openWidgetPicker", {activity});
        activity.Dispose();
        GameLog().Info(fmt::format("{}openWidgetPicker返回结果: {}", TAG, result));
    } catch (const std::exception& e) {
        GameLog().Error(std::string(TAG) + "启动小组件选择器失败: " + e.what());
        // The error panel is optional, so it is tested here; passing an unset one to ShowGuide
        // would log a warning about a missing panel.
        if (errorWidgetGuidePanel) ShowGuide(errorWidgetGuidePanel, "错误引导", widget_texts::ERROR_GUIDE);
        else ShowTitledMessage(TAG, widget_texts::ERROR_GUIDE);
        return;
    }
    switch (result) {
        case 0: GameLog().Info(std::string(TAG) + "已成功发起小组件固定请求"); break;
        case 1:
            if (!ShowWidgetToast(widget_texts::ALREADY_ON_HOME_SCREEN))
                GameLog().Warning(std::string(TAG) + "ToastManager.Instance为null，无法显示消息");
            break;
        case -2: ShowGuide(miuiWidgetGuidePanel, "MIUI", widget_texts::MIUI_GUIDE); break;
        case -3: ShowGuide(vivoWidgetGuidePanel, "vivo", widget_texts::VIVO_GUIDE); break;
        default:
            GameLog().Warning(std::string(TAG) + "小组件固定请求失败");
            ShowGuide(generalWidgetGuidePanel, "通用", widget_texts::GENERAL_GUIDE);
            break;
    }
}

// Both a missing panel and an exception end in ShowTitledMessage with the same text, so the player
// still gets the instructions. "which" is used only in log lines.
void AndroidWidgetLauncher::ShowGuide(Ref<GameObject>& panel, const char* which, const TitledMessage& message) {
    GameObject* p = panel.get();
    if (!p) {
        GameLog().Warning(fmt::format("{}{}引导面板未设置，使用Toast显示", TAG, which));
        ShowTitledMessage(TAG, message);
        return;
    }
    try {
        // A popup controller opens its own panel; an object without one is simply switched on.
        if (auto* popup = p->GetComponent<WidgetGuidePopupController>()) popup->ShowPopup();
        else p->SetActive(true);
        if (showDebugInfo) GameLog().Info(fmt::format("{}显示{}引导面板", TAG, which));
    } catch (const std::exception& e) {
        GameLog().Error(fmt::format("{}显示{}引导面板失败: {}", TAG, which, e.what()));
        ShowTitledMessage(TAG, message);
    }
}

void AndroidWidgetLauncher::Hide(Ref<GameObject>& panel) {
    if (GameObject* p = panel.get()) p->SetActive(false);
}

// Covers the error and added panels too, which Start does not hide. Unset and already hidden
// panels are skipped.
void AndroidWidgetLauncher::CloseAllPopups() {
    for (auto* p : {&miuiWidgetGuidePanel, &vivoWidgetGuidePanel, &generalWidgetGuidePanel, &errorWidgetGuidePanel,
                    &widgetAddedPanel})
        if (GameObject* g = p->get(); g && g->activeSelf()) g->SetActive(false);
}

// The message is only logged, and only with showDebugInfo on; the player sees the fixed
// ADDED_MESSAGE.
void AndroidWidgetLauncher::OnWidgetAddedSuccess(const std::string& message) {
    if (showDebugInfo) GameLog().Info(std::string(TAG) + "收到小组件添加成功回调: " + message);
    if (widgetAddedPanel) ShowGuide(widgetAddedPanel, "添加成功", widget_texts::ADDED_MESSAGE);
    else ShowTitledMessage(TAG, widget_texts::ADDED_MESSAGE);
}

void AndroidWidgetLauncher::HandleWidgetAddedSuccess() {
    if (auto* launcher = instance()) launcher->OnWidgetAddedSuccess("Widget added successfully");
    else GameLog().Warning(std::string(TAG) + "无法处理成功回调，实例不存在");
}

// Depends on the parents as well as on this object, and is false on iOS once Start has switched
// the object off.
bool AndroidWidgetLauncher::IsLauncherVisible() const { return gameObject()->activeInHierarchy(); }

}  // namespace pomelu
