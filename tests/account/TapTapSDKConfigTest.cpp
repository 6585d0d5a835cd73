// The SDK set-up: privacy consent first, one initialisation with the app's options, repeats and failures.
#include <gtest/gtest.h>

#include "platform/android/FakeAndroidRuntime.h"
#include "tests/account/AccountWorld.h"

namespace pomelu::test {
namespace {

// Creates a config component in a fresh world, lets simulated time run, then checks the calls that
// reached the SDK, the event and the log lines. Creation already makes the first consent check, so
// consent, errors and client settings must be in place before the config is created. Without
// consent a timed wait repeats the check until it succeeds. The early tests set the consent
// record's fields directly, while the last two install the Android record and read consent through
// it.
TEST(TapTapSDKConfig, ConsentAlreadyGivenInitialisesWhileBeingCreated) {
    AccountWorld a;
    int raised = 0;
    // Connected before the config exists, because the event is raised during its creation and a
    // later listener would miss it.
    TapTapSDKConfig::OnSDKInitialized().Connect([&] { ++raised; });
    TapTapSDKConfig* config = a.CreateConfig();

    EXPECT_TRUE(config->IsInitialized());
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(a.sdk->initCalls, 1);
    EXPECT_EQ(a.sdk->lastCore.clientId, TEST_CLIENT_ID);
    EXPECT_EQ(a.sdk->lastCore.clientToken, TEST_CLIENT_TOKEN);
    EXPECT_EQ(a.sdk->lastCore.region, TapTapRegion::China);
    EXPECT_EQ(a.sdk->lastCore.preferredLanguage, TapTapLanguage::ZhHans);
    EXPECT_FALSE(a.sdk->lastCore.enableLog);
    // Stops the test here if the list is empty, since the next line indexes it; std::get then
    // throws if the module holds another option type.
    ASSERT_EQ(a.sdk->lastModules.size(), 1u);
    const auto& compliance = std::get<TapTapComplianceOptions>(a.sdk->lastModules[0]);
    EXPECT_TRUE(compliance.showSwitchAccount);
    EXPECT_FALSE(compliance.useAgeRange);
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] SDK初始化成功！"));
    // The config's object ends up in the persistent scene, not in the one it was created in.
    EXPECT_EQ(config->gameObject()->scene(), &a.w.engine().scenes().PersistentScene());
}

TEST(TapTapSDKConfig, WaitsForConsentAndInitialisesWithinHalfASecondOfIt) {
    AccountWorld a(/*consentGiven=*/false);
    TapTapSDKConfig* config = a.CreateConfig();
    a.Run(3);
    EXPECT_EQ(a.sdk->initCalls, 0);
    EXPECT_FALSE(config->IsInitialized());
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] 用户尚未同意隐私协议，延迟初始化SDK"));
    // The wait is announced once, however many checks follow in the 3 seconds.
    EXPECT_EQ(a.w.log().Count("[TapTapSDK] 开始等待用户同意隐私协议..."), 1);

    a.consent->accepted = true;
    // Slightly longer than the 0.5 s between checks, so at least one check falls after the consent
    // whatever the phase of the wait.
    a.Run(0.55);
    EXPECT_EQ(a.sdk->initCalls, 1);
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] 检测到用户已同意隐私协议，现在初始化SDK"));
    EXPECT_FALSE(config->IsWaitingForConsent());
}

TEST(TapTapSDKConfig, UnreadableConsentLogsAnErrorAtEachCheckAndNeverInitialises) {
    AccountWorld a;
    a.consent->fail = true;
    a.CreateConfig();
    // Checks at 0.5, 1.0 and 1.5 s plus the two early ones make five; one due right at 2.0 s may
    // or may not run, hence a lower bound.
    a.Run(2.0);
    EXPECT_EQ(a.sdk->initCalls, 0);
    // One check at creation, one at the start of the wait, then one every 0.5 s.
    EXPECT_GE(a.w.log().Count("[TapTapSDK] 检查隐私协议状态失败: no activity"), 5);
}

