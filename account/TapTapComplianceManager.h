#pragma once
// Runs the platform's age-compliance check for one user and turns each result code into an event.
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "platform/core/Component.h"

namespace pomelu {

// A compliance result: the code and the SDK's extra text.
using ComplianceEvent = Signal<int, const std::string&>;

class TapTapComplianceManager : public Component {
public:
    POMELU_COMPONENT(TapTapComplianceManager)
    POMELU_SERVICE(RegisteredOnly, KeepFirstPersistent)

    ComplianceEvent OnLoginSuccess;                 // 500
    Signal<> OnExited;                        // 1000
    Signal<> OnSwitchAccount;                 // 1001
    ComplianceEvent OnPeriodRestrict;               // 1030
    ComplianceEvent OnDurationLimit;                // 1050
    ComplianceEvent OnAgeLimit;                     // 1100
    ComplianceEvent OnInvalidClientOrNetworkError;  // 1200
    Signal<> OnRealNameStop;                  // 9002

    static TapTapComplianceManager* Instance();

    bool IsComplianceActive() const { return isComplianceActive_; }
    const std::string& CurrentUserIdentifier() const { return currentUserIdentifier_; }
    // The result callback was handed to the SDK.
    bool IsCallbackRegistered() const { return callbackRegistered_; }

    void StartupCompliance(const std::string& userIdentifier);
    void ExitCompliance();
    void StartupComplianceWithCurrentAccount();
    void ShowComplianceStatus();
    // What the SDK's callback runs: one result code.
    void HandleComplianceResult(int code, const std::string& extra);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine RegisterCallbackWhenReady();
    bool registered_ = false;
    bool isComplianceActive_ = false;
    bool callbackRegistered_ = false;
    std::string currentUserIdentifier_;
};

}  // namespace pomelu
