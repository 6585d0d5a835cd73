// The simulated TapTap service's own screens: the sign-in sheet, the real-name window and notices.
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/taptap/SimScreenKit.h"
#include "platform/taptap/SimulatedTapTapSdk.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

using namespace sim_ui;

namespace {
// Picks the avatar colour by age band. The negative test must come first, since -1 is also below
// 8. The limits 8 and 18 are fixed here and do not follow rules_.
Color AvatarColor(int age) {
    if (age < 0) return Color::Bytes(180, 186, 198);
    if (age < 8) return Color::Bytes(255, 183, 77);
    if (age < 18) return Color::Bytes(129, 199, 132);
    return Color::Bytes(100, 181, 246);
}
// The first character of a UTF-8 text.
std::string FirstChar(const std::string& s) {
    // The lead byte tells the length of the character: "阿" starts with 0xE9, which is below 0xF0,
    // so 3 bytes are taken. The min keeps a cut-off text from being read past its end.
    if (s.empty()) return "?";
    unsigned char c = static_cast<unsigned char>(s[0]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return s.substr(0, std::min(n, s.size()));
}
std::string ScopeText(const std::vector<std::string>& scopes) {
    for (const auto& s : scopes)
        if (s == "basic_info") return "将获取你的昵称、头像等基本信息";
    return "将获取你的公开信息（昵称、头像）";
}
}  // namespace

// Shown by LoginWithScopes once pendingLogin_ exists. The sheet's buttons end in ChooseAccount or
// CancelSignIn, which settle that pending login and close this screen.
void SimulatedTapTapSdk::ShowSignIn(const std::vector<std::string>& scopes) {
    GameObject* root = ScreenRoot(engine_, SIGN_IN_SCREEN);
    GameObject* sheet = Box(root, "Sheet", {0, -360}, {1080, 1240}, kCard, 56);
    // The sheet rises from the bottom edge.
    Ref<RectTransform> rect(sheet->GetComponent<RectTransform>());
    // The sheet is 1240 high, so centred at -1600 its top lies at -980, just below the screen's
    // bottom edge at -960. It comes to rest at -360, with its top at 260.
    rect.get()->anchoredPosition.y = -1600;
    To([rect] { return rect.get() ? rect.get()->anchoredPosition.y : -360.0f; },
       [rect](float y) { if (auto* r = rect.get()) r->anchoredPosition.y = y; }, -360.0f, 0.3f)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true)
        .SetLink(sheet);
    Box(sheet, "Handle", {0, 580}, {120, 12}, Color::Bytes(220, 224, 230), 6);
    Label(sheet, "Brand", "TapTap", {0, 490}, {900, 90}, 72, kBrand);
    Label(sheet, "Title", "登录 Pomelu", {0, 405}, {900, 70}, 46, kInk);
    Label(sheet, "Scope", "Pomelu " + ScopeText(scopes), {0, 340}, {960, 56}, 34, kMuted);

    // Rows are 150 high and 172 apart, so the four accounts sit at 215, 43, -129 and -301. The
    // last one ends at -376 and the cancel button begins at -410; a fifth row would run into it.
    float y = 215;
    auto* self = this;
    for (const auto& a : TestAccounts()) {
        // A copy for the click handler, which runs long after this loop has ended.
        const std::string id = a.account.unionId;
        // The object name comes from the age band, unknown first because -1 is also below 8. The
        // names differ only while no two test accounts share a band.
        const std::string key = a.age < 0 ? "Unknown" : a.age < 8 ? "Child" : a.age < 18 ? "Minor" : "Adult";
        Button* b = MakeButton(sheet, key + "Account", "", {0, y}, {960, 150}, kSoft, kInk,
                               [self, id] { self->ChooseAccount(id); });
        GameObject* card = b->gameObject();
        GameObject* avatar = Box(card, "Avatar", {-380, 0}, {104, 104}, AvatarColor(a.age), 52);
        Label(avatar, "Initial", FirstChar(a.account.name), {0, 0}, {104, 104}, 46, Color::White());
        Label(card, "Name", a.account.name, {40, 26}, {700, 56}, 42, kInk, TextAnchor::MiddleLeft);
        Label(card, "Detail", a.label, {40, -30}, {700, 46}, 32, kMuted, TextAnchor::MiddleLeft);
        Label(card, "Go", "›", {420, 0}, {60, 100}, 64, kMuted);
        y -= 172;
    }
    MakeButton(sheet, "CancelButton", "取消", {0, -470}, {960, 120}, Color::White(), kMuted,
               [self] { self->CancelSignIn(); }, 44);
    Label(sheet, "Hint", "模拟账号服务 · 测试账号", {0, -555}, {900, 40}, 28, Color::Bytes(170, 176, 186));
}

