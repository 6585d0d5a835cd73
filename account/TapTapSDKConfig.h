#pragma once
// The TapTap SDK settings. Watches for the player's privacy consent, initialises the SDK exactly once
// and tells the sign-in managers that it is ready (IsInitialized, OnSDKInitialized).
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "platform/core/Component.h"
#include "platform/taptap/TapTapTypes.h"

namespace pomelu {

class TapTapSDKConfig : public Component {
public:
    POMELU_COMPONENT(TapTapSDKConfig)
    POMELU_SERVICE(RegisteredOnly, KeepFirstPersistent)

    // Settings. An empty client identifier or token is filled from the configuration (taptap.json or the
    // environment) when the component is created.
    std::string clientId;
    std::string clientToken;
    TapTapRegion region = TapTapRegion::China;
    TapTapLanguage language = TapTapLanguage::ZhHans;
    bool enableLog = false;
    bool showSwitchAccount = true;
    bool useAgeRange = false;

    // The registered configuration, or none.
    static TapTapSDKConfig* Instance();
    // Raised each time an initialisation attempt ends initialised (also when it already was).
    static Signal<>& OnSDKInitialized();

    bool IsInitialized() const { return isInitialized_; }
    const std::string& ClientId() const { return clientId; }
    const std::string& ClientToken() const { return clientToken; }
    bool ShowSwitchAccount() const { return showSwitchAccount; }
    bool UseAgeRange() const { return useAgeRange; }
    // Both the client identifier and the token are set (sign-in can work at all).
    bool IsConfigured() const { return !clientId.empty() && !clientToken.empty(); }

    // Whether the consent record says yes; a failure to read it logs an error and counts as no.
    bool HasPrivacyConsent();
    // Initialises now when consent is given, else waits for it (checked every 0.5 s).
    void CheckPrivacyAndInitialize();
    // For an outside trigger (a consent screen that has just closed).
    void CheckAndInitializeIfNeeded();
    // One initialisation attempt.
    void InitializeSDK();
    void ReinitializeSDK();
    bool ValidateConfig();
    // Logs the settings; the token only as set or not.
    void ShowCurrentConfig();
    bool IsWaitingForConsent() const { return consentWait_.IsRunning(); }

    // clientId, enableLog, showSwitchAccount, useAgeRange (the token is never a scene value).
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Coroutine WaitForConsent();
    bool registered_ = false;
    bool isInitialized_ = false;
    CoroutineHandle consentWait_;
};

}  // namespace pomelu
