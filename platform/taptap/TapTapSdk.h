#pragma once
// The TapTap platform SDK, by operation. The game reaches it through the engine's TapTapPlatform service:
// a desktop simulation in the running game, a scripted fake in tests, and "not on this platform" when
// nothing was installed. Failures are TapTapException (synchronous calls) or faulted tasks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/taptap/TapTapTypes.h"

namespace pomelu {

class TapTapSdk {
public:
    using ComplianceCallback = std::function<void(int code, const std::string& extra)>;
    virtual ~TapTapSdk() = default;

    // Initialises with the core options and the further module option sets. Throws on failure; a second
    // initialisation fails with a message containing "had already been started".
    virtual void Init(const TapTapCoreOptions& core, const std::vector<TapTapModuleOptions>& modules) = 0;
    // The stored sign-in, or none.
    virtual Task<std::optional<TapTapAccount>> GetCurrentTapAccount() = 0;
    // Signs in asking for `scopes`; ends with an account, none, or a cancellation.
    virtual Task<TapTapLoginResult> LoginWithScopes(const std::vector<std::string>& scopes) = 0;
    // Drops the stored sign-in. Throws on failure.
    virtual void Logout() = 0;
    // The one compliance result callback (a later registration replaces it). Throws on failure.
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    // Starts the compliance check for a user; the result arrives through the callback. Throws on failure.
    virtual void StartupCompliance(const std::string& userIdentifier) = 0;
    // Ends the running compliance check. Throws on failure.
    virtual void ExitCompliance() = 0;
    // Play seconds left today for the player whose play is timed (a minor admitted by the check); none
    // when play is not limited (an adult, no check running, or an SDK that does not tell).
    virtual std::optional<double> GetRemainingTime() { return std::nullopt; }
};

// Every call fails: there is no TapTap SDK on this platform.
class UnavailableTapTapSdk final : public TapTapSdk {
public:
    explicit UnavailableTapTapSdk(Engine& engine) : engine_(engine) {}
    void Init(const TapTapCoreOptions&, const std::vector<TapTapModuleOptions>&) override;
    Task<std::optional<TapTapAccount>> GetCurrentTapAccount() override;
    Task<TapTapLoginResult> LoginWithScopes(const std::vector<std::string>&) override;
    void Logout() override;
    void RegisterComplianceCallback(ComplianceCallback) override;
    void StartupCompliance(const std::string&) override;
    void ExitCompliance() override;
    static constexpr const char* MESSAGE = "TapTap SDK is not available on this platform";

private:
    Engine& engine_;
};

// Engine service: the SDK in use.
class TapTapPlatform {
public:
    explicit TapTapPlatform(Engine& engine) : engine_(engine) {}
    TapTapSdk& sdk();
    void Install(std::unique_ptr<TapTapSdk> sdk) { sdk_ = std::move(sdk); }
    bool installed() const { return sdk_ != nullptr; }

private:
    Engine& engine_;
    std::unique_ptr<TapTapSdk> sdk_;
};

}  // namespace pomelu