// Opened by Decide when the age is unknown. No compliance code has been sent for this check yet;
// what the player presses here decides which one follows.
void SimulatedTapTapSdk::ShowRealName(const std::string& name) {
    GameObject* root = ScreenRoot(engine_, REAL_NAME_SCREEN);
    GameObject* card = Box(root, "Card", {0, 0}, {920, 1180}, kCard, 48);
    auto* self = this;
    MakeButton(card, "CloseButton", "×", {380, 510}, {100, 100}, kSoft, kMuted, [self] { self->CloseRealName(); }, 60);
    Label(card, "Brand", "TapTap", {0, 500}, {500, 70}, 52, kBrand);
    Label(card, "Title", "实名认证", {0, 410}, {800, 80}, 56, kInk);
    Label(card, "Body",
          "根据国家相关规定，游戏用户需使用有效身份信息完成实名认证后才能进入游戏。\n\n账号：" + name +
              "\n\n（模拟服务：请选择本次认证的结果）",
          {0, 170}, {800, 380}, 38, kMuted, TextAnchor::UpperLeft);
    // The three ages stand for the possible outcomes. VerifyRealName stores the age and decides
    // again: under the default rules 28 may play, 15 depends on the window and the time left, and
    // 7 is below the minimum age of 8.
    MakeButton(card, "AdultButton", "认证为成年人（28岁）", {0, -110}, {800, 120}, kBrand, Color::White(),
               [self] { self->VerifyRealName(28); }, 42);
    MakeButton(card, "MinorButton", "认证为未成年人（15岁）", {0, -250}, {800, 120}, kSoft, kInk,
               [self] { self->VerifyRealName(15); }, 42);
    MakeButton(card, "ChildButton", "认证为儿童（7岁）", {0, -390}, {800, 120}, kSoft, kInk,
               [self] { self->VerifyRealName(7); }, 42);
    // Present only when Init was given compliance options that ask for it. Without it the exit
    // button moves from x 200 to the centre.
    if (showSwitchAccount_)
        MakeButton(card, "SwitchButton", "切换账号", {-200, -520}, {340, 90}, Color::White(), kBrandDark,
                   [self] { self->SwitchAccount(); }, 36);
    MakeButton(card, "ExitButton", "退出认证", {showSwitchAccount_ ? 200.0f : 0.0f, -520}, {340, 90}, Color::White(),
               kMuted, [self] { self->LeaveCompliance(); }, 36);
}

// Explains a refusal or the end of play. The matching code is queued by the caller, so closing the
// notice sends nothing more.
void SimulatedTapTapSdk::ShowNotice(const std::string& title, const std::string& body) {
    GameObject* root = ScreenRoot(engine_, NOTICE_SCREEN);
    GameObject* card = Box(root, "Card", {0, 0}, {900, 740}, kCard, 48);
    GameObject* icon = Box(card, "Icon", {0, 255}, {130, 130}, kWarn, 65);
    Label(icon, "Mark", "!", {0, 0}, {130, 130}, 80, Color::White());
    Label(card, "Title", title, {0, 140}, {800, 80}, 52, kInk);
    Label(card, "Body", body, {0, -25}, {780, 240}, 38, kMuted, TextAnchor::UpperCenter);
    auto* self = this;
    // Two buttons 360 wide at -190 and 190 leave a gap of 20 between them; a lone OK button is
    // centred and 700 wide.
    const bool withSwitch = showSwitchAccount_;
    MakeButton(card, "OkButton", "知道了", {withSwitch ? 190.0f : 0.0f, -250}, {withSwitch ? 360.0f : 700.0f, 120},
               kBrand, Color::White(), [self] { self->CloseNotice(); }, 44);
    if (withSwitch)
        MakeButton(card, "SwitchButton", "切换账号", {-190, -250}, {360, 120}, kSoft, kInk,
                   [self] { self->SwitchAccount(); }, 44);
}

// Placed directly on the overlay, with no ScreenRoot, so the game is neither dimmed nor blocked
// while the banner is up.
void SimulatedTapTapSdk::ShowReminder(const std::string& text) {
    GameObject* overlay = Overlay(engine_);
    // An earlier banner is removed first, so two never overlap.
    CloseScreen(REMINDER_BANNER);
    GameObject* banner = Box(overlay, REMINDER_BANNER, {0, 690}, {920, 120}, Color::Bytes(34, 38, 46, 230), 60);
    // Neither the image nor the group takes touches, so the game below still receives them.
    banner->GetComponent<Image>()->raycastTarget = false;
    auto* group = banner->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    Label(banner, "Text", text, {0, 0}, {860, 100}, 38, Color::White());
    Ref<GameObject> ref(banner);
    // Runs on real time, so the banner also leaves during a pause. The Ref covers a banner that is
    // already gone, and the link ties the delay to the banner's life.
    DelayedCall(4.0f, [ref] {
        if (GameObject* g = ref.get()) Destroy(g);
    })
        .SetUpdate(true)
        .SetLink(banner);
}

}  // namespace pomelu
