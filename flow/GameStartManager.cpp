/*
 * Drives the title screen from the buttons' clicks and the sign-in manager's events. Start wires
 * the buttons, fills the save summary, obtains the widget bridge and then sets up sign-in, whose
 * gate decides whether the start button or the login panel shows. A start click checks the gate
 * again, then either leads to first-pet selection or slides in a cover and loads the gameplay
 * scene behind it. Failures on that last path meet in FailToStart, which makes the title usable
 * again. Deleting the save goes through a confirmation panel that swaps places with the normal
 * buttons.
 */
#include "flow/GameStartManager.h"

#include <exception>

#include "core/SharedInstance.h"
#include "flow/FirstTimePetSelectionManager.h"
#include "flow/SignInGate.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/OverlaySpawn.h"
#include "ui/ToastManager.h"
#include "ui/TransitionController.h"
#include "ui/UIManager.h"
#include "ui/WidgetSyncHook.h"

namespace pomelu {

namespace {
constexpr const char* kTag = "[GameStartManager] ";

void Show(const Ref<GameObject>& ref, bool show) {
    if (GameObject* g = ref.get()) g->SetActive(show);
}
// Looks at the object's own active flag, not at its parents'; an unset or vanished object counts
// as hidden.
bool Showing(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g && g->activeSelf();
}
Button* ButtonOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<Button>() : nullptr;
}
void SetText(const Ref<GameObject>& ref, const std::string& text) {
    if (GameObject* g = ref.get())
        if (auto* t = g->GetComponent<Text>()) t->SetText(text);
}
}  // namespace

void GameStartManager::Fields(FieldVisitor& v) {
    v("startGameButton", startGameButton);
    v("deleteSaveButton", deleteSaveButton);
    v("confirmDeleteButton", confirmDeleteButton);
    v("cancelDeleteButton", cancelDeleteButton);
    v("retryLoginButton", retryLoginButton);
    v("saveInfoPanel", saveInfoPanel);
    v("saveInfoText", saveInfoText);
    v("deleteConfirmPanel", deleteConfirmPanel);
    v("loginPanel", loginPanel);
    v("loginInfoText", loginInfoText);
    v("gameplaySceneName", gameplaySceneName);
    v("transitionOverlayPrefab", transitionOverlayPrefab);
    v("saveInfoFormat", saveInfoFormat);
    v("requireLogin", requireLogin);
    v("loginInProgressText", loginInProgressText);
    v("loginFailedText", loginFailedText);
}

void GameStartManager::Start() {
    // 1. buttons; the confirmation starts hidden
    const Ref<GameObject>* buttons[5] = {&startGameButton, &deleteSaveButton, &confirmDeleteButton,
                                         &cancelDeleteButton, &retryLoginButton};
    // Paired with the buttons above by index, so both lists must keep the same order: entry 1 is
    // the delete button and OnDeleteSaveClicked.
    void (GameStartManager::*handlers[5])() = {&GameStartManager::OnStartGameClicked, &GameStartManager::OnDeleteSaveClicked,
                                               &GameStartManager::OnConfirmDelete, &GameStartManager::OnCancelDelete,
                                               &GameStartManager::OnRetryLogin};
    for (int i = 0; i < 5; ++i)
        if (Button* b = ButtonOf(*buttons[i])) {
            // Copied out of the table because the click runs long after this local array is gone.
            auto handler = handlers[i];
            buttonClicks_[i] = b->onClick.Connect([this, handler] { (this->*handler)(); });
        }
    Show(deleteConfirmPanel, false);
    // 2. summary
    RefreshSaveInfo();
    // 3. the widget bridge lives from here on
    if (auto& obtain = engine().Service<WidgetSyncHook>().obtainAndroidBridge) {
        // An empty hook skips this step. A failing one is only logged, so sign-in is still set up
        // below.
        std::string error;
        if (obtain(&error)) engine().log().Info(std::string(kTag) + "Android数据桥接已初始化");
        else engine().log().Error(std::string(kTag) + "Android数据桥接初始化失败: " + error);
    }
    // 4. sign-in
    SetUpSignIn();
}

