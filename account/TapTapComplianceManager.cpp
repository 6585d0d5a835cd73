#include "account/TapTapComplianceManager.h"

#include <fmt/format.h>

#include "account/TapTapSDKConfig.h"
#include "core/SharedInstance.h"
#include "platform/core/Engine.h"
#include "platform/taptap/TapTapSdk.h"

namespace pomelu {

namespace code = compliance_code;

TapTapComplianceManager* TapTapComplianceManager::Instance() {
    return ServiceOf<TapTapComplianceManager>();
}

void TapTapComplianceManager::Awake() {
    if (!JoinServices(this)) return;
    registered_ = true;
    engine().log().Info("[TapTapCompliance] TapTapComplianceManager单例已创建");
}

void TapTapComplianceManager::Start() {
    if (registered_) StartCoroutine(RegisterCallbackWhenReady());
}

void TapTapComplianceManager::OnDestroy() {
    if (registered_) LeaveServices(this);
}

Coroutine TapTapComplianceManager::RegisterCallbackWhenReady() {
    while (true) {
        TapTapSDKConfig* config = TapTapSDKConfig::Instance();
        if (config && config->IsInitialized()) break;
        co_await Seconds(0.1);
    }
    co_await Seconds(0.5);
    Log& log = engine().log();
    log.Info("[TapTapCompliance] SDK已就绪，注册合规认证回调");
    try {
        Ref<TapTapComplianceManager> self(this);
        engine().Service<TapTapPlatform>().sdk().RegisterComplianceCallback([self](int c, const std::string& extra) {
            if (auto* m = self.get()) m->HandleComplianceResult(c, extra);
        });
        callbackRegistered_ = true;
        log.Info("[TapTapCompliance] 合规认证回调注册成功");
    } catch (const std::exception& e) {
        log.Error(std::string("[TapTapCompliance] 合规认证回调注册失败: ") + e.what());
    }
}

void TapTapComplianceManager::StartupCompliance(const std::string& userIdentifier) {
    Log& log = engine().log();
    if (userIdentifier.empty()) {
        log.Error("[TapTapCompliance] 用户标识为空，无法开始合规认证");
        return;
    }
    currentUserIdentifier_ = userIdentifier;
    isComplianceActive_ = true;
    log.Info("[TapTapCompliance] 开始合规认证，用户标识: " + userIdentifier);
    try {
        engine().Service<TapTapPlatform>().sdk().StartupCompliance(userIdentifier);
    } catch (const std::exception& e) {
        log.Error(std::string("[TapTapCompliance] 合规认证启动失败: ") + e.what());
        isComplianceActive_ = false;
    }
}

void TapTapComplianceManager::ExitCompliance() {
    try {
        engine().Service<TapTapPlatform>().sdk().ExitCompliance();
        isComplianceActive_ = false;
        currentUserIdentifier_.clear();
        engine().log().Info("[TapTapCompliance] 退出合规认证");
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapCompliance] 退出合规认证失败: ") + e.what());
    }
}

void TapTapComplianceManager::StartupComplianceWithCurrentAccount() {
    Task<std::optional<TapTapAccount>> task;
    try {
        task = engine().Service<TapTapPlatform>().sdk().GetCurrentTapAccount();
    } catch (const std::exception& e) {
        engine().log().Error(std::string("[TapTapCompliance] 获取当前账号失败: ") + e.what());
        return;
    }
    Ref<TapTapComplianceManager> self(this);
    task.ContinueWith([self](const Task<std::optional<TapTapAccount>>& done) {
        TapTapComplianceManager* m = self.get();
        if (!m) return;
        if (done.IsFaulted()) {
            m->engine().log().Error("[TapTapCompliance] 获取当前账号失败: " + done.Error());
            return;
        }
        const auto& account = done.Result();
        if (!account || account->unionId.empty()) {
            m->engine().log().Error("[TapTapCompliance] 当前没有有效的TapTap账号，无法开始合规认证");
            return;
        }
        m->StartupCompliance(account->unionId);
    });
}

void TapTapComplianceManager::ShowComplianceStatus() {
    engine().log().Info(fmt::format("[TapTapCompliance] 合规认证状态: 进行中={}, 用户标识={}", isComplianceActive_,
                                    currentUserIdentifier_.empty() ? "(无)" : currentUserIdentifier_));
}

void TapTapComplianceManager::HandleComplianceResult(int c, const std::string& extra) {
    Log& log = engine().log();
    switch (c) {
        case code::LOGIN_SUCCESS: OnLoginSuccess.Emit(c, extra); break;
        case code::EXITED:
            isComplianceActive_ = false;
            OnExited.Emit();
            break;
        case code::SWITCH_ACCOUNT:
            isComplianceActive_ = false;
            OnSwitchAccount.Emit();
            break;
        case code::PERIOD_RESTRICT:
            log.Warning("[TapTapCompliance] ⏰ 用户当前时间无法进行游戏");
            OnPeriodRestrict.Emit(c, extra);
            break;
        case code::DURATION_LIMIT:
            log.Warning("[TapTapCompliance] ⏱️ 用户无可玩时长");
            OnDurationLimit.Emit(c, extra);
            break;
        case code::AGE_LIMIT:
            log.Warning("[TapTapCompliance] 🔞 当前用户因年龄限制无法进入游戏");
            OnAgeLimit.Emit(c, extra);
            break;
        case code::INVALID_CLIENT_OR_NETWORK_ERROR:
            log.Error("[TapTapCompliance] ❌ 数据请求失败，请检查应用信息和网络连接");
            OnInvalidClientOrNetworkError.Emit(c, extra);
            break;
        case code::REAL_NAME_STOP:
            log.Warning("[TapTapCompliance] ❌ 实名过程中点击了关闭实名窗");
            OnRealNameStop.Emit();
            break;
        default: log.Warning(fmt::format("[TapTapCompliance] 未知的合规认证回调代码: {}", c)); break;
    }
}

}  // namespace pomelu
