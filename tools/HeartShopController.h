#pragma once
// The heart shop: lists the catalogue's shop pets with icon, name and price (white when the wallet can
// pay, red and disabled when not, redrawn on every change of hearts), asks for confirmation, and buys:
// charges the price, has the spawner create the pet under the next id with the catalogue's name,
// introduction and needs, and selects it. At most MAX_PETS pets. The panel slides in and out; the
// confirmation dialog pops.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/PetConfigData.h"
#include "core/SharedInstance.h"
#include "persistence/SaveData.h"
#include "pets/PetSpawner.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "tools/PanelMotion.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class HeartShopItem;
class PetController2D;
class PlayerManager;

class HeartShopController : public Component, public IHeartShop {
public:
    POMELU_COMPONENT(HeartShopController)
    POMELU_SERVICE(FindOnly, DestroyNewcomerObject)
    static constexpr int MAX_PETS = 4;

    // Settings.
    Ref<GameObject> shopPanel;
    Ref<GameObject> purchaseConfirmPanel;
    Ref<GameObject> shadowCover;  // may be none
    Ref<GameObject> closeButton;
    Ref<GameObject> shopScrollRect;
    std::string shopItemPrefab;  // template path of one entry (carries a HeartShopItem)
    Ref<GameObject> shopItemContainer;
    Ref<GameObject> confirmPurchaseButton, cancelPurchaseButton;
    float animationDuration = 0.3f;
    Ease animationEase = Ease::OutBack;
    Vec2 hiddenPosition{0, 50};
    std::string maxPetsMessage = "宠物数量已达上限（{0}/{1}），无法购买更多宠物";
    std::string insufficientFundsMessage = "爱心货币不足，需要{0}个爱心，当前只有{1}个";
    std::string purchaseSuccessMessage = "成功购买{0}！";
    std::string purchaseFailedMessage = "购买失败，请稍后重试";
    // When the purchase could not be saved (and the save manager showed no reason of its own).
    std::string saveFailedMessage = "存档保存失败，请重试";

    // How a bought pet is made: the spawner's AddNewPet by default (tests put a fake here). Gets the
    // complete record and the payment that must reach the file in the same write.
    std::function<Task<NewPetResult>(PetSaveData record, NewPetAlongside payment)> createPet;

    // The registered shop, else the first in the scene, else none.
    static HeartShopController* Instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenShop() override;
    void CloseShop() override;
    void ToggleShop();
    bool IsShopOpen() const { return isShopOpen_; }
    int GetMaxPets() const { return MAX_PETS; }
    bool CanPurchaseMorePets() const { return GetCurrentPetCount() < MAX_PETS; }
    // Pet records of the current save (0 without one).
    int GetCurrentPetCount() const;
    void UpdateShopDisplay();

    void OnShopItemClicked(const PetConfigData& pet);
    void OnConfirmPurchase();
    void OnCancelPurchase();
    // Creates the named pet and charges it in one blocking save; true when bought. Any failure leaves
    // hearts, pets and save as they were.
    Task<bool> ExecutePurchase(const PetConfigData& pet);

    const std::vector<PetConfigData>& shopPets() const { return shopPets_; }
    std::vector<HeartShopItem*> shopItemInstances() const;
    const std::optional<PetConfigData>& selectedPetForPurchase() const { return selectedPetForPurchase_; }
    bool IsConfirmShowing() const;
    bool IsPurchasing() const { return purchasing_; }

private:
    void PreparePanel();
    void LoadShopPets();
    void GenerateShopItems();
    void ClearShopItems();
    void RefreshAllPrices();
    void ShowShopPanel(bool animated);
    void HideShopPanel(bool animated);
    void AfterHidden();
    void NotifyBottomPanel();
    void ShowPurchaseConfirm(const PetConfigData& pet);
    void ShowPetInDialog(GameObject& dialog, const PetConfigData& pet);
    void HidePurchaseConfirm();
    void FollowWallet();
    void Toast(const std::string& message);
    Coroutine ScrollFixAfterGenerate();
    Coroutine ScrollFixAfterShow();
    Coroutine ConfirmRoutine(PetConfigData pet);
    Coroutine PurchaseRoutine(PetConfigData pet, TaskCompletionSource<bool> done);

    std::vector<PetConfigData> shopPets_;
    std::vector<Ref<HeartShopItem>> shopItemInstances_;
    std::optional<PetConfigData> selectedPetForPurchase_;
    bool isShopOpen_ = false;
    bool purchasing_ = false;
    bool purchaseNotSaved_ = false;  // the last purchase failed on its write (shown by its own toast)
    bool registered_ = false;
    PanelSlide slide_;
    TweenHandle dialogTween_;
    ScopedConnection walletListener_;
    std::vector<ScopedConnection> clicks_;
};

}  // namespace pomelu