void GameStartManager::OnDestroy() {
    // The handlers capture this, so none may stay connected once the component goes away.
    for (auto& h : buttonClicks_)
        h.Disconnect();
    for (auto& h : loginEvents_) h.Disconnect();
}

ISignInManager* GameStartManager::Login() const { return login_.get(); }

// Without a sign-in manager nobody could ever pass the gate, so none is required then. Otherwise a
// value set on the SignInGate service wins over this component's own setting: an override of false
// opens the gate even when requireLogin is true.
bool GameStartManager::SignInRequired() const {
    if (!Login()) return false;
    const auto& override = engine().Service<SignInGate>().requireLogin;
    return override ? *override : requireLogin;
}

// ---- save summary ----------------------------------------------------------------------------------

void GameStartManager::RefreshSaveInfo() {
    // No value means there is no save to describe; the panel and the delete button then go away
    // together.
    std::optional<SaveFileInfo> info = SaveManager::Instance()->GetSaveFileInfo();
    if (info) {
        Show(saveInfoPanel, true);
        // The argument order is fixed for the configured text: save time, pet count, hearts.
        SetText(saveInfoText, Format(saveInfoFormat, info->saveTime, info->petCount, info->heartCurrency));
        Show(deleteSaveButton, true);
        if (Button* b = ButtonOf(deleteSaveButton)) b->SetInteractable(true);
    } else {
        Show(saveInfoPanel, false);
        Show(deleteSaveButton, false);
    }
}

// ---- sign-in gate ----------------------------------------------------------------------------------

void GameStartManager::SetUpSignIn() {
    auto& gate = engine().Service<SignInGate>();
    ISignInManager* login = gate.provider ? gate.provider(*gameObject()->scene()) : nullptr;
    // Only a manager that is also a component is taken; a null result fails the cast too. In both
    // cases login_ stays empty and the title works without sign-in.
    if (dynamic_cast<Component*>(login)) {
        login_ = Ref<ISignInManager>(login);
        loginEvents_[0] = login->OnLoginSuccess.Connect([this] { OnLoginSuccess(); });
        loginEvents_[1] = login->OnSDKReady.Connect([this] { OnSDKReady(); });
        loginEvents_[2] = login->OnLoginFailed.Connect([this](const std::string&) { OnLoginFailedOrCancelled(); });
        loginEvents_[3] = login->OnLoginCancelled.Connect([this] { OnLoginFailedOrCancelled(); });
        loginEvents_[4] = login->OnLogout.Connect([this] { OnLogout(); });
    }
    StartLoginCheck();
    // Runs after the subscriptions and the first layout: a player who signed in earlier may cause
    // no new success event, so the current state has to open the gate.
    CheckCurrentStatus();
}

// Lays out the title for one of two states. While sign-in is required, the start button, delete
// button and summary are all hidden, leaving the login panel alone.
void GameStartManager::StartLoginCheck() {
    if (SignInRequired()) {
        isCheckingLogin_ = true;
        Show(loginPanel, true);
        ShowLoginInProgress();
        Show(startGameButton, false);
        Show(deleteSaveButton, false);
        Show(saveInfoPanel, false);
    } else {
        Show(loginPanel, false);
        Show(startGameButton, true);
        // Decides about the delete button as well, which may only show when a save exists.
        RefreshSaveInfo();
    }
}

void GameStartManager::CheckCurrentStatus() {
    ISignInManager* login = Login();
    if (!login || !login->IsLoggedIn()) return;
    // Signed in without an account is not enough here: the panel stays and only a warning is
    // logged.
    if (login->HasCurrentAccount()) OnLoginSuccess();
    else engine().log().Warning(std::string(kTag) + "已登录但账号信息为空");
}

void GameStartManager::ShowLoginInProgress() {
    if (ShowLoginUnavailable()) return;
    SetText(loginInfoText, loginInProgressText);
    Show(retryLoginButton, false);
}

