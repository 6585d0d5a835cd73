#pragma once
// Signs the player in with TapTap: waits for the SDK, restores the stored sign-in or starts one, runs the
// age-compliance check on the account and reports the outcome through five events.
#include <optional>
#include <string>

#include "account/TapTapComplianceManager.h"
#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/taptap/TapTapTypes.h"

namespace pomelu {

class TapTapLoginManager : public Component {
public:
    POMELU_COMPONENT(TapTapLoginManager)
    POMELU_SERVICE(RegisteredOnly, KeepFirstPersistent)
    static constexpr const char* DEFAULT_DISPLAY_NAME = "TapTap用户";

    // Settings.
    bool useBasicInfoScope = true;  // scope "basic_info", else "public_profile"
    bool enableCompliance = true;   // run the compliance check after sign-in

    Signal<const TapTapAccount&> OnLoginSuccess;  // admitted; CurrentAccount is set
    Signal<const std::string&> OnLoginFailed;
    Signal<> OnLoginCancelled;
    Signal<> OnLogout;  // the account was dropped; CurrentAccount is none
    Signal<> OnSDKReady;

    static TapTapLoginManager* Instance();

    const std::optional<TapTapAccount>& CurrentAccount() const { return currentAccount_; }
    bool IsLoggedIn() const { return currentAccount_.has_value(); }
    bool IsSDKInitialized() const { return sdkInitialized_; }
    // The player passed sign-in and compliance and has not been dropped since.
    bool IsAdmitted() const { return admitted_; }
    // A platform sign-in (or the stored sign-in check a request waits for) is running.
    bool IsLoginInProgress() const { return loginInFlight_ || deferredLogin_; }
    TapTapComplianceManager* complianceManager() const { return complianceManager_.get(); }

    // Starts a sign-in; the outcome arrives through the events. A request while one is running joins it.
    void StartLoginAsync();
    void Logout();
    Task<std::optional<TapTapAccount>> GetCurrentUserInfoAsync();
    std::string GetUserDisplayName() const;
    std::optional<std::string> GetUserAvatarUrl() const;
    std::optional<std::string> GetUserOpenId() const;
    std::optional<std::string> GetUserUnionId() const;

    // useBasicInfoScope, enableCompliance.
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetupCompliance();
    void Unsubscribe();
    Coroutine WaitForSdk();
    void CheckStoredSignIn();
    void RunPlatformLogin();
    void StartComplianceFor(const TapTapAccount& account);
    void DropAccount();
    // Compliance outcomes.
    void OnCompliancePassed(int code, const std::string& extra);
    void OnComplianceExited();
    void OnComplianceSwitchAccount();
    void OnComplianceRefused(int code, const std::string& extra);
    void OnComplianceRealNameStop();

    bool registered_ = false;
    bool sdkInitialized_ = false;
    bool admitted_ = false;
    bool storedCheckRunning_ = false;
    bool loginInFlight_ = false;
    bool deferredLogin_ = false;  // a request waits for the stored sign-in check
    std::optional<TapTapAccount> currentAccount_;
    Ref<TapTapComplianceManager> complianceManager_;
    ScopedConnection compliance_[8];  // the compliance manager's eight outcomes
};

}  // namespace pomelu