TEST(TapTapSDKConfig, ASecondConfigurationDestroysItsOwnObjectAndLeavesTheSdkAlone) {
    AccountWorld a;
    TapTapSDKConfig* first = a.CreateConfig();
    GameObject* second = a.w.Create("TapTapSDKConfig");
    second->AddComponent<TapTapSDKConfig>();
    // The duplicate's object is looked up only after a step, which gives its destruction time to
    // take effect.
    a.w.Step();
    EXPECT_EQ(TapTapSDKConfig::Instance(), first);
    // The first config lives in the persistent scene, so finding nothing by this name here means
    // the second object is gone.
    EXPECT_EQ(a.w.scene().Find("TapTapSDKConfig"), nullptr);
    EXPECT_EQ(a.sdk->initCalls, 1);
}

TEST(TapTapSDKConfig, RepeatedInitialisationSkipsTheSdkButRaisesTheEventAgain) {
    AccountWorld a;
    TapTapSDKConfig* config = a.CreateConfig();
    int raised = 0;
    // Connected after creation, so the first initialisation is not counted and the 1 below comes
    // from the repeated call alone.
    TapTapSDKConfig::OnSDKInitialized().Connect([&] { ++raised; });
    config->InitializeSDK();
    EXPECT_EQ(a.sdk->initCalls, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] SDK已经初始化过，跳过重复初始化"));

    // A re-initialisation reaches the SDK, which answers that it was started already: still a success.
    config->ReinitializeSDK();
    // Unlike the repeat above, this call gets through to the SDK: its error is logged, yet the
    // state stays initialised and the event is raised a second time.
    EXPECT_EQ(a.sdk->initCalls, 2);
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapSDK] SDK初始化失败: TapSDK had already been started"));
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] 检测到SDK已被初始化，标记为成功状态"));
}

TEST(TapTapSDKConfig, AFailedInitialisationStaysUninitialisedUntilAskedAgain) {
    AccountWorld a;
    a.sdk->initError = "network unreachable";
    int raised = 0;
    TapTapSDKConfig::OnSDKInitialized().Connect([&] { ++raised; });
    TapTapSDKConfig* config = a.CreateConfig();
    // Two seconds leave room for several consent checks; the call count staying at 1 shows that a
    // failure is not retried by itself.
    a.Run(2);
    EXPECT_FALSE(config->IsInitialized());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(a.sdk->initCalls, 1);
    EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, "[TapTapSDK] SDK初始化失败: network unreachable"));

    a.sdk->initError.clear();
    config->CheckAndInitializeIfNeeded();
    EXPECT_TRUE(config->IsInitialized());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] 外部触发：检测到隐私协议已同意，开始初始化SDK"));
}

TEST(TapTapSDKConfig, MissingClientSettingsGiveOneClearErrorAndNoSdkCall) {
    struct Case { const char* id; const char* token; const char* names; };
    // Each case names just the settings that are empty: both are joined in one message, a single
    // one stands alone.
    for (const Case& c : {Case{"", "", "Client ID 和 Client Token"}, Case{TEST_CLIENT_ID, "", "Client Token"},
                          Case{"", TEST_CLIENT_TOKEN, "Client ID"}}) {
        SCOPED_TRACE(c.names);
        AccountWorld a(true, false);
        // Must come before the config is created: consent is given in this world, so the settings
        // are read at once.
        a.w.engine().Service<TapTapClientConfiguration>().Set({c.id, c.token, std::nullopt, "test"});
        TapTapSDKConfig* config = a.CreateConfig();
        a.Run(1);
        EXPECT_FALSE(config->IsInitialized());
        EXPECT_FALSE(config->IsConfigured());
        EXPECT_EQ(a.sdk->initCalls, 0);
        int errors = 0;
        // Each comparison adds 0 or 1. Errors from any source count, so one unrelated or repeated
        // error also breaks the expected total of 1.
        for (const auto& e : a.w.log().entries) errors += e.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, std::string("[TapTapSDK] ") + c.names + " 未配置，登录不可用"));
        EXPECT_FALSE(config->ValidateConfig());
    }
}

