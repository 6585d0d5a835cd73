/*
 * Runs the heart shop: a panel that slides in with one entry per pet on sale, a dialog that asks
 * before buying, and the purchase itself. A tap on an entry goes through the limit and price
 * checks to the dialog, and confirming starts a coroutine that creates the pet, with the price
 * taken through a callback during the creation. The entries are thrown away on closing and built
 * anew on opening. Two flags guard the flow: isShopOpen_ stays set until the panel has slid out,
 * and purchasing_ while a purchase is waited for.
 */
#include "tools/HeartShopController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "catalogue/PetDatabaseManager.h"
#include "core/SharedInstance.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "pets/PetController2D.h"
#include "pets/PetManager.h"
#include "pets/PetSpawner.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/render/CanvasGroup.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "tools/HeartShopItem.h"
#include "tools/UIRefs.h"
#include "ui/BottomPanelController.h"
#include "ui/ToastManager.h"

namespace pomelu {

HeartShopController* HeartShopController::Instance() { return ServiceOf<HeartShopController>(); }

void HeartShopController::Fields(FieldVisitor& v) {
    v("shopPanel", shopPanel);
    v("purchaseConfirmPanel", purchaseConfirmPanel);
    v("shadowCover", shadowCover);
    v("closeButton", closeButton);
    v("shopScrollRect", shopScrollRect);
    v("shopItemPrefab", shopItemPrefab);
    v("shopItemContainer", shopItemContainer);
    v("confirmPurchaseButton", confirmPurchaseButton);
    v("cancelPurchaseButton", cancelPurchaseButton);
    v("animationDuration", animationDuration);
    EaseField(v, "animationEase", animationEase);
    v("hiddenPosition", hiddenPosition);
    v("maxPetsMessage", maxPetsMessage);
    v("insufficientFundsMessage", insufficientFundsMessage);
    v("purchaseSuccessMessage", purchaseSuccessMessage);
    v("purchaseFailedMessage", purchaseFailedMessage);
    v("saveFailedMessage", saveFailedMessage);
}

void HeartShopController::Awake() {
    ExistingService<HeartShopController>();  // an earlier shop in the scenes counts as registered
    registered_ = JoinServices(this);
}

void HeartShopController::Start() {
    // A shop that could not join as the service stays idle: it builds no entries, connects no
    // buttons and leaves nothing to unregister in OnDestroy.
    if (!registered_) return;
    PreparePanel();
    LoadShopPets();
    ClearShopItems();
    GenerateShopItems();

    // A reference without a button is passed over. The connections are collected in clicks_ so
    // that OnDestroy can cut them all.
    auto bind = [this](const Ref<GameObject>& ref, std::function<void()> fn) {
        if (auto* button = ComponentOf<Button>(ref))
            clicks_.push_back(button->onClick.Connect(std::move(fn)));
    };
    bind(closeButton, [this] { CloseShop(); });
    bind(confirmPurchaseButton, [this] { OnConfirmPurchase(); });
    bind(cancelPurchaseButton, [this] { OnCancelPurchase(); });
    FollowWallet();
}

// The slide, the dialog tween and the signal handlers all call back into this object, so they are
// stopped before it goes.
void HeartShopController::OnDestroy() {
    slide_.Kill();
    dialogTween_.Kill();
    walletListener_.Disconnect();
    for (auto& c : clicks_)
        c.Disconnect();
    clicks_.clear();
    if (registered_) LeaveServices(this);
}

// The new amount in the signal is ignored because the whole list is redrawn. With no wallet at
// Start nothing is followed, and prices are then redrawn only when the entries are built.
void HeartShopController::FollowWallet() {
    PlayerManager* wallet = PlayerManager::Instance();
    if (!wallet) return;
    walletListener_ = wallet->OnCurrencyChanged.Connect([this](int) { RefreshAllPrices(); });
}

void HeartShopController::PreparePanel() {
    GameObject* panel = shopPanel.get();
    if (!panel) return;
    slide_.Prepare(*panel);
    if (!slide_.rect()) engine().log().Error("[HeartShopController] 商店面板缺少布局组件");
    // The hidden state is set before the panel is activated, so it does not flash up in its open
    // place. The panel then stays active while closed.
    slide_.SetHidden(hiddenPosition);
    panel->SetActive(true);
    if (auto* scroll = ComponentOf<ScrollRect>(shopScrollRect)) scroll->SetOffset(0);
}

void HeartShopController::LoadShopPets() {
    PetDatabaseManager* db = PetDatabaseManager::Instance();
    if (db && db->IsDatabaseLoaded()) {
        shopPets_ = db->GetShopPets();
        return;
    }
    engine().log().Error("宠物数据库未加载，无法获取商店宠物");
    // Without a catalogue the list is emptied, so the shop shows no entries instead of old ones.
    shopPets_.clear();
}

void HeartShopController::GenerateShopItems() {
    GameObject* container = shopItemContainer.get();
    if (shopItemPrefab.empty() || !container) {
        engine().log().Error("[HeartShopController] 商店条目模板或容器未设置");
        return;
    }
    for (const auto& pet : shopPets_) {
        GameObject* entry = Instantiate(engine(), shopItemPrefab, &container->transform());
        if (!entry) continue;
        auto* item = entry->GetComponent<HeartShopItem>();
        if (!item) {
            engine().log().Error("[HeartShopController] 商店条目模板上没有HeartShopItem组件");
            // The template made an object that cannot act as an entry; it is removed, or it would
            // stay in the list as a row nobody can use.
            engine().scenes().ActiveScene().Destroy(entry);
            continue;
        }
        entry->SetName(pet.petId);  // "HeartShop/Panel/Scroll/Content/dog_001" for scripted taps
        item->Initialize(pet, [this](const PetConfigData& p) { OnShopItemClicked(p); });
        shopItemInstances_.emplace_back(item);
    }
    // Drawn by what the wallet can pay from the start, not only after the next change of hearts.
    RefreshAllPrices();
    GameObject* panel = shopPanel.get();
    // The scroll correction runs over several frames, so it is started only for a panel that is
    // active in the scene.
    if (shopScrollRect.get() && panel && panel->activeInHierarchy()) StartCoroutine(ScrollFixAfterGenerate());
}

void HeartShopController::ClearShopItems() {
    for (auto& ref : shopItemInstances_)
        if (auto* item = ref.get()) Destroy(item->gameObject());
    // Emptied at once, so a refresh right after this does not touch entries that are on their way
    // out.
    shopItemInstances_.clear();
}

// Leaves out entries that were destroyed by someone else in the meantime, so callers need no null
// check.
std::vector<HeartShopItem*> HeartShopController::shopItemInstances() const {
    std::vector<HeartShopItem*> out;
    for (auto& ref : shopItemInstances_)
        if (auto* item = ref.get()) out.push_back(item);
    return out;
}

void HeartShopController::RefreshAllPrices() {
    // Worked out once, since the limit is the same for every entry: with MAX_PETS pets or more,
    // all are marked as out of reach.
    bool full = GetCurrentPetCount() >= MAX_PETS;
    for (auto* item : shopItemInstances()) {
        item->RefreshPriceDisplay();
        item->ShowLimitReached(full);
    }
}

void HeartShopController::UpdateShopDisplay() {
    ClearShopItems();
    GenerateShopItems();
}

// The new entries get two frames before the layout is redone, and only then is the list put back
// to offset 0. The scroll view is looked up after the waits because it may be gone by then.
Coroutine HeartShopController::ScrollFixAfterGenerate() {
    co_await NextFrame();
    co_await NextFrame();
    engine().Service<UIService>().RefreshLayout();
    if (auto* scroll = ComponentOf<ScrollRect>(shopScrollRect)) scroll->SetOffset(0);
}

Coroutine HeartShopController::ScrollFixAfterShow() {
    co_await NextFrame();
    engine().Service<UIService>().RefreshLayout();
    co_await NextFrame();
    if (auto* scroll = ComponentOf<ScrollRect>(shopScrollRect)) scroll->SetOffset(0);
    // Once more after the offset is set, so the entries are laid out for the final position.
    engine().Service<UIService>().RefreshLayout();
}

int HeartShopController::GetCurrentPetCount() const {
    SaveManager* saves = ExistingService<SaveManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    // No save counts as no pets, so the limit does not refuse a purchase in that case.
    return save ? static_cast<int>(save->petsData.size()) : 0;
}

// --- opening and closing ---------------------------------------------------------------------------

void HeartShopController::OpenShop() {
    if (!shopPanel.get() || isShopOpen_) return;
    // Set before the slide begins, so a second call while the panel is still moving does nothing.
    isShopOpen_ = true;
    ShowShopPanel(true);
}

void HeartShopController::CloseShop() {
    if (!shopPanel.get() || !isShopOpen_) return;
    // The open flag is not cleared here but in AfterHidden, so OpenShop is ignored until the panel
    // has gone.
    HideShopPanel(true);
}

void HeartShopController::ToggleShop() {
    if (isShopOpen_) CloseShop();
    else OpenShop();
}

void HeartShopController::ShowShopPanel(bool animated) {
    // A slide still under way would go on moving the panel against the new one.
    slide_.Kill();
    LoadShopPets();
    ClearShopItems();
    GenerateShopItems();
    if (animated) {
        // The hidden position is an offset from the open place: with the panel open at (0, 100)
        // and an offset of (0, -800) the slide would start at (0, -700).
        if (auto* r = slide_.rect()) r->anchoredPosition = slide_.shownPosition() + hiddenPosition;
        if (auto* g = slide_.group()) g->SetAlpha(0);
    }
    slide_.Show(animated, animationDuration, animationEase, hiddenPosition, 0.7f, false,
                [this] { StartCoroutine(ScrollFixAfterShow()); });
}

void HeartShopController::HideShopPanel(bool animated) {
    slide_.Kill();
    ClearShopItems();
    slide_.Hide(animated, animationDuration, animationEase, hiddenPosition, 0.7f, false, [this] { AfterHidden(); });
}

// Runs at the end of the slide: only now does the shop count as closed, a dialog left open is put
// away, and the bottom bar is told.
void HeartShopController::AfterHidden() {
    isShopOpen_ = false;
    if (IsConfirmShowing()) HidePurchaseConfirm();
    NotifyBottomPanel();
}

void HeartShopController::NotifyBottomPanel() {
    auto* bar = engine().scenes().FindObjectOfType<BottomPanelController>();
    // Reported only if the bar still has this shop as its active function; otherwise the message
    // would concern a panel the player has already left.
    if (bar && bar->GetCurrentActiveFunction() == BottomPanelController::FunctionType::HeartShop)
        bar->OnFunctionPanelClosed(BottomPanelController::FunctionType::HeartShop);
}

// --- buying ----------------------------------------------------------------------------------------

void HeartShopController::Toast(const std::string& message) {
    if (auto* toasts = ToastManager::Instance()) toasts->ShowToast(message);
}

void HeartShopController::OnShopItemClicked(const PetConfigData& pet) {
    int count = GetCurrentPetCount();
    // The same limit as in RefreshAllPrices, count >= MAX_PETS. It is checked before the price, so
    // a player with too many pets is told that first.
    if (count > MAX_PETS - 1) {
        Toast(Format(maxPetsMessage, count, MAX_PETS));
        return;
    }
    // An entry the wallet cannot pay answers with what is missing instead of opening the dialog.
    PlayerManager* wallet = PlayerManager::Instance();
    int hearts = wallet ? wallet->HeartCurrency() : 0;
    // Exactly enough hearts pass. At a price of 50 with 30 in the wallet the message gets 50 and
    // then 30; a missing wallet counts as 0.
    if (hearts < pet.heartCost) {
        Toast(Format(insufficientFundsMessage, pet.heartCost, hearts));
        return;
    }
    ShowPurchaseConfirm(pet);
}

bool HeartShopController::IsConfirmShowing() const {
    GameObject* dialog = purchaseConfirmPanel.get();
    // Still true while the dialog shrinks, because it is switched off only when that tween ends.
    return dialog && dialog->activeSelf();
}

void HeartShopController::ShowPurchaseConfirm(const PetConfigData& pet) {
    selectedPetForPurchase_ = pet;
    GameObject* dialog = purchaseConfirmPanel.get();
    if (!dialog) return;
    ShowPetInDialog(*dialog, pet);
    SetActive(shadowCover, true);
    // The shop's close button is put away while the question is open; HidePurchaseConfirm brings
    // it back.
    SetActive(closeButton, false);
    // An earlier hiding tween would switch the dialog off again when it ends, so it is stopped
    // before the dialog is shown.
    dialogTween_.Kill();
    dialog->SetActive(true);
    dialog->transform().SetLocalScale({0, 0, 0});
    dialogTween_ = TweenScale(dialog->transform(), Vec3{1, 1, 1}, animationDuration).SetEase(animationEase);
}

// Each part is optional and skipped when the template lacks it. A pet without a picture name
// leaves the image as it was.
void HeartShopController::ShowPetInDialog(GameObject& dialog, const PetConfigData& pet) {
    // The dialog's template may carry the pet's picture, name and price beside the question.
    if (Transform* t = dialog.transform().Find("PetIcon"))
        if (auto* img = t->gameObject()->GetComponent<Image>(); img && !pet.headIconImage.empty()) img->SetSprite(pet.headIconImage);
    if (Transform* t = dialog.transform().Find("PetName"))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->SetText(pet.petName);
    if (Transform* t = dialog.transform().Find("Price/CostValue"))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->SetText(std::to_string(pet.heartCost));
}

void HeartShopController::HidePurchaseConfirm() {
    GameObject* dialog = purchaseConfirmPanel.get();
    if (!dialog) return;
    dialogTween_.Kill();
    // Held as a reference that can turn null, because the dialog may be destroyed before the tween
    // ends. The cover and the close button change back only at that end.
    Ref<GameObject> d(dialog);
    dialogTween_ = TweenScale(dialog->transform(), Vec3{0, 0, 0}, animationDuration)
                       .SetEase(Ease::InBack)
                       .OnComplete([this, d] {
                           if (GameObject* g = d.get()) g->SetActive(false);
                           SetActive(shadowCover, false);
                           SetActive(closeButton, true);
                       });
}

void HeartShopController::OnCancelPurchase() {
    // With the choice dropped, a late tap on the confirm button finds nothing to buy.
    selectedPetForPurchase_.reset();
    HidePurchaseConfirm();
}

void HeartShopController::OnConfirmPurchase() {
    // A second tap while the first purchase is still being made would charge twice.
    if (!selectedPetForPurchase_ || purchasing_) return;
    // The routine takes its own copy of the pet, so a cancel that clears the choice during the
    // purchase does not pull the data away.
    StartCoroutine(ConfirmRoutine(*selectedPetForPurchase_));
}

// Hearts and pet count are checked again because either may have changed while the dialog was
// open.
Coroutine HeartShopController::ConfirmRoutine(PetConfigData pet) {
    PlayerManager* wallet = PlayerManager::Instance();
    int hearts = wallet ? wallet->HeartCurrency() : 0;
    if (hearts < pet.heartCost) {
        Toast(Format(insufficientFundsMessage, pet.heartCost, hearts));
        HidePurchaseConfirm();
        co_return;
    }
    int count = GetCurrentPetCount();
    if (count > MAX_PETS - 1) {
        Toast(Format(maxPetsMessage, count, MAX_PETS));
        HidePurchaseConfirm();
        co_return;
    }
    purchasing_ = true;
    Task<bool> purchase = ExecutePurchase(pet);
    co_await Until([purchase] { return purchase.IsDone(); });
    purchasing_ = false;
    // The result is read only from a task that ended well; a failed one counts as not bought.
    bool bought = purchase.IsCompletedSuccessfully() && purchase.Result();
    if (bought) Toast(Format(purchaseSuccessMessage, pet.petName.empty() ? std::string("未知宠物") : pet.petName));
    else if (!purchaseNotSaved_) Toast(purchaseFailedMessage);  // a failed save has said so already
    HidePurchaseConfirm();
}

// Turns the routine into a task the caller can wait for. The routine gets the other end of it and
// reports through SetResult.
Task<bool> HeartShopController::ExecutePurchase(const PetConfigData& pet) {
    TaskCompletionSource<bool> done(engine());
    StartCoroutine(PurchaseRoutine(pet, done));
    return done.task();
}

// The pet is taken by value because the routine goes on after ExecutePurchase has returned. Each
// way out sets a result, or ConfirmRoutine would wait forever with purchasing_ still set.
Coroutine HeartShopController::PurchaseRoutine(PetConfigData pet, TaskCompletionSource<bool> done) {
    purchaseNotSaved_ = false;
    PlayerManager* wallet = PlayerManager::Instance();
    // Refused before anything is created or charged. A price of 0 or less is refused as well, so
    // an entry without a proper price cannot be had for nothing.
    if (!wallet || !wallet->HasEnoughCurrency(pet.heartCost) || pet.heartCost <= 0) {
        engine().log().Error("扣除爱心货币失败");
        done.SetResult(false);
        co_return;
    }
    // The whole pet as the catalogue describes it; it reaches the file only together with its price.
    PetSaveData record(pet.PrefabName());
    record.displayName = pet.petName;
    record.introduction = pet.introduction;
    // The fraction is cut off and the result kept within 0 to 100: 87.9 becomes 87, 130 becomes
    // 100 and -5 becomes 0.
    record.energy = std::clamp(static_cast<int>(std::trunc(pet.baseEnergy)), 0, 100);
    record.satiety = std::clamp(static_cast<int>(std::trunc(pet.baseSatiety)), 0, 100);

    Ref<PlayerManager> paidFrom(wallet);
    // Shared between the payment and the refund. A plain bool would be copied into each lambda,
    // and the refund would never learn that hearts were taken.
    auto charged = std::make_shared<bool>(false);
    auto* log = &engine().log();
    // Handed over to be run during the creation, with the save the pet goes into. Returning false
    // reports that the price could not be taken, and charged then stays false.
    NewPetAlongside payment = [paidFrom, charged, log, cost = pet.heartCost](SaveData& save) {
        PlayerManager* w = paidFrom.get();
        if (!w || !w->SpendHeartCurrency(cost)) {
            log->Error("扣除爱心货币失败");
            return false;
        }
        *charged = true;
        w->WriteTo(save.playerData);  // the price goes into the same write as the pet
        return true;
    };

    Task<NewPetResult> spawn;
    try {
        // A createPet that has been set takes the place of the spawner, with the same record and
        // payment.
        spawn = createPet ? createPet(std::move(record), std::move(payment))
                          : PetSpawner::Instance()->AddNewPet(std::move(record), std::move(payment));
    } catch (const std::exception& e) {
        // An exception becomes a failed task, as does an empty task below, so all these failures
        // meet in the one IsFaulted branch with its refund.
        spawn = Task<NewPetResult>::FromError(e.what(), engine());
    }
    if (!spawn.Valid()) spawn = Task<NewPetResult>::FromError("没有宠物生成器", engine());
    co_await Until([spawn] { return spawn.IsDone(); });

    // Whatever went wrong, hearts taken for a pet that is not there come back (the save already is
    // as it was: the spawner put it back). Quietly: the file holds that amount.
    auto refund = [paidFrom, charged, cost = pet.heartCost] {
        // Nothing was taken, or it has been given back already; clearing the flag below keeps a
        // second call from paying twice.
        if (!*charged) return;
        *charged = false;
        PlayerManager* w = paidFrom.get();
        // If the wallet that paid is gone, the hearts go to the one now in place.
        if (!w) w = PlayerManager::Instance();
        if (!w) return;
        // Has to stand before the hearts are added, and holds until the lambda returns.
        AutoSaveOff quiet(GameDataManager::FindExisting());
        w->AddHeartCurrency(cost);
    };
    // Checked before Result is read, since a failed task has no result to give.
    if (spawn.IsFaulted()) {
        refund();
        engine().log().Error("购买宠物时发生错误: " + spawn.Error());
        done.SetResult(false);
        co_return;
    }
    const NewPetResult result = spawn.Result();
    // The task ended but brought no pet. A failed write is told apart from a failed creation,
    // because the player gets a different message for it.
    if (!result.pet) {
        refund();
        if (result.writeFailed) {
            engine().log().Error("购买未能保存，已取消并退还货币");
            // Tells ConfirmRoutine to leave out its general failure toast. The toast here is
            // skipped as well if the result says the player has been told, so the failure is
            // announced once.
            purchaseNotSaved_ = true;
            if (!result.told) Toast(saveFailedMessage);
        } else {
            engine().log().Error("宠物创建失败，已退还货币");
        }
        done.SetResult(false);
        co_return;
    }
    // Selecting the pet is an extra: without a manager the purchase still counts as done.
    if (auto* pets = PetManager::Instance()) pets->SelectPet(result.pet);
    done.SetResult(true);
}

}  // namespace pomelu
