// The simulated account service: its screens, stored sign-in and the compliance answers it gives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/taptap/SimulatedDevice.h"
#include "platform/taptap/SimulatedTapTapSdk.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

namespace code = compliance_code;
const std::string ADULT = "sim-adult-0001", MINOR = "sim-minor-0001", UNKNOWN = "sim-unknown-0001",
                  CHILD = "sim-child-0001";

struct SimWorld {
    TestWorld w;
    std::unique_ptr<SimulatedTapTapSdk> sdk;
    std::vector<std::pair<int, std::string>> codes;

    explicit SimWorld(const char* now = "2026-01-10 20:30:00", std::optional<ComplianceRules> rules = std::nullopt) {
        w.clock().Set(*DateTime::ParseStamp(now));
        Start(std::move(rules));
    }
    void Start(std::optional<ComplianceRules> rules = std::nullopt) {
        sdk = std::make_unique<SimulatedTapTapSdk>(w.engine(), std::move(rules));
        sdk->Init({"abcdefghij01234567", "SecretToke0123456789abcdefghijABCDEFGHIJ"}, {TapTapComplianceOptions{}});
        sdk->RegisterComplianceCallback([this](int c, const std::string& extra) { codes.emplace_back(c, extra); });
    }
    UIService& ui() { return w.engine().Service<UIService>(); }
    bool Showing(const std::string& path) { return ui().FindByPath(path) != nullptr; }
    void Tap(const std::string& path) {
        auto p = ui().ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        w.engine().Service<Input>().Tap(p->x, p->y);
        w.Step(1.0f / 60.0f, 2);
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (auto& [c, e] : codes) out.push_back(c);
        return out;
    }
    void Frames(int n = 2) { w.Step(1.0f / 60.0f, n); }
};

TEST(SimulatedTapTap, TheSignInScreenOffersTheTestAccountsAndRemembersTheChoice) {
    SimWorld s;
    auto none = s.sdk->GetCurrentTapAccount();
    s.Frames();
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(none.Result().has_value());

    auto login = s.sdk->LoginWithScopes({"basic_info"});
    s.w.RunFor(0.4);  // the sheet slides in
    for (const char* card : {"AdultAccount", "MinorAccount", "UnknownAccount", "ChildAccount", "CancelButton"})
        EXPECT_TRUE(s.Showing(std::string("TapTapSignIn/Sheet/") + card)) << card;
    // A second request while the screen is up is the same sign-in.
    auto again = s.sdk->LoginWithScopes({"basic_info"});
    s.Tap("TapTapSignIn/Sheet/MinorAccount");
    ASSERT_TRUE(login.IsCompletedSuccessfully());
    ASSERT_TRUE(login.Result().account.has_value());
    EXPECT_EQ(login.Result().account->unionId, MINOR);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(s.Showing("TapTapSignIn"));

    // The stored sign-in survives a restart of the service (it lives in the data folder).
    s.Start();
    auto stored = s.sdk->GetCurrentTapAccount();
    s.Frames();
    ASSERT_TRUE(stored.Result().has_value());
    EXPECT_EQ(stored.Result()->name, "小未（未成年）");

    s.sdk->Logout();
    auto after = s.sdk->GetCurrentTapAccount();
    s.Frames();
    EXPECT_FALSE(after.Result().has_value());
}

TEST(SimulatedTapTap, CancelEndsTheSignInAsCancelled) {
    SimWorld s;
    auto login = s.sdk->LoginWithScopes({"public_profile"});
    s.w.RunFor(0.4);
    s.Tap("TapTapSignIn/Sheet/CancelButton");
    ASSERT_TRUE(login.IsCompletedSuccessfully());
    EXPECT_TRUE(login.Result().cancelled);
    EXPECT_FALSE(login.Result().account.has_value());
    EXPECT_FALSE(s.Showing("TapTapSignIn"));
}

