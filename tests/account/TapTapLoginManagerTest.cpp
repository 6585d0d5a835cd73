// Sign-in and compliance outcomes, driven through the scripted SDK.
#include <gtest/gtest.h>

#include "tests/account/AccountWorld.h"

namespace pomelu::test {
namespace {

using Events = std::vector<std::string>;
namespace code = compliance_code;

// Start-up until the compliance callback is registered and the SDK wait is over.
void StartUp(AccountWorld& a) { a.Run(1.6); }

// The stored account leads straight to a compliance start with its union id, and code 500 then
// raises the success. No sign-in call is made on the way.
TEST(TapTapLogin, AStoredSignInPassesComplianceWithNoSignInScreen) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-7", "小明");
    a.sdk->complianceAnswer = code::LOGIN_SUCCESS;
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(3);
    EXPECT_EQ(a.events, (Events{"ready", "success:小明"}));
    EXPECT_EQ(a.sdk->loginCalls, 0);
    EXPECT_EQ(a.sdk->complianceStarts, (std::vector<std::string>{"u-7"}));
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_TRUE(login->IsAdmitted());
    EXPECT_EQ(login->GetUserDisplayName(), "小明");
    EXPECT_TRUE(a.w.log().Contains("[TapTapLogin] 开始合规认证，用户UnionID: u-7"));
    EXPECT_TRUE(a.w.log().Contains("[TapTapLogin] 合规认证通过，用户可以正常进入游戏 (Code: 500)"));
}

TEST(TapTapLogin, ASignInRequestedAtReadyWaitsForTheStoredSignInInsteadOfShowingTheScreen) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-7", "小明");
    a.sdk->complianceAnswer = code::LOGIN_SUCCESS;
    TapTapLoginManager* login = a.CreateManagers();
    // The title screen asks for a sign-in as soon as the SDK is ready, while nobody is signed in yet.
    login->OnSDKReady.Connect([login] {
        EXPECT_FALSE(login->IsLoggedIn());
        login->StartLoginAsync();
    });
    a.Run(3);
    EXPECT_EQ(a.sdk->loginCalls, 0);
    EXPECT_EQ(a.events, (Events{"ready", "success:小明"}));
}

TEST(TapTapLogin, WithoutAStoredSignInASignInStartsHalfASecondAfterReady) {
    AccountWorld a;
    a.sdk->complianceAnswer = code::LOGIN_SUCCESS;
    TapTapLoginManager* login = a.CreateManagers();
    // Ready comes at about 1 s and the sign-in half a second later, so 1.3 s lies between the two
    // and the further 0.3 s passes the second.
    a.Run(1.3);  // ready about 1 s after start
    EXPECT_EQ(a.events, (Events{"ready"}));
    EXPECT_EQ(a.sdk->loginCalls, 0);
    a.Run(0.3);
    ASSERT_EQ(a.sdk->loginCalls, 1);
    EXPECT_EQ(a.sdk->lastScopes, (std::vector<std::string>{"basic_info"}));
    // A second request while the screen is up joins the running sign-in.
    login->StartLoginAsync();
    EXPECT_EQ(a.sdk->loginCalls, 1);

    // No loginAnswer was scripted, so the sign-in stays open until this call completes it.
    a.sdk->FinishLogin({FakeTapTapSdk::Account("u-9", "小红")});
    a.Run(0.2);
    EXPECT_EQ(a.events, (Events{"ready", "success:小红"}));
    EXPECT_EQ(login->GetUserUnionId(), "u-9");
}

TEST(TapTapLogin, ThePublicProfileScopeWhenBasicInfoIsOff) {
    AccountWorld a;
    a.CreateConfig();
    // Built by hand, since CreateManagers has no switch for the scope. The field is set before
    // time runs, and so before the sign-in that reads it.
    auto* login = a.w.Create("TapTapLoginManager")->AddComponent<TapTapLoginManager>();
    login->useBasicInfoScope = false;
    a.Run(2.2);
    EXPECT_EQ(a.sdk->lastScopes, (std::vector<std::string>{"public_profile"}));
}

