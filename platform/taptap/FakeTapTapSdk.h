#pragma once
// A scripted TapTap SDK for tests: set what the platform answers, call Emit for compliance results, and
// read back every call the game made.
#include <optional>
#include <string>
#include <vector>

#include "platform/taptap/TapTapSdk.h"

namespace pomelu {

class FakeTapTapSdk final : public TapTapSdk {
public:
    explicit FakeTapTapSdk(Engine& engine) : engine_(engine) {}

    // --- What the platform answers.
    std::optional<TapTapAccount> storedAccount;   // the stored sign-in
    std::string initError;                        // non-empty: Init throws this message
    std::string currentAccountError;              // non-empty: the current-account task faults
    std::string loginError;                       // non-empty: sign-ins fault with this message
    std::string logoutError, registerError, startupError, exitError;
    // When set, a sign-in finishes at once with this (an account also becomes the stored sign-in);
    // otherwise it waits for FinishLogin.
    std::optional<TapTapLoginResult> loginAnswer;
    // When set, each compliance start is answered with this code on the next frame.
    std::optional<int> complianceAnswer;

    // --- What the game did.
    int initCalls = 0;
    bool initialized = false;
    TapTapCoreOptions lastCore;
    std::vector<TapTapModuleOptions> lastModules;
    int currentAccountCalls = 0;
    int loginCalls = 0;
    std::vector<std::string> lastScopes;
    int logoutCalls = 0;
    int registerCalls = 0;
    std::vector<std::string> complianceStarts;
    int exitCalls = 0;

    // --- Driving.
    bool HasCallback() const { return static_cast<bool>(callback_); }
    // Calls the registered compliance callback now (nothing without one).
    void Emit(int code, const std::string& extra = "");
    // Finishes every waiting sign-in with `result`.
    void FinishLogin(const TapTapLoginResult& result);
    int PendingLogins() const { return static_cast<int>(pending_.size()); }

    void Init(const TapTapCoreOptions& core, const std::vector<TapTapModuleOptions>& modules) override;
    Task<std::optional<TapTapAccount>> GetCurrentTapAccount() override;
    Task<TapTapLoginResult> LoginWithScopes(const std::vector<std::string>& scopes) override;
    void Logout() override;
    void RegisterComplianceCallback(ComplianceCallback callback) override;
    void StartupCompliance(const std::string& userIdentifier) override;
    void ExitCompliance() override;

    // A well-formed account for tests.
    static TapTapAccount Account(std::string unionId = "union-1", std::string name = "小明");

private:
    Engine& engine_;
    ComplianceCallback callback_;
    std::vector<TaskCompletionSource<TapTapLoginResult>> pending_;
};

}  // namespace pomelu
