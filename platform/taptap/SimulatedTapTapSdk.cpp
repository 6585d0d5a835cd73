/*
 * Simulates the account and compliance service, with its state in JSON files under the data
 * folder. A sign-in opens a sheet and stays pending until an account is chosen or it is cancelled.
 * StartupCompliance leads to Decide, which weighs age, time of day and time played, then lets the
 * player in, asks for a real name or shows a refusal. Once a minor is let in, Tick counts the time
 * and ends play when the window or the daily budget runs out. Compliance codes pass through
 * outbox_ and reach the callback from Tick, not from inside the call that caused them. Init must
 * come before sign-in, logout, callback registration and compliance starts.
 */
#include "platform/taptap/SimulatedTapTapSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/io/Files.h"
#include "platform/taptap/SmallFile.h"
#include "platform/ui/UIService.h"

namespace pomelu {

namespace code = compliance_code;

namespace {
constexpr double CHECK_INTERVAL = 1.0;  // how often a minor's running play is checked
constexpr double SAVE_INTERVAL = 15.0;  // how often counted play time is written

// With lowerOnly, upper-case letters fail. The characters are taken as unsigned because the cctype
// functions are undefined for negative values.
bool AllAlnum(const std::string& s, bool lowerOnly) {
    return std::all_of(s.begin(), s.end(), [&](unsigned char c) {
        return std::isdigit(c) || (lowerOnly ? std::islower(c) : std::isalpha(c));
    });
}

// A missing, unreadable or damaged file gives an empty object, so callers can look up keys without
// checking first and treat it as nothing stored.
nlohmann::json ReadJson(const std::string& path) {
    auto read = ReadSmallFile(path);
    if (!read) return nlohmann::json::object();
    auto doc = nlohmann::json::parse(read.value, nullptr, false);
    return doc.is_object() ? doc : nlohmann::json::object();
}

ComplianceRules LoadRules(Engine& engine) {
    ComplianceRules rules;
    const Json* data = engine.Service<Resources>().Find(ComplianceRules::RESOURCE_PATH);
    std::string error;
    if (!data) engine.log().Warning("[TapTapSim] 未找到防沉迷规则数据，使用默认规则");
    else if (!ComplianceRules::FromJson(*data, rules, error))
        engine.log().Warning("[TapTapSim] 防沉迷规则数据有误，使用默认规则: " + error);
    return rules;
}
}  // namespace

const std::vector<SimulatedAccount>& SimulatedTapTapSdk::TestAccounts() {
    static const std::vector<SimulatedAccount> accounts{
        {{"sim-adult-0001", "sim-open-adult", "阿成（成年）", "sim://avatar/adult"}, 28, "已实名 · 成年人"},
        {{"sim-minor-0001", "sim-open-minor", "小未（未成年）", "sim://avatar/minor"}, 15, "已实名 · 15岁"},
        {{"sim-unknown-0001", "sim-open-unknown", "新朋友（未实名）", "sim://avatar/unknown"}, -1, "未实名认证"},
        {{"sim-child-0001", "sim-open-child", "豆豆（7岁）", "sim://avatar/child"}, 7, "已实名 · 7岁"},
    };
    return accounts;
}

SimulatedTapTapSdk::SimulatedTapTapSdk(Engine& engine, std::optional<ComplianceRules> rules)
    : engine_(engine), rules_(rules ? std::move(*rules) : LoadRules(engine)) {
    // The hook captures this, so the destructor has to remove it.
    hookId_ = engine_.AddFrameHook(FramePhase::Update, [this](float dt) { Tick(dt); });
}

SimulatedTapTapSdk::~SimulatedTapTapSdk() {
    engine_.RemoveFrameHook(hookId_);
    // Writes the time counted since the last periodic save, which would otherwise be lost.
    if (!playing_.empty()) SavePlayTime();
}

std::string SimulatedTapTapSdk::Dir() const { return JoinPath(engine_.dataDir(), "taptap_sim"); }

void SimulatedTapTapSdk::Init(const TapTapCoreOptions& core, const std::vector<TapTapModuleOptions>& modules) {
    if (initialized_) throw TapTapException("TapSDK had already been started");
    if (core.clientId.empty() || core.clientToken.empty()) throw TapTapException("clientId and clientToken are required");
    // The platform accepts the app only with a registered-looking identifier and token; anything else
    // fails later as a data-request error (1200), as a wrong registration does.
    clientValid_ = core.clientId.size() == 18 && AllAlnum(core.clientId, true) && core.clientToken.size() == 40 &&
                   AllAlnum(core.clientToken, false);
    // Other module kinds are skipped; if several compliance options are given, the last one
    // decides.
    for (const auto& m : modules)
        if (const auto* c = std::get_if<TapTapComplianceOptions>(&m)) showSwitchAccount_ = c->showSwitchAccount;
    initialized_ = true;
    engine_.log().Info(std::string("[TapTapSim] 模拟TapTap服务已启动") + (clientValid_ ? "" : "（客户端信息格式不正确）"));
}

Task<std::optional<TapTapAccount>> SimulatedTapTapSdk::GetCurrentTapAccount() {
    if (!initialized_) return Task<std::optional<TapTapAccount>>::FromError("TapSDK has not been started", engine_);
    auto doc = ReadJson(JoinPath(Dir(), "session.json"));
    std::optional<TapTapAccount> found;
    // Only the id is stored. An id that matches no test account gives an empty result, the same as
    // being signed out.
    if (auto it = doc.find("unionId"); it != doc.end() && it->is_string())
        for (const auto& a : TestAccounts())
            if (a.account.unionId == it->get<std::string>()) found = a.account;
    return Task<std::optional<TapTapAccount>>::FromResult(found, engine_);
}

Task<TapTapLoginResult> SimulatedTapTapSdk::LoginWithScopes(const std::vector<std::string>& scopes) {
    if (!initialized_) return Task<TapTapLoginResult>::FromError("TapSDK has not been started", engine_);
    // A second caller gets the same task, so one choice answers both; its scopes are not shown.
    if (pendingLogin_) return pendingLogin_->task();  // the screen is up already
    pendingLogin_.emplace(engine_);
    ShowSignIn(scopes);
    return pendingLogin_->task();
}

void SimulatedTapTapSdk::ChooseAccount(const std::string& unionId) {
    // A click that arrives after the login was settled does nothing.
    if (!pendingLogin_) return;
    // Both iterators come from separate calls, which is valid because TestAccounts returns the
    // same static list.
    auto it = std::find_if(TestAccounts().begin(), TestAccounts().end(),
                           [&](const SimulatedAccount& a) { return a.account.unionId == unionId; });
    // An unknown id leaves the sheet open and the login pending.
    if (it == TestAccounts().end()) return;
    EnsureDirectory(Dir());
    nlohmann::json doc{{"unionId", unionId}};
    if (auto st = WriteAllTextAtomic(JoinPath(Dir(), "session.json"), doc.dump(2)); !st)
        engine_.log().Warning("[TapTapSim] 无法保存登录状态: " + st.error);
    CloseScreen(SIGN_IN_SCREEN);
    // The source is moved out and the member reset before the result is set, so code reacting to
    // the result can start a fresh sign-in without getting this finished one.
    auto source = std::move(*pendingLogin_);
    pendingLogin_.reset();
    source.SetResult(TapTapLoginResult{it->account});
}

void SimulatedTapTapSdk::CancelSignIn() {
    if (!pendingLogin_) return;
    CloseScreen(SIGN_IN_SCREEN);
    auto source = std::move(*pendingLogin_);
    pendingLogin_.reset();
    source.SetResult(TapTapLoginResult::Cancelled());
}

// Removes only the stored session. Verified ages and play time are in files of their own and stay.
void SimulatedTapTapSdk::Logout() {
    if (!initialized_) throw TapTapException("TapSDK has not been started");
    if (auto st = Delete(JoinPath(Dir(), "session.json"), FolderSync::Yes); !st) throw TapTapException(st.error);
}

void SimulatedTapTapSdk::RegisterComplianceCallback(ComplianceCallback callback) {
    if (!initialized_) throw TapTapException("TapSDK has not been started");
    callback_ = std::move(callback);
}

void SimulatedTapTapSdk::StartupCompliance(const std::string& userIdentifier) {
    if (!initialized_) throw TapTapException("TapSDK has not been started");
    // Ends and saves an earlier account's play before the new check, so its time is not mixed with
    // that of the next one.
    StopPlaying();
    CloseScreen(REAL_NAME_SCREEN);
    CloseScreen(NOTICE_SCREEN);
    // Remembered for the real-name window, whose answer arrives later through VerifyRealName
    // without an id.
    checking_ = userIdentifier;
    if (!clientValid_) {
        Emit(code::INVALID_CLIENT_OR_NETWORK_ERROR, "client id or token rejected");
        return;
    }
    Decide(userIdentifier);
}

// The smaller of the window's rest and the day's budget, for a minor who is playing; none for
// others. At 20:40 with 50 of 60 minutes used, the window leaves 20 minutes and the budget 10, so
// the result is 600 seconds.
std::optional<double> SimulatedTapTapSdk::GetRemainingTime() {
    if (playing_.empty() || !playingMinor_) return std::nullopt;  // asked every frame: no file read
    const double left = std::min(rules_.SecondsUntilWindowEnds(engine_.clock().Now()),
                                 rules_.minorDailySeconds - PlayedToday(playing_));
    // Counted time can pass the budget between two checks, hence the floor at 0.
    return std::max(0.0, left);
}

std::string SimulatedTapTapSdk::NextWindowLine(DateTime now) const {
    auto next = rules_.NextWindowStart(now);
    return next ? "下次可以玩的时间：" + rules_.WindowStartText(*next) : std::string();
}

// Ends the session quietly: no code is queued. Clearing checking_ makes a late VerifyRealName do
// nothing.
void SimulatedTapTapSdk::ExitCompliance() {
    StopPlaying();
    checking_.clear();
    CloseScreen(REAL_NAME_SCREEN);
    CloseScreen(NOTICE_SCREEN);
}

// Turns the verdict into state, a code and a screen. Only Allowed sets playing_, so after the
// other verdicts Tick counts nothing.
void SimulatedTapTapSdk::Decide(const std::string& unionId) {
    const DateTime now = engine_.clock().Now();
    const AgeGroup group = rules_.GroupOf(AgeOf(unionId));
    // Minutes after midnight become clock text: 1200 and 1260 give "20:00-21:00".
    const std::string window = fmt::format("{:02}:{:02}-{:02}:{:02}", rules_.windowStartMinute / 60,
                                           rules_.windowStartMinute % 60, rules_.windowEndMinute / 60,
                                           rules_.windowEndMinute % 60);
    // PlayedToday also loads today's record, so playDate_ is set before playing_ can be.
    // SavePlayTime relies on that.
    switch (rules_.Evaluate(group, now, PlayedToday(unionId))) {
        case ComplianceVerdict::Allowed:
            playing_ = unionId;
            playingMinor_ = group == AgeGroup::Minor;
            // Each admission starts the timers afresh and allows one new reminder.
            sinceCheck_ = sinceSave_ = 0;
            reminded_ = false;
            Emit(code::LOGIN_SUCCESS, "");
            break;
        // No code is queued here; the check stays open until the player acts in the window.
        case ComplianceVerdict::NeedsRealName: {
            std::string name = "TapTap用户";
            for (const auto& a : TestAccounts())
                if (a.account.unionId == unionId) name = a.account.name;
            ShowRealName(name);
            break;
        }
        case ComplianceVerdict::PeriodRestricted: {
            Emit(code::PERIOD_RESTRICT, "当前为非游戏时间");
            const std::string next = NextWindowLine(now);
            ShowNotice("健康游戏提示", "未成年人仅可在周五、周六、周日和法定节假日的 " + window +
                                           " 进行游戏。\n\n当前为非游戏时间，请合理安排时间。" +
                                           (next.empty() ? "" : "\n" + next));
            break;
        }
        case ComplianceVerdict::DurationLimited:
            Emit(code::DURATION_LIMIT, "今日可玩时长已用完");
            ShowNotice("今日可玩时长已用完",
                       fmt::format("未成年人每日游戏时长为 {} 分钟，今日的时长已经用完。\n\n下次再来和宠物们玩吧！",
                                   rules_.minorDailySeconds / 60));
            break;
        case ComplianceVerdict::AgeLimited:
            Emit(code::AGE_LIMIT, "年龄不符合要求");
            ShowNotice("年龄限制",
                       fmt::format("本游戏适合 {} 岁及以上的玩家。\n\n根据你的实名信息，你当前无法进入游戏。",
                                   rules_.minimumAge));
            break;
    }
}

void SimulatedTapTapSdk::VerifyRealName(int age) {
    // Nothing is being checked, so there is no account to store the age under.
    if (checking_.empty()) return;
    // The file is read again and one entry changed, so other accounts keep their verified ages.
    auto doc = ReadJson(JoinPath(Dir(), "real_name.json"));
    doc[checking_] = age;
    EnsureDirectory(Dir());
    if (auto st = WriteAllTextAtomic(JoinPath(Dir(), "real_name.json"), doc.dump(2)); !st)
        engine_.log().Warning("[TapTapSim] 无法保存实名信息: " + st.error);
    CloseScreen(REAL_NAME_SCREEN);
    // Decide reads the age back from the file, so the write has to come first.
    Decide(checking_);
}

void SimulatedTapTapSdk::CloseRealName() {
    CloseScreen(REAL_NAME_SCREEN);
    Emit(code::REAL_NAME_STOP, "");
}

// Play is stopped and saved before the code is queued, so the game hears of the exit when counting
// has already ended.
void SimulatedTapTapSdk::LeaveCompliance() {
    CloseScreen(REAL_NAME_SCREEN);
    CloseScreen(NOTICE_SCREEN);
    StopPlaying();
    Emit(code::EXITED, "");
}

void SimulatedTapTapSdk::SwitchAccount() {
    CloseScreen(REAL_NAME_SCREEN);
    CloseScreen(NOTICE_SCREEN);
    StopPlaying();
    Emit(code::SWITCH_ACCOUNT, "");
}

void SimulatedTapTapSdk::CloseNotice() { CloseScreen(NOTICE_SCREEN); }

// A verified age wins over the test table. The unverified account has -1 there, and after
// verification as 15 this returns 15. An id found in neither place is unknown.
int SimulatedTapTapSdk::AgeOf(const std::string& unionId) {
    auto verified = ReadJson(JoinPath(Dir(), "real_name.json"));
    if (auto it = verified.find(unionId); it != verified.end() && it->is_number_integer()) return it->get<int>();
    for (const auto& a : TestAccounts())
        if (a.account.unionId == unionId) return a.age;
    return -1;
}

// Only queues. Tick delivers, so a caller can finish its own work before the game reacts.
void SimulatedTapTapSdk::Emit(int c, std::string extra) { outbox_.emplace_back(c, std::move(extra)); }

void SimulatedTapTapSdk::StopPlaying() {
    if (playing_.empty()) return;
    // Must come before the clear; playSeconds_ itself is kept, so a restart on the same day
    // continues from the same total.
    SavePlayTime();
    playing_.clear();
}

double SimulatedTapTapSdk::PlayedToday(const std::string& unionId) {
    LoadPlayTime();
    for (const auto& [id, seconds] : playSeconds_)
        if (id == unionId) return seconds;
    return 0;
}

void SimulatedTapTapSdk::LoadPlayTime() {
    const std::string today = DateKey(engine_.clock().Now());
    // The file is read once per date; after that the counts in memory are the current ones. On a
    // new date they are dropped, which resets the daily budget.
    if (playDate_ == today) return;
    playSeconds_.clear();
    playDate_ = today;
    auto doc = ReadJson(JoinPath(Dir(), "play_time.json"));
    if (doc.value("date", std::string()) != today) return;  // a new day starts from nothing
    if (auto it = doc.find("seconds"); it != doc.end() && it->is_object())
        for (auto& [id, v] : it->items())
            if (v.is_number()) playSeconds_.emplace_back(id, v.get<double>());
}

// Rewrites the whole record for playDate_, with the seconds of each account counted that day. Its
// callers save only while someone is playing, when playDate_ is already set.
void SimulatedTapTapSdk::SavePlayTime() {
    nlohmann::json seconds = nlohmann::json::object();
    for (const auto& [id, s] : playSeconds_) seconds[id] = s;
    nlohmann::json doc{{"date", playDate_}, {"seconds", seconds}};
    EnsureDirectory(Dir());
    if (auto st = WriteAllTextAtomic(JoinPath(Dir(), "play_time.json"), doc.dump(2)); !st)
        engine_.log().Warning("[TapTapSim] 无法保存游戏时长: " + st.error);
}

void SimulatedTapTapSdk::Tick(float dt) {
    // Answers queued on an earlier frame go out now, in order.
    if (!outbox_.empty()) {
        // The queue is emptied before the callbacks run. A callback that causes another code adds
        // it to the new queue for the next frame and does not change the list being walked.
        auto due = std::move(outbox_);
        outbox_.clear();
        for (auto& [c, extra] : due)
            if (callback_) callback_(c, extra);
    }
    // Queued codes go out even while paused, but paused time is not counted.
    if (playing_.empty() || engine_.paused()) return;
    // Adults have neither a budget nor a window to watch.
    if (!playingMinor_) return;
    LoadPlayTime();  // resets at midnight
    // Searched only after LoadPlayTime, which may clear the list and would leave an older iterator
    // invalid.
    auto entry = std::find_if(playSeconds_.begin(), playSeconds_.end(), [&](auto& p) { return p.first == playing_; });
    if (entry == playSeconds_.end()) entry = playSeconds_.insert(playSeconds_.end(), {playing_, 0.0});
    entry->second += dt;
    sinceCheck_ += dt;
    sinceSave_ += dt;
    // Saving at intervals spares a file write per frame; a sudden end loses about 15 seconds of
    // counted time at most.
    if (sinceSave_ >= SAVE_INTERVAL) {
        sinceSave_ = 0;
        SavePlayTime();
    }
    if (sinceCheck_ < CHECK_INTERVAL) return;
    sinceCheck_ = 0;
    const DateTime now = engine_.clock().Now();
    // The window is tested before the budget, so when both have run out the player is told about
    // the time of day.
    if (!rules_.InPlayWindow(now)) {
        // Clears playing_, so the next frames return early and the code and notice are issued
        // once.
        StopPlaying();
        Emit(code::PERIOD_RESTRICT, "游戏时间已结束");
        const std::string next = NextWindowLine(now);
        ShowNotice("今日游戏时间已结束", "未成年人的游戏时间已经结束，\n游戏进度已为你保存。\n\n" +
                                             (next.empty() ? std::string("早点休息！") : next + "\n早点休息，到时候见！"));
    } else if (entry->second >= rules_.minorDailySeconds) {
        StopPlaying();
        Emit(code::DURATION_LIMIT, "今日可玩时长已用完");
        const std::string next = NextWindowLine(now);
        ShowNotice("今日可玩时长已用完", "今日的游戏时长已经用完，\n游戏进度已为你保存。\n\n" +
                                             (next.empty() ? std::string() : next + "\n") + "下次再来和宠物们玩吧！");
    } else if (!reminded_) {
        // The same minimum as in GetRemainingTime, taken from the entry already at hand.
        const double left = std::min(rules_.SecondsUntilWindowEnds(now), rules_.minorDailySeconds - entry->second);
        if (left <= REMINDER_SECONDS) {
            // Set before showing, so the later checks of this session do not repeat the banner.
            reminded_ = true;
            // Minutes are rounded up and never below 1: 290 seconds left reads as 5 and 20 seconds
            // as 1.
            ShowReminder(fmt::format("今日游戏时间还剩 {} 分钟，注意休息哦", std::max(1, static_cast<int>(std::ceil(left / 60)))));
        }
    }
}

// Does nothing when no such screen exists, so callers close screens without asking whether they
// are open. Hiding comes first so the screen disappears at once even if destruction finishes
// later.
void SimulatedTapTapSdk::CloseScreen(const char* name) {
    if (GameObject* g = engine_.Service<UIService>().FindByPath(name)) {
        g->SetActive(false);
        Destroy(g);
    }
}

}  // namespace pomelu