TEST(TapTapLogin, WithComplianceOffASignInAdmitsAtOnce) {
    AccountWorld a;
    a.sdk->loginAnswer = TapTapLoginResult{FakeTapTapSdk::Account("u-1", "阿狸")};
    TapTapLoginManager* login = a.CreateManagers(/*enableCompliance=*/false);
    // Long enough for ready at about 1 s, the half second before the sign-in and its scripted
    // answer.
    a.Run(2.2);
    EXPECT_EQ(a.events, (Events{"ready", "success:阿狸"}));
    EXPECT_TRUE(a.sdk->complianceStarts.empty());
    // With compliance off no compliance manager exists at all, so the success cannot have come
    // from a callback.
    EXPECT_EQ(login->complianceManager(), nullptr);
    EXPECT_TRUE(a.w.log().Contains("[TapTapLogin] 合规认证已禁用"));
    EXPECT_TRUE(a.w.log().Contains("[TapTapLogin] 合规认证未启用，直接触发登录成功"));
}

TEST(TapTapLogin, CancellingRaisesOnlyTheCancelEventAndLogsNothingOfItsOwn) {
    AccountWorld a;
    a.sdk->loginAnswer = TapTapLoginResult::Cancelled();
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(2.2);
    EXPECT_EQ(a.events, (Events{"ready", "cancelled"}));
    EXPECT_FALSE(login->IsLoggedIn());
    for (const auto& e : a.w.log().entries) EXPECT_NE(e.level, LogLevel::Error) << e.text;
    // Matches the start of the manager's sign-in messages, so a failure or success line would be
    // caught along with any cancel line.
    EXPECT_FALSE(a.w.log().Contains("[TapTapLogin] 登录"));
}

// Two ways to fail, each in its own world: an SDK error passes its text on and is logged as an
// error, while a result without an account gets a fixed message and is logged as a warning.
TEST(TapTapLogin, SignInFailuresRaiseTheFailureWithTheirMessage) {
    {
        AccountWorld a;
        a.sdk->loginError = "network down";
        a.CreateManagers();
        a.Run(2.2);
        EXPECT_EQ(a.events, (Events{"ready", "failed:network down"}));
        EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapLogin] 登录失败: network down"));
    }
    {
        AccountWorld a;
        a.sdk->loginAnswer = TapTapLoginResult{};
        TapTapLoginManager* login = a.CreateManagers();
        a.Run(2.2);
        EXPECT_EQ(a.events, (Events{"ready", "failed:登录返回空用户信息"}));
        EXPECT_TRUE(a.w.log().Contains(LogLevel::Warning, "[TapTapLogin] 登录返回空用户信息"));
        EXPECT_FALSE(login->IsLoggedIn());
    }
}

TEST(TapTapLogin, ASignInBeforeTheSdkIsReadyFails) {
    AccountWorld a(/*consentGiven=*/false);
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(0.5);
    login->StartLoginAsync();
    // Checked without running any time in between, so the failure has to be raised within the call
    // itself.
    EXPECT_EQ(a.events, (Events{"failed:SDK未初始化"}));
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapLogin] SDK未初始化，无法进行登录"));
    EXPECT_EQ(a.sdk->loginCalls, 0);
    // Without consent the managers keep waiting and raise nothing else.
    a.Run(5);
    EXPECT_EQ(a.events.size(), 1u);
}

// Compliance needs the union id, so none is started and the failure event is raised, but the
// account itself is kept and its name can still be read.
TEST(TapTapLogin, AnAccountWithoutUnionIdFailsButStaysSignedIn) {
    AccountWorld a;
    a.sdk->loginAnswer = TapTapLoginResult{FakeTapTapSdk::Account("", "无名")};
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(2.2);
    EXPECT_EQ(a.events, (Events{"ready", "failed:用户UnionID为空，无法进行合规认证"}));
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_EQ(login->GetUserDisplayName(), "无名");
    EXPECT_TRUE(a.sdk->complianceStarts.empty());
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapLogin] 用户UnionID为空，无法进行合规认证"));
}