TEST(SimulatedTapTap, StartsOnceAndAnswersOnALaterFrame) {
    SimWorld s;
    EXPECT_THROW(s.sdk->Init({"abcdefghij01234567", "x"}, {}), TapTapException);
    try {
        s.sdk->Init({"abcdefghij01234567", "x"}, {});
    } catch (const TapTapException& e) {
        EXPECT_NE(std::string(e.what()).find("had already been started"), std::string::npos);
    }
    s.sdk->StartupCompliance(ADULT);
    EXPECT_TRUE(s.codes.empty());
    s.Frames(1);
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::LOGIN_SUCCESS}));
}

TEST(SimulatedTapTap, AnswersEachAccountByTheRules) {
    struct Case { const char* now; std::string user; int expected; const char* notice; };
    const Case cases[] = {
        {"2026-01-13 03:00:00", ADULT, code::LOGIN_SUCCESS, nullptr},
        {"2026-01-10 20:30:00", MINOR, code::LOGIN_SUCCESS, nullptr},
        {"2026-01-13 20:30:00", MINOR, code::PERIOD_RESTRICT, "健康游戏提示"},
        {"2026-01-10 19:00:00", MINOR, code::PERIOD_RESTRICT, "健康游戏提示"},
        {"2026-01-10 20:30:00", CHILD, code::AGE_LIMIT, "年龄限制"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " " + c.user);
        SimWorld s(c.now);
        s.sdk->StartupCompliance(c.user);
        s.Frames();
        EXPECT_EQ(s.Codes(), (std::vector<int>{c.expected}));
        EXPECT_EQ(s.Showing("TapTapNotice"), c.notice != nullptr);
        if (c.notice) EXPECT_EQ(s.ui().FindByPath("TapTapNotice/Card/Title")->GetComponent<Text>()->text, c.notice);
    }
}

TEST(SimulatedTapTap, AMinorsHourEndsWhilePlaying) {
    SimWorld s("2026-01-10 20:59:50");
    s.sdk->StartupCompliance(MINOR);
    s.Frames();
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::LOGIN_SUCCESS}));
    EXPECT_EQ(s.sdk->PlayingUser(), MINOR);
    s.w.RunFor(8);
    EXPECT_EQ(s.Codes().size(), 1u);
    s.w.RunFor(4);
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::LOGIN_SUCCESS, code::PERIOD_RESTRICT}));
    EXPECT_TRUE(s.Showing("TapTapNotice"));
    EXPECT_EQ(s.sdk->PlayingUser(), "");
    EXPECT_GT(s.sdk->PlayedToday(MINOR), 9.0);
    s.Tap("TapTapNotice/Card/OkButton");
    EXPECT_FALSE(s.Showing("TapTapNotice"));
}

TEST(SimulatedTapTap, AMinorIsRemindedFiveMinutesBeforeTheHourEnds) {
    SimWorld s("2027-01-09 20:54:00");
    s.sdk->StartupCompliance(MINOR);
    s.w.RunFor(2);
    EXPECT_FALSE(s.Showing("TapTapReminder"));
    s.w.clock().Set(*DateTime::ParseStamp("2027-01-09 20:55:30"));
    s.w.RunFor(1.5);
    ASSERT_TRUE(s.Showing("TapTapReminder"));
    EXPECT_EQ(s.ui().FindByPath("TapTapReminder/Text")->GetComponent<Text>()->text, "今日游戏时间还剩 5 分钟，注意休息哦");
    // The banner lets touches through to the game and goes by itself, once.
    auto p = s.ui().ScreenPointOf("TapTapReminder");
    ASSERT_TRUE(p);
    EXPECT_EQ(s.ui().Raycast(*p), nullptr);
    s.w.RunFor(4.5);
    EXPECT_FALSE(s.Showing("TapTapReminder"));
    s.w.RunFor(3);
    EXPECT_FALSE(s.Showing("TapTapReminder"));
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::LOGIN_SUCCESS}));
}

