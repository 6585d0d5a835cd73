#pragma once
// The title screen of the "Start" scene: the sign-in gate (start stays hidden until the player is
// signed in, when sign-in is required), the save summary with delete behind a confirmation, and start,
// which opens first-pet selection (no save holding a pet) or covers the screen and loads the room.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class ISignInManager;

class GameStartManager : public Component {
public:
    POMELU_COMPONENT(GameStartManager)

    // Settings.
    Ref<GameObject> startGameButton, deleteSaveButton, confirmDeleteButton, cancelDeleteButton, retryLoginButton;
    Ref<GameObject> saveInfoPanel;       // area of the summary line
    Ref<GameObject> saveInfoText;        // Text
    Ref<GameObject> deleteConfirmPanel;
    Ref<GameObject> loginPanel;          // sign-in status
    Ref<GameObject> loginInfoText;       // Text
    std::string gameplaySceneName = "Gameplay";
    std::string transitionOverlayPrefab;
    std::string saveInfoFormat = "{0}";  // {0} last save time (or "未知"), {1} pets, {2} hearts
    bool requireLogin = true;
    std::string loginInProgressText = "正在连接TapTap...";
    std::string loginFailedText = "登录失败，请重试";

    // Refreshes the summary (the start scene's loading manager calls it after a return from the room).
    void RefreshSaveInfoPublic() { RefreshSaveInfo(); }

    // Whether sign-in is required in this run (the setting, or the account side's override; never
    // without a login manager).
    bool SignInRequired() const;
    bool isCheckingLogin() const { return isCheckingLogin_; }
    bool loginCheckCompleted() const { return loginCheckCompleted_; }

    // The screen's handlers (bound to the buttons).
    void OnStartGameClicked();
    void OnDeleteSaveClicked();
    void OnConfirmDelete();
    void OnCancelDelete();
    void OnRetryLogin();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshSaveInfo();
    void SetUpSignIn();
    void StartLoginCheck();
    void CheckCurrentStatus();
    void PassGate(bool touchButton);
    void ShowLoginInProgress();
    void ShowLoginFailed();
    bool ShowLoginUnavailable();  // the sign-in panel says sign-in cannot work; false when it can
    bool LoginPanelShowing() const;
    void OnLoginSuccess();
    void OnSDKReady();
    void OnLoginFailedOrCancelled();
    void OnLogout();
    void EnsureUIManager();
    void TransitionToGameplay();
    void LoadGameplayScene();
    void FailToStart(const std::string& toast);
    void SetStartUsable(bool usable);
    void ShowToast(const std::string& text);
    ISignInManager* Login() const;

    Ref<GameObject> leaveOverlay_;   // the cover on its way in before the room loads
    Ref<ISignInManager> login_;  // the login manager in use
    bool isCheckingLogin_ = false;
    bool loginCheckCompleted_ = false;
    bool starting_ = false;
    ScopedConnection buttonClicks_[5];
    ScopedConnection loginEvents_[5];
};

}  // namespace pomelu
