/*
 * Answers clicks on a button with a toast. Start subscribes to the Button, and a click runs
 * OnBuildButtonClick, which reads toastMessage at that moment, so a text set after Start still
 * takes effect.
 */
#include "ui/HouseBuildButtonController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/ToastManager.h"

namespace pomelu {

void HouseBuildButtonController::Fields(FieldVisitor& v) {
    v("buildButton", buildButton);
    v("toastMessage", toastMessage);
}

void HouseBuildButtonController::Start() {
    // The controller's own object stands in when buildButton is unset. SetInteractable repeats
    // this choice, and the two must agree or it would disable a different button from the one
    // listened to.
    GameObject* holder = buildButton.get() ? buildButton.get() : gameObject();
    if (auto* b = holder->GetComponent<Button>()) {
        click_ = b->onClick.Connect([this] { OnBuildButtonClick(); });
    }
}

void HouseBuildButtonController::OnDestroy() {
    // The handler captures this, so the connection must not outlive the component.
    click_.Disconnect();
}

void HouseBuildButtonController::SetInteractable(bool interactable) {
    GameObject* holder = buildButton.get() ? buildButton.get() : gameObject();
    if (auto* b = holder->GetComponent<Button>()) b->SetInteractable(interactable);
}

void HouseBuildButtonController::SetToastMessage(const std::string& message) {
    if (!message.empty()) toastMessage = message;
}

void HouseBuildButtonController::OnBuildButtonClick() {
    engine().log().Info("房屋建造按钮被点击！");
    if (ToastManager* toast = ToastManager::Instance()) toast->ShowToast(toastMessage);
    else engine().log().Warning("未找到ToastManager！");
}

}  // namespace pomelu