TEST(SimulatedTapTap, AMinorsBudgetRunsOutAndStaysUsedUpAfterARestart) {
    ComplianceRules rules;
    rules.minorDailySeconds = 30;
    SimWorld s("2026-01-10 20:10:00", rules);
    s.sdk->StartupCompliance(MINOR);
    s.w.RunFor(32);
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::LOGIN_SUCCESS, code::DURATION_LIMIT}));
    EXPECT_EQ(s.ui().FindByPath("TapTapNotice/Card/Title")->GetComponent<Text>()->text, "今日可玩时长已用完");

    s.codes.clear();
    s.Start(rules);
    s.sdk->StartupCompliance(MINOR);
    s.Frames();
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::DURATION_LIMIT}));

    // The next day starts afresh (at its allowed hour).
    s.codes.clear();
    s.w.clock().Set(*DateTime::ParseStamp("2026-01-11 20:05:00"));
    s.sdk->StartupCompliance(MINOR);
    s.Frames();
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::LOGIN_SUCCESS}));
}

TEST(SimulatedTapTap, AnAccountOfUnknownAgeGoesThroughTheRealNameWindow) {
    {
        SimWorld s;
        s.sdk->StartupCompliance(UNKNOWN);
        s.Frames();
        EXPECT_TRUE(s.codes.empty());
        ASSERT_TRUE(s.Showing("TapTapRealName/Card/AdultButton"));
        s.Tap("TapTapRealName/Card/CloseButton");
        s.Frames();
        EXPECT_EQ(s.Codes(), (std::vector<int>{code::REAL_NAME_STOP}));
    }
    {
        SimWorld s("2026-01-13 20:30:00");  // a Tuesday
        s.sdk->StartupCompliance(UNKNOWN);
        s.Frames();
        s.Tap("TapTapRealName/Card/MinorButton");
        s.Frames();
        EXPECT_EQ(s.Codes(), (std::vector<int>{code::PERIOD_RESTRICT}));
        // The verified age is remembered.
        s.codes.clear();
        s.sdk->StartupCompliance(UNKNOWN);
        s.Frames();
        EXPECT_FALSE(s.Showing("TapTapRealName"));
        EXPECT_EQ(s.Codes(), (std::vector<int>{code::PERIOD_RESTRICT}));
    }
    {
        SimWorld s;
        s.sdk->StartupCompliance(UNKNOWN);
        s.Frames();
        s.Tap("TapTapRealName/Card/ExitButton");
        s.Frames();
        EXPECT_EQ(s.Codes(), (std::vector<int>{code::EXITED}));
    }
}

TEST(SimulatedTapTap, SwitchAccountFromANotice) {
    SimWorld s("2026-01-13 20:30:00");
    s.sdk->StartupCompliance(MINOR);
    s.Frames();
    s.Tap("TapTapNotice/Card/SwitchButton");
    s.Frames();
    EXPECT_EQ(s.Codes(), (std::vector<int>{code::PERIOD_RESTRICT, code::SWITCH_ACCOUNT}));
    EXPECT_FALSE(s.Showing("TapTapNotice"));
}

TEST(SimulatedTapTap, AMalformedClientIsRefusedAsADataRequestFailure) {
    TestWorld w;
    SimulatedTapTapSdk sdk(w.engine());
    std::vector<int> codes;
    sdk.Init({"short", "token"}, {TapTapComplianceOptions{}});
    sdk.RegisterComplianceCallback([&](int c, const std::string&) { codes.push_back(c); });
    sdk.StartupCompliance(ADULT);
    w.Step();
    EXPECT_EQ(codes, (std::vector<int>{code::INVALID_CLIENT_OR_NETWORK_ERROR}));
}

TEST(SimulatedTapTap, CallsBeforeStartFail) {
    TestWorld w;
    SimulatedTapTapSdk sdk(w.engine());
    EXPECT_THROW(sdk.StartupCompliance(ADULT), TapTapException);
    EXPECT_THROW(sdk.Logout(), TapTapException);
    auto t = sdk.LoginWithScopes({"basic_info"});
    EXPECT_TRUE(t.IsFaulted());
}

