// The title screen's sign-in gate on the simulated TapTap service, played through the screens as a
// player does: consent, the sign-in sheet, the minors' hours, and a sign-out while in the room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "account/TapTapLoginManager.h"
#include "app/lib/AccountHookup.h"
#include "app/lib/GameContent.h"
#include "app/lib/Options.h"
#include "flow/GameStartManager.h"
#include "persistence/SaveManager.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/taptap/SimulatedTapTapSdk.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

// One run of the title screen with a set clock and its own data folder. The helpers address
// interface elements by path, and time moves only when Frames, Run or a helper that calls them is
// used.
struct TitleRun {
    TestWorld w;
    // `now` must be a valid stamp, as the parsed result is used unchecked. With `start` false the
    // title isn't opened, which lets a test put files in the data folder first and then call
    // Open().
    explicit TitleRun(const char* now, bool configured = true, bool noSignIn = false, bool start = true) {
        w.clock().Set(*DateTime::ParseStamp(now));
        if (configured) {
            std::ofstream(w.dataDir() / "taptap.json")
                << R"({"clientId": "pomeludev000000001", "clientToken": "DevToken00000000000000000000000000000001"})";
        }
        app::RegisterGameContent(w.engine());
        app::AppOptions options;
        options.noSignIn = noSignIn;
        app::InstallAccountServices(w.engine(), options);
        if (start) Open();
    }
    void Open() {
        w.engine().scenes().LoadScene("Start");
        w.engine().scenes().ApplyPendingLoad();
        Frames(2);
    }
    void Frames(int n) { w.Step(1.0f / 60.0f, n); }
    void Run(double s) { w.RunFor(s); }
    UIService& ui() { return w.engine().Service<UIService>(); }
    // False for a path that isn't found, for an object on its way out and for one hidden by itself
    // or by a parent. An object being destroyed can still be found by path, hence the extra check.
    bool Visible(const std::string& path) {
        GameObject* g = ui().FindByPath(path);
        return g && !g->IsDestroying() && g->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* g = ui().FindByPath(path);
        auto* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A failed ASSERT leaves this helper but not the test that called it, so later checks may fail
    // as a consequence; look at the first failure. The three frames give the interface time to
    // handle the tap.
    void Tap(const std::string& path) {
        auto p = ui().ScreenPointOf(path);
        ASSERT_TRUE(p.has_value()) << path;
        w.engine().Service<Input>().Tap(p->x, p->y);
        Frames(3);
    }
    // Consent on first start, then the sign-in sheet once the SDK is ready.
    void ConsentAndWaitForSheet() {
        ASSERT_TRUE(Visible("PrivacyConsent/Card/AgreeButton"));
        Tap("PrivacyConsent/Card/AgreeButton");
        Run(2.0);
        ASSERT_TRUE(Visible("TapTapSignIn/Sheet/AdultAccount"));
    }
    std::string Scene() { return w.engine().scenes().ActiveScene().name(); }
    // A first pet, through the first-pet selection, and into the room.
    void StartNewGame() {
        // Keeps the suggested name, as nothing is typed before confirming. The waits cover the
        // panel opening and the change to the room; callers check Scene() themselves.
        Tap("StartButton");
        Run(0.5);
        Tap("PetSelectionPanel/Card/Buttons/CatBrown");
        Tap("PetSelectionPanel/Card/ConfirmButton");
        Run(3);
    }
    // The state shared by a sign-in that was refused and one that ended during play. It leaves out
    // the notice on top, whose title differs between the two.
    void ExpectFailedTitle() {
        EXPECT_EQ(Scene(), "Start");
        EXPECT_TRUE(Visible("LoginPanel"));
        EXPECT_EQ(TextOf("LoginPanel/LoginInfoText"), "登录失败，请重试");
        EXPECT_TRUE(Visible("LoginPanel/RetryLoginButton"));
        EXPECT_FALSE(Visible("StartButton"));
    }
};

TEST(SignInFlow, AMinorOutsideTheAllowedHourIsRefusedWithTheFailedState) {
    TitleRun t("2027-01-12 19:00:00");  // a Tuesday
    // Before consent the gate already shows that it is connecting, and the game can't be started.
    EXPECT_EQ(t.TextOf("LoginPanel/LoginInfoText"), "正在连接TapTap...");
    EXPECT_FALSE(t.Visible("StartButton"));
    t.ConsentAndWaitForSheet();
    t.Tap("TapTapSignIn/Sheet/MinorAccount");
    t.Run(0.5);
    t.ExpectFailedTitle();
    EXPECT_TRUE(t.Visible("TapTapNotice/Card/OkButton"));
    EXPECT_EQ(t.TextOf("TapTapNotice/Card/Title"), "健康游戏提示");
    // The text stops right after the code, so whatever the log line adds behind it is left open.
    EXPECT_TRUE(t.w.log().Contains("[TapTapLogin] 用户当前时间无法进行游戏 (Code: 1030"));

    // Retry with the adult account plays.
    t.Tap("TapTapNotice/Card/OkButton");
    // Retrying leads straight back to the sheet: consent was given earlier in this run and isn't
    // asked for again.
    t.Tap("LoginPanel/RetryLoginButton");
    t.Run(0.4);  // the sheet slides in
    t.Tap("TapTapSignIn/Sheet/AdultAccount");
    t.Run(0.5);
    EXPECT_TRUE(t.Visible("StartButton"));
    EXPECT_FALSE(t.Visible("LoginPanel"));
    // The token from taptap.json never reaches the log, nor the log file.
    for (const auto& e : t.w.log().entries) EXPECT_EQ(e.text.find("DevToken0000"), std::string::npos) << e.text;
}

TEST(SignInFlow, AMinorOnSaturdayEveningPlaysUntilNineAndIsSavedAndSentBackToTheTitle) {
    TitleRun t("2027-01-09 20:30:00");  // a Saturday
    t.ConsentAndWaitForSheet();
    t.Tap("TapTapSignIn/Sheet/MinorAccount");
    t.Run(0.5);
    ASSERT_TRUE(t.Visible("StartButton"));
    t.StartNewGame();
    ASSERT_EQ(t.Scene(), "Gameplay");

    // Moves the clock close to nine instead of playing half an hour. From 20:59:57, two seconds
    // lead to about 20:59:59, still allowed; another 2.5 lead to about 21:00:01, when the sign-out
    // must have been logged.
    t.w.clock().Set(*DateTime::ParseStamp("2027-01-09 20:59:57"));
    t.Run(2);
    EXPECT_EQ(t.Scene(), "Gameplay");  // still within the hour
    t.Run(2.5);
    EXPECT_TRUE(t.w.log().Contains("[TapTapLogin] 账号已退出，保存进度并返回标题界面"));
    t.Run(1);
    t.ExpectFailedTitle();
    EXPECT_EQ(t.TextOf("TapTapNotice/Card/Title"), "今日游戏时间已结束");
    auto save = ReadAllText((t.w.dataDir() / "save.json").string());
    ASSERT_TRUE(save.ok);
    // The last digit of the seconds is left open, so a stamp from 21:00:00 to 21:00:09 fits. A
    // stamp past nine shows that the game was saved when the time ran out, not just earlier.
    EXPECT_NE(save.value.find("\"lastSaveTime\": \"2027-01-09 21:00:0"), std::string::npos);
    EXPECT_FALSE(TapTapLoginManager::Instance()->IsLoggedIn());
}

TEST(SignInFlow, AnAdultPlaysAtAnyHour) {
    TitleRun t("2027-01-12 03:00:00");  // a Tuesday night
    t.ConsentAndWaitForSheet();
    t.Tap("TapTapSignIn/Sheet/AdultAccount");
    t.Run(0.5);
    t.StartNewGame();
    EXPECT_EQ(t.Scene(), "Gameplay");
    // The moment at which a minor would already have been sent out; five more seconds must change
    // nothing for the adult.
    t.w.clock().Set(*DateTime::ParseStamp("2027-01-12 21:00:05"));
    t.Run(5);
    EXPECT_EQ(t.Scene(), "Gameplay");
    EXPECT_TRUE(TapTapLoginManager::Instance()->IsAdmitted());
}

TEST(SignInFlow, TheSecondStartUsesTheStoredSignInAndTheRememberedConsent) {
    // Used only for its folder, which outlives the first run and carries that run's files over to
    // the second.
    TestWorld first;
    std::filesystem::path data = first.dataDir();
    {
        // The inner block ends the first run before the second is built, so the second can't find
        // the first one's services still alive.
        TitleRun t("2027-01-12 03:00:00");
        t.ConsentAndWaitForSheet();
        t.Tap("TapTapSignIn/Sheet/AdultAccount");
        t.Run(0.5);
        std::filesystem::copy(t.w.dataDir(), data, std::filesystem::copy_options::recursive |
                                                       std::filesystem::copy_options::overwrite_existing);
    }
    TitleRun t("2027-01-12 03:10:00", true, false, false);
    // The constructor has already written taptap.json here, and without overwrite_existing the
    // copy would fail on it. It must come before Open(), so that the title starts with the stored
    // files.
    std::filesystem::copy(data, t.w.dataDir(), std::filesystem::copy_options::recursive |
                                                   std::filesystem::copy_options::overwrite_existing);
    t.Open();
    EXPECT_FALSE(t.Visible("PrivacyConsent"));
    // No tap in all this time: the start button has to appear from the stored sign-in alone.
    t.Run(2.5);
    EXPECT_FALSE(t.Visible("TapTapSignIn"));
    EXPECT_TRUE(t.Visible("StartButton"));
    EXPECT_EQ(TapTapLoginManager::Instance()->GetUserDisplayName(), "阿成（成年）");
}

TEST(SignInFlow, WithoutClientSettingsTheTitleSaysSignInIsUnavailable) {
    TitleRun t("2027-01-12 03:00:00", /*configured=*/false);
    // Consent is asked for even without settings; the missing client shows afterwards. There is no
    // retry button in this state, unlike after a refused sign-in.
    t.Tap("PrivacyConsent/Card/AgreeButton");
    t.Run(3);
    EXPECT_EQ(t.TextOf("LoginPanel/LoginInfoText"), "登录服务不可用\n（未配置TapTap客户端）");
    EXPECT_FALSE(t.Visible("LoginPanel/RetryLoginButton"));
    EXPECT_FALSE(t.Visible("StartButton"));
    // Counts the entries at error level. Exactly one in more than three seconds means the problem
    // is reported once and not on every frame, and the check after it pins down which message it
    // was.
    int errors = 0;
    for (const auto& e : t.w.log().entries) errors += e.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(t.w.log().Contains(LogLevel::Error, "[TapTapSDK] Client ID 和 Client Token 未配置，登录不可用"));
}

TEST(SignInFlow, TheDevelopmentSwitchOpensTheGateAtOnce) {
    TitleRun t("2027-01-12 19:00:00", /*configured=*/false, /*noSignIn=*/true);
    // Nothing was tapped and only the two frames of Open() have passed, so the gate was open from
    // the start.
    EXPECT_TRUE(t.Visible("StartButton"));
    EXPECT_FALSE(t.Visible("LoginPanel"));
    EXPECT_FALSE(t.Visible("PrivacyConsent"));
    t.StartNewGame();
    EXPECT_EQ(t.Scene(), "Gameplay");
    EXPECT_EQ(TapTapLoginManager::Instance(), nullptr);
}

}  // namespace
}  // namespace pomelu::test
