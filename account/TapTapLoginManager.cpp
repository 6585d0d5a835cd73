#include "account/TapTapLoginManager.h"

#include <fmt/format.h>

#include "account/TapTapPlayGuard.h"
#include "account/TapTapSDKConfig.h"
#include "core/SharedInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/taptap/TapTapSdk.h"

namespace pomelu {

namespace {
TapTapSdk& Sdk(Engine& engine) { return engine.Service<TapTapPlatform>().sdk(); }
}  // namespace

TapTapLoginManager* TapTapLoginManager::Instance() { return ServiceOf<TapTapLoginManager>(); }

void TapTapLoginManager::Fields(FieldVisitor& v) {
    v("useBasicInfoScope", useBasicInfoScope);
    v("enableCompliance", enableCompliance);
}

void TapTapLoginManager::Awake() {
    if (!JoinServices(this)) return;
    registered_ = true;
}

void TapTapLoginManager::Start() {
    if (!registered_) return;
    SetupCompliance();
    // The play guard is made with this manager where the title makes its sign-in services.
    if (auto* guard = gameObject()->GetComponent<TapTapPlayGuard>()) guard->Watch(this);
    StartCoroutine(WaitForSdk());
}

void TapTapLoginManager::OnDestroy() {
    Unsubscribe();
    if (registered_) LeaveServices(this);
}

void TapTapLoginManager::SetupCompliance() {
    Log& log = engine().log();
    if (!enableCompliance) {
        log.Info("[TapTapLogin] 合规认证已禁用");
        return;
    }
    TapTapComplianceManager* manager = TapTapComplianceManager::Instance();
    if (!manager) {
        GameObject* holder = gameObject()->scene()->CreateObject("TapTapComplianceManager");
        manager = holder->AddComponent<TapTapComplianceManager>();
    }
    complianceManager_ = Ref<TapTapComplianceManager>(manager);
    auto refused = [this](int c, const std::string& extra) { OnComplianceRefused(c, extra); };
    compliance_[0] = manager->OnLoginSuccess.Connect([this](int c, const std::string& extra) { OnCompliancePassed(c, extra); });
    compliance_[1] = manager->OnExited.Connect([this] { OnComplianceExited(); });
    compliance_[2] = manager->OnSwitchAccount.Connect([this] { OnComplianceSwitchAccount(); });
    compliance_[3] = manager->OnPeriodRestrict.Connect(refused);
    compliance_[4] = manager->OnDurationLimit.Connect(refused);
    compliance_[5] = manager->OnAgeLimit.Connect(refused);
    compliance_[6] = manager->OnInvalidClientOrNetworkError.Connect(refused);
    compliance_[7] = manager->OnRealNameStop.Connect([this] { OnComplianceRealNameStop(); });
    log.Info("[TapTapLogin] 合规认证回调设置完成");
}

void TapTapLoginManager::Unsubscribe() {
    for (auto& c : compliance_) c.Disconnect();
}

Coroutine TapTapLoginManager::WaitForSdk() {
    while (true) {
        TapTapSDKConfig* config = TapTapSDKConfig::Instance();
        if (config && config->IsInitialized()) break;
        co_await Seconds(0.1);
    }
    co_await Seconds(1.0);
    sdkInitialized_ = true;
    // A sign-in asked for from inside OnSDKReady waits for the stored sign-in check that follows.
    storedCheckRunning_ = true;
    OnSDKReady.Emit();
    CheckStoredSignIn();
    co_await Seconds(0.5);
    if (!currentAccount_) StartLoginAsync();
}

void TapTapLoginManager::CheckStoredSignIn() {
    Task<std::optional<TapTapAccount>> task;
    try {
        task = Sdk(engine()).GetCurrentTapAccount();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapLogin] 检查登录状态失败: ") + e.what());
        currentAccount_.reset();
        storedCheckRunning_ = false;
        if (std::exchange(deferredLogin_, false)) RunPlatformLogin();
        return;
    }
    storedCheckRunning_ = true;
    Ref<TapTapLoginManager> self(this);
    task.ContinueWith([self](const Task<std::optional<TapTapAccount>>& done) {
        TapTapLoginManager* m = self.get();
        if (!m) return;
        m->storedCheckRunning_ = false;
        if (done.IsFaulted()) {
            m->engine().log().Error("[TapTapLogin] 检查登录状态失败: " + done.Error());
            m->currentAccount_.reset();
        } else if (const auto& account = done.Result()) {
            m->currentAccount_ = *account;
            m->StartComplianceFor(*account);
        } else {
            m->currentAccount_.reset();
        }
        // A sign-in asked for meanwhile goes ahead only when no stored account was found; otherwise
        // the compliance check just started answers it.
        if (std::exchange(m->deferredLogin_, false) && !m->currentAccount_) m->RunPlatformLogin();
    });
}

void TapTapLoginManager::StartLoginAsync() {
    if (!sdkInitialized_) {
        engine().log().Error("[TapTapLogin] SDK未初始化，无法进行登录");
        OnLoginFailed.Emit(std::string("SDK未初始化"));
        return;
    }
    if (loginInFlight_ || deferredLogin_) {
        engine().log().Info("[TapTapLogin] 登录已在进行中，等待其结果");
        return;
    }
    if (storedCheckRunning_) {
        deferredLogin_ = true;
        return;
    }
    RunPlatformLogin();
}