TEST(SimulatedDevice, TheConsentDialogShowsOnceAndItsAnswerIsRemembered) {
    TestWorld w;
    auto& ui = w.engine().Service<UIService>();
    {
        SimulatedDeviceConsent consent(w.engine());
        EXPECT_FALSE(consent.ReadAccepted());
        EXPECT_TRUE(consent.IsDialogShowing());
        EXPECT_TRUE(ui.FindByPath("PrivacyConsent/Card/AgreeButton"));
        auto p = ui.ScreenPointOf("PrivacyConsent/Card/AgreeButton");
        ASSERT_TRUE(p);
        w.engine().Service<Input>().Tap(p->x, p->y);
        w.Step(1.0f / 60.0f, 2);
        EXPECT_FALSE(consent.IsDialogShowing());
        EXPECT_TRUE(consent.ReadAccepted());
    }
    SimulatedDeviceConsent later(w.engine());
    EXPECT_TRUE(later.ReadAccepted());
    EXPECT_FALSE(later.IsDialogShowing());
}

TEST(SimulatedDevice, DecliningQuitsAndADamagedFileFailsTheRead) {
    TestWorld w;
    SimulatedDeviceConsent consent(w.engine());
    EXPECT_FALSE(consent.ReadAccepted());
    consent.Decline();
    EXPECT_TRUE(w.engine().quitRequested());
    EXPECT_FALSE(consent.ReadAccepted());  // no second dialog in the same run

    const std::string path = SimulatedDeviceConsent::PrefsPath(w.dataDir().string());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WriteAllText(path, "{not json"));
    EXPECT_THROW(consent.ReadAccepted(), std::exception);
    // A FIFO in its place fails the read instead of blocking the start.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_THROW(consent.ReadAccepted(), std::exception);
}

TEST(SimulatedTapTap, AStoredSignInThatIsNotAFileCountsAsNone) {
    SimWorld s;
    std::filesystem::create_directories(s.w.dataDir() / "taptap_sim");
    ASSERT_EQ(::mkfifo((s.w.dataDir() / "taptap_sim" / "session.json").c_str(), 0600), 0);
    auto stored = s.sdk->GetCurrentTapAccount();
    s.Frames();
    ASSERT_TRUE(stored.IsCompletedSuccessfully());
    EXPECT_FALSE(stored.Result().has_value());
}


TEST(SimulatedTapTap, TellsAMinorsPlayTimeLeftAndNothingForAnAdult) {
    SimWorld s("2027-03-12 20:40:00");
    EXPECT_FALSE(s.sdk->GetRemainingTime().has_value());  // no check running
    s.sdk->StartupCompliance(MINOR);
    s.w.RunFor(1);
    ASSERT_TRUE(s.sdk->GetRemainingTime().has_value());
    EXPECT_NEAR(*s.sdk->GetRemainingTime(), 20 * 60, 1.5);  // the hour ends before the budget
    s.sdk->ExitCompliance();
    EXPECT_FALSE(s.sdk->GetRemainingTime().has_value());
    s.sdk->StartupCompliance(ADULT);
    s.w.RunFor(1);
    EXPECT_FALSE(s.sdk->GetRemainingTime().has_value());
}

TEST(SimulatedTapTap, TheNoticeAtTheEndOfTheHourNamesTheNextOne) {
    SimWorld s("2027-04-04 20:59:50");  // a Sunday before the Qingming Monday
    s.sdk->StartupCompliance(MINOR);
    s.w.RunFor(12);
    ASSERT_TRUE(s.Showing("TapTapNotice"));
    EXPECT_NE(s.ui().FindByPath("TapTapNotice/Card/Body")->GetComponent<Text>()->text.find(
                  "下次可以玩的时间：4月5日（周一，节假日）20:00"),
              std::string::npos);
}

}  // namespace
}  // namespace pomelu::test