TEST(TapTapLogin, EachRefusalSignsOutOfTheGameButNotOfTheSdk) {
    // A null log text means that side's message is not checked for the code.
    struct Case { int code; LogLevel level; const char* managerLog; const char* complianceLog; };
    const Case cases[] = {
        {code::PERIOD_RESTRICT, LogLevel::Warning, "[TapTapLogin] 用户当前时间无法进行游戏 (Code: 1030, Extra: x)",
         "[TapTapCompliance] ⏰ 用户当前时间无法进行游戏"},
        {code::DURATION_LIMIT, LogLevel::Warning, "[TapTapLogin] 用户无可玩时长 (Code: 1050, Extra: x)",
         "[TapTapCompliance] ⏱️ 用户无可玩时长"},
        {code::AGE_LIMIT, LogLevel::Warning, "[TapTapLogin] 用户因年龄限制无法进入游戏 (Code: 1100, Extra: x)",
         "[TapTapCompliance] 🔞 当前用户因年龄限制无法进入游戏"},
        {code::INVALID_CLIENT_OR_NETWORK_ERROR, LogLevel::Error,
         "[TapTapLogin] 合规认证数据请求失败 (Code: 1200, Extra: x)",
         "[TapTapCompliance] ❌ 数据请求失败，请检查应用信息和网络连接"},
        {code::REAL_NAME_STOP, LogLevel::Warning, nullptr, "[TapTapCompliance] ❌ 实名过程中点击了关闭实名窗"},
        {code::EXITED, LogLevel::Info, "[TapTapLogin] 用户退出合规认证，返回登录页", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AccountWorld a;
        a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
        TapTapLoginManager* login = a.CreateManagers();
        // No complianceAnswer is scripted, so the check is still open and the code emitted below
        // is the first answer.
        StartUp(a);
        ASSERT_TRUE(a.sdk->HasCallback());
        ASSERT_TRUE(login->IsLoggedIn());
        // Starts as true, so the expectation below fails both when the handler never runs and when
        // the account is cleared only after the event.
        bool stillSignedInAtLogout = true;
        login->OnLogout.Connect([&] { stillSignedInAtLogout = login->IsLoggedIn(); });
        a.sdk->Emit(c.code, "x");
        EXPECT_EQ(a.events, (Events{"ready", "logout"}));
        EXPECT_FALSE(stillSignedInAtLogout);
        EXPECT_FALSE(login->IsLoggedIn());
        // The SDK keeps its own sign-in: no sign-out call, and the stored account is still there
        // for another attempt.
        EXPECT_EQ(a.sdk->logoutCalls, 0);
        EXPECT_TRUE(a.sdk->storedAccount.has_value());
        if (c.managerLog) EXPECT_TRUE(a.w.log().Contains(c.level, c.managerLog));
        if (c.complianceLog) EXPECT_TRUE(a.w.log().Contains(c.complianceLog));
    }
}

// Here the SDK's account has to go as well, or the next start would find the same stored sign-in
// again. That shows as one sign-out call, an empty storedAccount and compliance no longer active.
TEST(TapTapLogin, SwitchAccountAlsoSignsOutOfTheSdk) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    TapTapLoginManager* login = a.CreateManagers();
    StartUp(a);
    a.sdk->Emit(code::SWITCH_ACCOUNT);
    EXPECT_EQ(a.events, (Events{"ready", "logout"}));
    EXPECT_EQ(a.sdk->logoutCalls, 1);
    EXPECT_FALSE(a.sdk->storedAccount.has_value());
    EXPECT_FALSE(login->complianceManager()->IsComplianceActive());

    // A failing SDK sign-out only logs; the game still drops the account.
    AccountWorld b;
    b.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    // Makes the SDK's sign-out fail, to show that the logout event and the cleared account do not
    // depend on it.
    b.sdk->logoutError = "busy";
    TapTapLoginManager* other = b.CreateManagers();
    StartUp(b);
    b.sdk->Emit(code::SWITCH_ACCOUNT);
    EXPECT_EQ(b.events, (Events{"ready", "logout"}));
    EXPECT_FALSE(other->IsLoggedIn());
    EXPECT_TRUE(b.w.log().Contains(LogLevel::Error, "[TapTapLogin] 清理TapTap登录状态失败: busy"));
}