TEST(TapTapSDKConfig, TheConfigurationDisplayShowsOnlyWhetherTheTokenIsSet) {
    AccountWorld a;
    TapTapSDKConfig* config = a.CreateConfig();
    EXPECT_TRUE(config->ValidateConfig());
    config->ShowCurrentConfig();
    EXPECT_TRUE(a.w.log().Contains("[TapTapSDK] Client Token: 已配置"));
    EXPECT_TRUE(a.w.log().Contains(std::string("[TapTapSDK] Client ID: ") + TEST_CLIENT_ID));
    // Searches the whole log, including the lines written during creation, so the token may not
    // leak from initialisation either.
    for (const auto& e : a.w.log().entries) EXPECT_EQ(e.text.find(TEST_CLIENT_TOKEN), std::string::npos) << e.text;
}

}  // namespace
}  // namespace pomelu::test

namespace pomelu::test {
namespace {

// The consent read the game makes on Android: activity, preference file, boolean; no handle kept.
TEST(TapTapSDKConfig, ReadsTheConsentThroughTheAndroidRuntimeAndReleasesEveryHandle) {
    struct Case { const char* what; bool stored; const char* failure; bool initialised; };
    // The last case has consent stored, so only the failing activity call can keep the SDK from
    // starting.
    for (const Case& c : {Case{"consent stored", true, nullptr, true}, Case{"no consent", false, nullptr, false},
                          Case{"no activity", true, "java.lang.IllegalStateException: no activity", false}}) {
        SCOPED_TRACE(c.what);
        AccountWorld a;
        FakeAndroidRuntime& android = InstallFakeAndroid(a.w.engine());
        if (c.stored) android.SetPreference("PlayerPrefs", "PrivacyAcceptedKey", true);
        if (c.failure) android.FailCall("PomeluPlayer.currentActivity", c.failure);
        // Replaces the world's own consent record, and has to happen before the config's first
        // check at creation.
        a.w.engine().Service<PrivacyConsentPlatform>().Install(std::make_unique<AndroidConsentRecord>(a.w.engine()));
        TapTapSDKConfig* config = a.CreateConfig();
        EXPECT_EQ(config->IsInitialized(), c.initialised);
        // Holds for the failing case too: a read that breaks off midway must still give back what
        // it had acquired.
        EXPECT_EQ(android.LiveHandles(), 0);
        if (!c.failure) {
            // An assertion rather than an expectation, because the lines below index the first
            // recorded call.
            ASSERT_GE(android.CallsTo("getSharedPreferences").size(), 1u);
            EXPECT_EQ(android.CallsTo("getSharedPreferences")[0].args[0].AsString(), "PlayerPrefs");
            EXPECT_EQ(android.CallsTo("getSharedPreferences")[0].args[1].AsInt(), 0);
            EXPECT_EQ(android.CallsTo("getBoolean")[0].args[0].AsString(), "PrivacyAcceptedKey");
            // The native side stores the consent later: the next check sees it.
            android.SetPreference("PlayerPrefs", "PrivacyAcceptedKey", true);
            // Matters for the case without consent, where the running wait must pick up the new
            // value; with consent stored the config is already initialised.
            a.Run(0.55);
            EXPECT_TRUE(config->IsInitialized());
            EXPECT_EQ(android.LiveHandles(), 0);
        } else {
            EXPECT_TRUE(a.w.log().Contains(LogLevel::Error, std::string("[TapTapSDK] 检查隐私协议状态失败: ") + c.failure));
        }
    }
}

TEST(TapTapSDKConfig, OffAndroidTheDefaultConsentReadFailsAtEveryCheck) {
    AccountWorld a;
    a.w.engine().Service<PrivacyConsentPlatform>().Install(std::make_unique<AndroidConsentRecord>(a.w.engine()));
    a.CreateConfig();
    // Checks at creation, at the start of the wait, at 0.5 s and at 1.0 s make four, one more than
    // the test demands.
    a.Run(1.1);
    EXPECT_EQ(a.sdk->initCalls, 0);
    EXPECT_GE(a.w.log().Count("[TapTapSDK] 检查隐私协议状态失败: 当前平台不是Android"), 3);
}

}  // namespace
}  // namespace pomelu::test
