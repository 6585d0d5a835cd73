#pragma once
// The desktop stand-in for the TapTap SDK: a stored sign-in in the data folder, a sign-in screen with test
// accounts, a real-name window for an account of unknown age, and age compliance by the rules for minors,
// on the game's wall clock (so --clock-offset moves it). Result codes arrive on a later frame, as the
// platform's do; a minor's allowed hour or budget running out during play is reported when it happens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/taptap/ComplianceRules.h"
#include "platform/taptap/TapTapSdk.h"

namespace pomelu {

// A test account of the simulated service; age -1 is unknown until real-name verification.
struct SimulatedAccount {
    TapTapAccount account;
    int age = -1;
    std::string label;  // what the sign-in screen says about it
};

class SimulatedTapTapSdk final : public TapTapSdk {
public:
    // `rules`: none loads Data/TapTapComplianceRules (defaults when it is missing or damaged).
    explicit SimulatedTapTapSdk(Engine& engine, std::optional<ComplianceRules> rules = std::nullopt);
    ~SimulatedTapTapSdk() override;

    static const std::vector<SimulatedAccount>& TestAccounts();
    static constexpr const char* SIGN_IN_SCREEN = "TapTapSignIn";
    static constexpr const char* REAL_NAME_SCREEN = "TapTapRealName";
    static constexpr const char* NOTICE_SCREEN = "TapTapNotice";
    static constexpr const char* REMINDER_BANNER = "TapTapReminder";
    static constexpr double REMINDER_SECONDS = 5 * 60;  // a minor is told this long before play ends

    void Init(const TapTapCoreOptions& core, const std::vector<TapTapModuleOptions>& modules) override;
    Task<std::optional<TapTapAccount>> GetCurrentTapAccount() override;
    Task<TapTapLoginResult> LoginWithScopes(const std::vector<std::string>& scopes) override;
    void Logout() override;
    void RegisterComplianceCallback(ComplianceCallback callback) override;
    void StartupCompliance(const std::string& userIdentifier) override;
    void ExitCompliance() override;
    std::optional<double> GetRemainingTime() override;

    // What the screens' buttons do (tests and scripts may call them too).
    void ChooseAccount(const std::string& unionId);
    void CancelSignIn();
    void VerifyRealName(int age);  // the real-name window's answer for the running check
    void CloseRealName();          // 9002
    void LeaveCompliance();        // 1000
    void SwitchAccount();          // 1001
    void CloseNotice();

    const ComplianceRules& rules() const { return rules_; }
    bool initialized() const { return initialized_; }
    // Play seconds counted today for a user.
    double PlayedToday(const std::string& unionId);
    // The user whose play is being timed (passed compliance and not exited), or "".
    const std::string& PlayingUser() const { return playing_; }

private:
    struct Stored;
    void Tick(float dt);
    bool playingMinor_ = false;  // the admitted player's age group, as the check decided it
    void Emit(int code, std::string extra);
    void Decide(const std::string& unionId);
    void StopPlaying();
    void ShowSignIn(const std::vector<std::string>& scopes);
    void ShowRealName(const std::string& name);
    void ShowNotice(const std::string& title, const std::string& body);
    std::string NextWindowLine(DateTime now) const;  // "下次可以玩的时间：…", "" when there is none
    void ShowReminder(const std::string& text);  // a banner that lets touches through and goes by itself
    void CloseScreen(const char* name);
    int AgeOf(const std::string& unionId);
    void LoadPlayTime();
    void SavePlayTime();
    std::string Dir() const;

    Engine& engine_;
    ComplianceRules rules_;
    bool initialized_ = false;
    bool clientValid_ = true;
    bool showSwitchAccount_ = true;
    ComplianceCallback callback_;
    std::optional<TaskCompletionSource<TapTapLoginResult>> pendingLogin_;
    std::vector<std::pair<int, std::string>> outbox_;  // codes answered on the next frame
    std::string checking_;  // user of the running compliance check
    std::string playing_;   // user being timed
    std::string playDate_;  // date the play-time record belongs to
    std::vector<std::pair<std::string, double>> playSeconds_;
    double sinceCheck_ = 0, sinceSave_ = 0;
    bool reminded_ = false;  // this play has been told that its end is near
    int hookId_ = 0;
};

}  // namespace pomelu
