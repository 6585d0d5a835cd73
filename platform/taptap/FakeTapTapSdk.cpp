/*
 * Plays the platform's part from public fields: a call is counted or recorded first, then a
 * non-empty error field makes it fail, and after that the scripted answer is used. A sign-in
 * without a scripted answer waits in pending_ until FinishLogin settles it. storedAccount links
 * the calls: sign-ins with an account set it, GetCurrentTapAccount reports it and Logout clears
 * it.
 */
#include "platform/taptap/FakeTapTapSdk.h"

#include "platform/async/Dispatcher.h"

namespace pomelu {

TapTapAccount FakeTapTapSdk::Account(std::string unionId, std::string name) {
    return {unionId, "open-" + unionId, std::move(name), "https://example.invalid/avatar.png"};
}

void FakeTapTapSdk::Emit(int code, const std::string& extra) {
    if (callback_) callback_(code, extra);
}

void FakeTapTapSdk::FinishLogin(const TapTapLoginResult& result) {
    // The waiting list is taken out first, so a sign-in started while results are handed out joins
    // a new list and does not disturb this loop.
    auto waiting = std::move(pending_);
    pending_.clear();
    if (result.account) storedAccount = result.account;
    for (auto& source : waiting) source.SetResult(result);
}

void FakeTapTapSdk::Init(const TapTapCoreOptions& core, const std::vector<TapTapModuleOptions>& modules) {
    ++initCalls;
    lastCore = core;
    lastModules = modules;
    // A scripted failure leaves initialized false, so a test can clear initError and call Init
    // again.
    if (!initError.empty()) throw TapTapException(initError);
    if (initialized) throw TapTapException("TapSDK had already been started");
    initialized = true;
}

Task<std::optional<TapTapAccount>> FakeTapTapSdk::GetCurrentTapAccount() {
    ++currentAccountCalls;
    if (!currentAccountError.empty())
        return Task<std::optional<TapTapAccount>>::FromError(currentAccountError, engine_);
    return Task<std::optional<TapTapAccount>>::FromResult(storedAccount, engine_);
}

Task<TapTapLoginResult> FakeTapTapSdk::LoginWithScopes(const std::vector<std::string>& scopes) {
    ++loginCalls;
    lastScopes = scopes;
    if (!loginError.empty()) return Task<TapTapLoginResult>::FromError(loginError, engine_);
    if (loginAnswer) {
        if (loginAnswer->account) storedAccount = loginAnswer->account;
        return Task<TapTapLoginResult>::FromResult(*loginAnswer, engine_);
    }
    pending_.emplace_back(engine_);
    return pending_.back().task();
}

void FakeTapTapSdk::Logout() {
    ++logoutCalls;
    // A scripted failure comes before the reset, so the account stays stored.
    if (!logoutError.empty()) throw TapTapException(logoutError);
    storedAccount.reset();
}

void FakeTapTapSdk::RegisterComplianceCallback(ComplianceCallback callback) {
    ++registerCalls;
    if (!registerError.empty()) throw TapTapException(registerError);
    callback_ = std::move(callback);
}

void FakeTapTapSdk::StartupCompliance(const std::string& userIdentifier) {
    complianceStarts.push_back(userIdentifier);
    if (!startupError.empty()) throw TapTapException(startupError);
    if (complianceAnswer) {
        // The code is copied now; changing complianceAnswer before the post runs does not alter
        // this answer. The callback is looked up only on delivery.
        int code = *complianceAnswer;
        engine_.Service<Dispatcher>().Post([this, code] { Emit(code, ""); });
    }
}

void FakeTapTapSdk::ExitCompliance() {
    ++exitCalls;
    if (!exitError.empty()) throw TapTapException(exitError);
}

}  // namespace pomelu