void TapTapLoginManager::RunPlatformLogin() {
    const std::vector<std::string> scopes{useBasicInfoScope ? "basic_info" : "public_profile"};
    Task<TapTapLoginResult> task;
    try {
        task = Sdk(engine()).LoginWithScopes(scopes);
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapLogin] 登录失败: ") + e.what());
        OnLoginFailed.Emit(std::string(e.what()));
        return;
    }
    loginInFlight_ = true;
    Ref<TapTapLoginManager> self(this);
    task.ContinueWith([self](const Task<TapTapLoginResult>& done) {
        TapTapLoginManager* m = self.get();
        if (!m) return;
        m->loginInFlight_ = false;
        if (done.IsFaulted()) {
            const std::string message = done.Error();
            m->engine().log().Error("[TapTapLogin] 登录失败: " + message);
            m->OnLoginFailed.Emit(message);
            return;
        }
        const TapTapLoginResult& result = done.Result();
        if (result.cancelled) {
            m->OnLoginCancelled.Emit();
            return;
        }
        if (!result.account) {
            m->engine().log().Warning("[TapTapLogin] 登录返回空用户信息");
            m->OnLoginFailed.Emit(std::string("登录返回空用户信息"));
            return;
        }
        m->currentAccount_ = *result.account;
        m->StartComplianceFor(*result.account);
    });
}

void TapTapLoginManager::StartComplianceFor(const TapTapAccount& account) {
    Log& log = engine().log();
    TapTapComplianceManager* manager = complianceManager_.get();
    if (!enableCompliance || !manager) {
        log.Info("[TapTapLogin] 合规认证未启用，直接触发登录成功");
        admitted_ = true;
        TapTapAccount admitted = account;
        OnLoginSuccess.Emit(admitted);
        return;
    }
    if (!account.unionId.empty()) {
        log.Info("[TapTapLogin] 开始合规认证，用户UnionID: " + account.unionId);
        manager->StartupCompliance(account.unionId);
        return;
    }
    log.Error("[TapTapLogin] 用户UnionID为空，无法进行合规认证");
    OnLoginFailed.Emit(std::string("用户UnionID为空，无法进行合规认证"));
}

void TapTapLoginManager::Logout() {
    try {
        if (enableCompliance)
            if (TapTapComplianceManager* m = complianceManager_.get()) m->ExitCompliance();
        Sdk(engine()).Logout();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapLogin] 登出失败: ") + e.what());
        return;
    }
    DropAccount();
}

void TapTapLoginManager::DropAccount() {
    currentAccount_.reset();
    admitted_ = false;
    OnLogout.Emit();
}

Task<std::optional<TapTapAccount>> TapTapLoginManager::GetCurrentUserInfoAsync() {
    TaskCompletionSource<std::optional<TapTapAccount>> out(engine());
    Task<std::optional<TapTapAccount>> task;
    try {
        task = Sdk(engine()).GetCurrentTapAccount();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapLogin] 获取用户信息失败: ") + e.what());
        out.SetResult(std::nullopt);
        return out.task();
    }
    Ref<TapTapLoginManager> self(this);
    task.ContinueWith([self, out](const Task<std::optional<TapTapAccount>>& done) mutable {
        TapTapLoginManager* m = self.get();
        if (done.IsFaulted()) {
            if (m) m->engine().log().Error("[TapTapLogin] 获取用户信息失败: " + done.Error());
            out.SetResult(std::nullopt);
            return;
        }
        if (m) m->currentAccount_ = done.Result();
        out.SetResult(done.Result());
    });
    return out.task();
}

std::string TapTapLoginManager::GetUserDisplayName() const {
    if (!currentAccount_ || currentAccount_->name.empty()) return DEFAULT_DISPLAY_NAME;
    return currentAccount_->name;
}

std::optional<std::string> TapTapLoginManager::GetUserAvatarUrl() const {
    if (!currentAccount_ || currentAccount_->avatar.empty()) return std::nullopt;
    return currentAccount_->avatar;
}

std::optional<std::string> TapTapLoginManager::GetUserOpenId() const {
    if (!currentAccount_) return std::nullopt;
    return currentAccount_->openId;
}

std::optional<std::string> TapTapLoginManager::GetUserUnionId() const {
    if (!currentAccount_) return std::nullopt;
    return currentAccount_->unionId;
}

void TapTapLoginManager::OnCompliancePassed(int c, const std::string&) {
    engine().log().Info(fmt::format("[TapTapLogin] 合规认证通过，用户可以正常进入游戏 (Code: {})", c));
    if (!currentAccount_) return;
    admitted_ = true;
    TapTapAccount admitted = *currentAccount_;
    OnLoginSuccess.Emit(admitted);
}

void TapTapLoginManager::OnComplianceExited() {
    engine().log().Info("[TapTapLogin] 用户退出合规认证，返回登录页");
    DropAccount();
}

void TapTapLoginManager::OnComplianceSwitchAccount() {
    try {
        Sdk(engine()).Logout();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapLogin] 清理TapTap登录状态失败: ") + e.what());
    }
    DropAccount();
}

void TapTapLoginManager::OnComplianceRefused(int c, const std::string& extra) {
    Log& log = engine().log();
    switch (c) {
        case compliance_code::PERIOD_RESTRICT:
            log.Warning(fmt::format("[TapTapLogin] 用户当前时间无法进行游戏 (Code: {}, Extra: {})", c, extra));
            break;
        case compliance_code::DURATION_LIMIT:
            log.Warning(fmt::format("[TapTapLogin] 用户无可玩时长 (Code: {}, Extra: {})", c, extra));
            break;
        case compliance_code::AGE_LIMIT:
            log.Warning(fmt::format("[TapTapLogin] 用户因年龄限制无法进入游戏 (Code: {}, Extra: {})", c, extra));
            break;
        default: log.Error(fmt::format("[TapTapLogin] 合规认证数据请求失败 (Code: {}, Extra: {})", c, extra)); break;
    }
    DropAccount();
}

void TapTapLoginManager::OnComplianceRealNameStop() { DropAccount(); }

}  // namespace pomelu