TEST(TapTapLogin, APassAfterTheAccountWasClearedRaisesNothing) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    a.CreateManagers();
    StartUp(a);
    // The refusal clears the account, so the pass that follows has nobody to admit and must add no
    // success event.
    a.sdk->Emit(code::PERIOD_RESTRICT, "");
    a.sdk->Emit(code::LOGIN_SUCCESS, "");
    EXPECT_EQ(a.events, (Events{"ready", "logout"}));
}

// A code outside the known ones must leave the state as it was: no event, the account kept and
// compliance still active.
TEST(TapTapLogin, AnUnknownCodeOnlyWarns) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    TapTapLoginManager* login = a.CreateManagers();
    StartUp(a);
    a.sdk->Emit(4242, "?");
    EXPECT_EQ(a.events, (Events{"ready"}));
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_TRUE(login->complianceManager()->IsComplianceActive());
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Warning, "[TapTapCompliance] 未知的合规认证回调代码: 4242"));
}

TEST(TapTapLogin, TheCallbackIsRegisteredBeforeTheFirstComplianceStart) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    bool registeredAtStart = false;
    TapTapLoginManager* login = a.CreateManagers();
    // Looks at the moment of the ready event, which comes before any compliance start, instead of
    // at the end of the run.
    login->OnSDKReady.Connect([&] { registeredAtStart = a.sdk->HasCallback(); });
    a.Run(2);
    EXPECT_TRUE(registeredAtStart);
    // The counts of one show that neither the registration nor the creation is repeated during
    // start-up.
    EXPECT_EQ(a.w.log().Count("[TapTapCompliance] 合规认证回调注册成功"), 1);
    EXPECT_EQ(a.w.log().Count("[TapTapCompliance] TapTapComplianceManager单例已创建"), 1);
}

TEST(TapTapLogin, LogoutExitsComplianceSignsOutAndClearsTheAccount) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    a.sdk->complianceAnswer = code::LOGIN_SUCCESS;
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(2);
    ASSERT_TRUE(login->IsAdmitted());
    // The first attempt fails in the SDK: the error is logged, the account stays and no logout
    // event is raised. The second, with the error removed, goes through.
    a.sdk->logoutError = "offline";
    login->Logout();
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapLogin] 登出失败: offline"));
    EXPECT_EQ(a.events, (Events{"ready", "success:小兰"}));

    a.sdk->logoutError.clear();
    login->Logout();
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_FALSE(login->IsAdmitted());
    // One exit for each Logout call, so compliance is left even in the attempt whose sign-out
    // fails.
    EXPECT_EQ(a.sdk->exitCalls, 2);
    EXPECT_FALSE(a.sdk->storedAccount.has_value());
    EXPECT_EQ(a.events, (Events{"ready", "success:小兰", "logout"}));
    // With the account gone, the name falls back to the default and the open id is empty.
    EXPECT_EQ(login->GetUserDisplayName(), TapTapLoginManager::DEFAULT_DISPLAY_NAME);
    EXPECT_EQ(login->GetUserOpenId(), std::nullopt);
}

// A failed look-up is treated like having no stored account: it is logged and the usual sign-in
// follows, once.
TEST(TapTapLogin, AStoredSignInCheckThatFailsLeadsToASignIn) {
    AccountWorld a;
    a.sdk->currentAccountError = "disk";
    a.CreateManagers();
    a.Run(2.2);
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapLogin] 检查登录状态失败: disk"));
    EXPECT_EQ(a.sdk->loginCalls, 1);
}

TEST(TapTapLogin, TheTokenNeverReachesTheLog) {
    AccountWorld a;
    a.sdk->loginAnswer = TapTapLoginResult{FakeTapTapSdk::Account("u-5", "小绿")};
    a.sdk->complianceAnswer = code::LOGIN_SUCCESS;
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(3);
    // These calls print or reuse the configuration and state, which makes them the likeliest
    // places for the token to slip into a message.
    TapTapSDKConfig::Instance()->ShowCurrentConfig();
    TapTapSDKConfig::Instance()->ReinitializeSDK();
    login->complianceManager()->ShowComplianceStatus();
    login->Logout();
    // Keeps the loop below from passing merely because little was logged.
    ASSERT_GT(a.w.log().entries.size(), 10u);
    for (const auto& e : a.w.log().entries) EXPECT_EQ(e.text.find(TEST_CLIENT_TOKEN), std::string::npos) << e.text;
}