void GameStartManager::ShowLoginFailed() {
    if (ShowLoginUnavailable()) return;
    SetText(loginInfoText, loginFailedText);
    Show(retryLoginButton, true);
}

// A non-empty reason from the manager takes the place of both the progress and the failure text
// and withdraws the retry button. Returns true when it did so, which tells the caller to leave the
// panel alone.
bool GameStartManager::ShowLoginUnavailable() {
    ISignInManager* login = Login();
    std::string reason = login ? login->UnavailableReason() : std::string();
    if (reason.empty()) return false;
    SetText(loginInfoText, reason);
    Show(retryLoginButton, false);
    return true;
}

bool GameStartManager::LoginPanelShowing() const { return Showing(loginPanel); }

// Opens the gate and brings the title back, summary included. With touchButton the start button is
// also made clickable; otherwise its state is left as it was.
void GameStartManager::PassGate(bool touchButton) {
    isCheckingLogin_ = false;
    loginCheckCompleted_ = true;
    Show(loginPanel, false);
    Show(startGameButton, true);
    RefreshSaveInfo();
    if (touchButton) SetStartUsable(true);
}

void GameStartManager::OnLoginSuccess() { PassGate(true); }

void GameStartManager::OnSDKReady() {
    // A ready event that arrives after the gate has opened must not start another login.
    if (loginCheckCompleted_) return;
    ISignInManager* login = Login();
    if (!SignInRequired() || (login && login->IsLoggedIn())) {
        PassGate(false);
        return;
    }
    if (LoginPanelShowing()) ShowLoginInProgress();
    if (login) login->StartLoginAsync();
}

void GameStartManager::OnLoginFailedOrCancelled() {
    // A failure reported while the panel is hidden changes nothing on screen.
    if (LoginPanelShowing()) ShowLoginFailed();
}

void GameStartManager::OnLogout() {
    isCheckingLogin_ = false;
    loginCheckCompleted_ = false;
    StartLoginCheck();
    CheckCurrentStatus();
    // The check above has just shown the progress text, but no login is running after a logout. If
    // the panel is still up, it switches to the failure text, whose retry button lets the player
    // sign in again.
    if (LoginPanelShowing()) ShowLoginFailed();
}

void GameStartManager::OnRetryLogin() {
    ShowLoginInProgress();
    if (ISignInManager* login = Login()) login->StartLoginAsync();
}

// ---- start -----------------------------------------------------------------------------------------

void GameStartManager::SetStartUsable(bool usable) {
    if (Button* b = ButtonOf(startGameButton)) b->SetInteractable(usable);
}

void GameStartManager::OnStartGameClicked() {
    // Needed besides the disabled button, since a login success can make the button clickable
    // again while the cover slides in.
    if (starting_) return;  // the cover is already on its way
    SetStartUsable(false);
    ISignInManager* login = Login();
    if (SignInRequired() && !(login && login->IsLoggedIn())) {
        engine().log().Info("[GameStart] 需要登录才能开始游戏");
        // Given back before the login starts, so the player can click again whatever the login's
        // outcome.
        SetStartUsable(true);
        if (login) login->StartLoginAsync();
        return;
    }
    std::optional<SaveFileInfo> info = SaveManager::Instance()->GetSaveFileInfo();
    // A save alone is not enough to enter the room. With petCount 2 the game starts; with petCount
    // 0, or no save, the player picks a first pet instead.
    if (info && info->petCount > 0) {
        EnsureUIManager();
        // Stays set until FailToStart clears it, and the start button stays disabled as well.
        starting_ = true;
        TransitionToGameplay();
        return;
    }
    auto* selection = engine().scenes().FindObjectOfType<FirstTimePetSelectionManager>(true);
    if (!selection) {
        engine().log().Error("未找到FirstTimePetSelectionManager组件！");
        SetStartUsable(true);
        ShowToast("宠物选择系统未找到");
        return;
    }
    selection->ForceShowPetSelection();
    SetStartUsable(true);
}

