/*
 * Keeps a heart number on screen in step with the wallet and passes taps on to the shop. Awake
 * fills in missing references, Start connects the signals and shows the first amount, and every
 * later amount goes through UpdateHeartCount.
 */
#include "tools/HeartShopButtonController.h"

#include "persistence/PlayerManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tools/HeartShopController.h"
#include "tools/UIRefs.h"
#include "ui/ToastManager.h"

namespace pomelu {

void HeartShopButtonController::Fields(FieldVisitor& v) {
    v("shopButton", shopButton);
    v("heartCountText", heartCountText);
}

void HeartShopButtonController::Awake() {
    if (!shopButton.get() && gameObject()->GetComponent<Button>()) shopButton = Ref<GameObject>(gameObject());
    if (!heartCountText.get())
        if (auto* text = gameObject()->GetComponentInChildren<Text>(true)) heartCountText = Ref<GameObject>(text->gameObject());
}

void HeartShopButtonController::Start() {
    if (auto* button = ComponentOf<Button>(shopButton)) {
        click_ = button->onClick.Connect([this] { OnClick(); });
    }
    PlayerManager* wallet = PlayerManager::Instance();
    // Without a wallet nothing is connected, so the 0 stays until someone calls RefreshHeartCount
    // or UpdateHeartCount.
    if (!wallet) {
        engine().log().Warning("HeartShopButtonController: PlayerManager.Instance为空，无法获取爱心货币信息");
        UpdateHeartCount(0);
        return;
    }
    walletListener_ = wallet->OnCurrencyChanged.Connect([this](int amount) { UpdateHeartCount(amount); });
    // The signal reports only changes, so the amount already in the wallet has to be read once by
    // hand.
    UpdateHeartCount(wallet->HeartCurrency());
}

// Both handlers hold a pointer to this object and must not outlive it.
void HeartShopButtonController::OnDestroy() {
    walletListener_.Disconnect();
    click_.Disconnect();
}

void HeartShopButtonController::UpdateHeartCount(int count) {
    // Remembered even when there is no text to write to, so GetCurrentHeartCount still answers.
    currentDisplayedCount_ = count;
    if (auto* text = ComponentOf<Text>(heartCountText)) text->SetText(std::to_string(count));
}

void HeartShopButtonController::RefreshHeartCount() {
    PlayerManager* wallet = PlayerManager::Instance();
    UpdateHeartCount(wallet ? wallet->HeartCurrency() : 0);
}

void HeartShopButtonController::SetInteractable(bool interactable) {
    if (auto* button = ComponentOf<Button>(shopButton)) button->SetInteractable(interactable);
}

void HeartShopButtonController::OnClick() {
    // Looked up at each tap, so a shop that appears after Start is found too.
    if (auto* shop = HeartShopController::Instance()) {
        shop->OpenShop();
        return;
    }
    engine().log().Warning("HeartShopController未找到！");
    if (auto* toasts = ToastManager::Instance()) toasts->ShowToast("爱心商店功能开发中，敬请期待~");
}

}  // namespace pomelu