// The second manager must not take over the instance or start compliance a second time. One start
// and one pair of events show that the first is working alone.
TEST(TapTapLogin, ADuplicateLoginManagerGoesAwayAndTheFirstKeepsWorking) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    a.sdk->complianceAnswer = code::LOGIN_SUCCESS;
    TapTapLoginManager* first = a.CreateManagers();
    a.w.Create("TapTapLoginManager")->AddComponent<TapTapLoginManager>();
    a.Run(2);
    EXPECT_EQ(TapTapLoginManager::Instance(), first);
    EXPECT_EQ(a.sdk->complianceStarts.size(), 1u);
    EXPECT_EQ(a.events, (Events{"ready", "success:小兰"}));
}

TEST(TapTapLogin, CurrentUserInfoIsFetchedAndAFailureLeavesTheAccountAlone) {
    AccountWorld a;
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-3", "小兰");
    TapTapLoginManager* login = a.CreateManagers();
    a.Run(2);
    // Changes the account on the SDK's side behind the manager's back; the fetch returns the new
    // one and the manager's display name follows it.
    a.sdk->storedAccount = FakeTapTapSdk::Account("u-4", "小黄");
    auto info = login->GetCurrentUserInfoAsync();
    a.Run(0.1);
    ASSERT_TRUE(info.IsCompletedSuccessfully());
    EXPECT_EQ(info.Result()->name, "小黄");
    EXPECT_EQ(login->GetUserDisplayName(), "小黄");

    a.sdk->currentAccountError = "offline";
    auto failed = login->GetCurrentUserInfoAsync();
    a.Run(0.1);
    // The task completes normally even though the SDK fails: the error goes to the log and the
    // caller sees an empty result, not an exception. The display name keeps the last account
    // fetched.
    ASSERT_TRUE(failed.IsCompletedSuccessfully());
    EXPECT_FALSE(failed.Result().has_value());
    EXPECT_EQ(login->GetUserDisplayName(), "小黄");
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapLogin] 获取用户信息失败: offline"));
}

// Uses the compliance manager on its own, without a login manager. An account with a union id
// starts compliance; no account, an empty id and a failing look-up do not.
TEST(TapTapCompliance, StartsWithTheCurrentAccountOnlyWhenItHasAUnionId) {
    struct Case { std::optional<TapTapAccount> stored; const char* error; bool starts; };
    const Case cases[] = {
        {FakeTapTapSdk::Account("u-8"), nullptr, true},
        {std::nullopt, nullptr, false},
        {FakeTapTapSdk::Account(""), nullptr, false},
        {FakeTapTapSdk::Account("u-8"), "disk", false},
    };
    for (const Case& c : cases) {
        AccountWorld a;
        a.CreateConfig();
        auto* m = a.w.Create("TapTapComplianceManager")->AddComponent<TapTapComplianceManager>();
        // Time for the SDK to get ready before the account is put in place.
        a.Run(1);
        a.sdk->storedAccount = c.stored;
        if (c.error) a.sdk->currentAccountError = c.error;
        m->StartupComplianceWithCurrentAccount();
        a.Run(0.1);
        EXPECT_EQ(!a.sdk->complianceStarts.empty(), c.starts);
        EXPECT_EQ(m->IsComplianceActive(), c.starts);
        // A failing look-up has its own message, while a missing account and an empty id share the
        // other one.
        if (c.error) EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapCompliance] 获取当前账号失败: disk"));
        else if (!c.starts)
            EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapCompliance] 当前没有有效的TapTap账号，无法开始合规认证"));
        // Called in each case, also where compliance never started, and must leave it inactive
        // with an empty user identifier.
        m->ExitCompliance();
        EXPECT_FALSE(m->IsComplianceActive());
        EXPECT_EQ(m->CurrentUserIdentifier(), "");
    }
}

}  // namespace
}  // namespace pomelu::test