void GameStartManager::EnsureUIManager() {
    if (engine().scenes().FindObjectOfType<UIManager>(true)) return;
    if (GameObject* g = Instantiate(engine(), "Prefab/Manager/UIManager")) g->SetName("UIManager");
}

void GameStartManager::TransitionToGameplay() {
    GameObject* overlay =
        StartOverlay(engine(), transitionOverlayPrefab, OverlayEntry::SlideIn, kTag, "直接加载场景");
    // No cover to wait for, so the scene loads at once.
    if (!overlay) {
        LoadGameplayScene();
        return;
    }
    // Loading waits for the cover to finish coming in, so the scene change happens behind it. The
    // cover is remembered below so that a failed load can take it away again.
    OverlayController(overlay)->OnEnterComplete.Connect([this] { LoadGameplayScene(); });
    leaveOverlay_ = Ref<GameObject>(overlay);
}

void GameStartManager::LoadGameplayScene() {
    if (gameplaySceneName.empty()) {
        engine().log().Error(std::string(kTag) + "游戏场景名称未配置");
        FailToStart("场景配置错误");
        return;
    }
    // Checked before the load, while the title is still there to return to.
    if (!SceneKnown(engine(), gameplaySceneName)) {
        engine().log().Error("加载场景失败: 未知场景 " + gameplaySceneName);
        FailToStart("加载游戏失败");
        return;
    }
    engine().scenes().LoadScene(gameplaySceneName);
}

// Back to a usable title: the cover (if it came in) slides away again.
void GameStartManager::FailToStart(const std::string& toast) {
    starting_ = false;
    SetStartUsable(true);
    if (GameObject* overlay = leaveOverlay_.get()) {
        // Forgotten first, so a later failure cannot dismiss the same cover twice.
        leaveOverlay_ = nullptr;
        Ref<GameObject> ref(overlay);
        if (TransitionController* t = OverlayController(overlay)) {
            // Connected before the animation starts so its end is not missed. The reference is
            // looked up again at that moment, as the cover may already be gone.
            t->OnExitComplete.Connect([ref] { if (GameObject* g = ref.get()) Destroy(g); });
            t->PlayExitAnimation();
        } else {
            Destroy(overlay);
        }
    }
    ShowToast(toast);
}

// ---- delete ----------------------------------------------------------------------------------------

void GameStartManager::OnDeleteSaveClicked() {
    // Without the panel there would be no way to confirm or cancel, so the title is left
    // untouched.
    if (!deleteConfirmPanel.get()) {
        engine().log().Error(std::string(kTag) + "删除确认面板未配置");
        return;
    }
    Show(deleteConfirmPanel, true);
    Show(startGameButton, false);
    Show(deleteSaveButton, false);
    Show(saveInfoText, false);
}

void GameStartManager::OnCancelDelete() {
    Show(deleteConfirmPanel, false);
    Show(startGameButton, true);
    Show(deleteSaveButton, true);
    Show(saveInfoText, true);
}

void GameStartManager::OnConfirmDelete() {
    // Closes the confirmation and restores the buttons whatever the outcome. After a successful
    // delete, RefreshSaveInfo then hides the summary and delete button again; after a failed one
    // they stay, so the player can retry.
    OnCancelDelete();
    if (SaveManager::Instance()->DeleteSave()) {
        RefreshSaveInfo();
        ShowToast("存档已删除");
    } else {
        engine().log().Error("存档删除失败");
        ShowToast("删除存档失败");
    }
}

void GameStartManager::ShowToast(const std::string& text) {
    ToastManager* toasts = ExistingService<ToastManager>();
    // The message is dropped when no toast manager exists.
    if (!toasts) return;
    try {
        toasts->ShowToast(text);
    } catch (const std::exception& e) {
        // A toast that throws is logged with its text and goes no further, so the calling flow
        // carries on.
        engine().log().Error(std::string("显示Toast消息时出错: ") + e.what() + "，消息内容: " + text);
    }
}

}  // namespace pomelu
