/*
 * Starts the TapTap SDK once the privacy consent record says yes and signals listeners when it is
 * ready. Awake fills in missing client settings, then either initialises at once or starts a
 * coroutine that polls for consent. The polling, the outside trigger and the immediate path all
 * end in InitializeSDK, where isInitialized_ decides between a real start and a repeated signal.
 * Consent is checked before that call, not inside it.
 */
#include "account/TapTapSDKConfig.h"

#include <fmt/format.h>

#include "account/TapTapClientSettings.h"
#include "core/SharedInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/taptap/PrivacyConsentRecord.h"
#include "platform/taptap/TapTapSdk.h"

namespace pomelu {

namespace {
// Held as an engine service instead of a component member, so listeners can connect through the
// static OnSDKInitialized even when no configuration component is registered.
struct SdkInitializedEvent {
    Signal<> event;
};
}  // namespace

TapTapSDKConfig* TapTapSDKConfig::Instance() { return ServiceOf<TapTapSDKConfig>(); }

Signal<>& TapTapSDKConfig::OnSDKInitialized() { return Engine::Get().Service<SdkInitializedEvent>().event; }

// Region and language are not visited, so they keep their in-code values whatever the scene says.
void TapTapSDKConfig::Fields(FieldVisitor& v) {
    v("clientId", clientId);
    v("enableLog", enableLog);
    v("showSwitchAccount", showSwitchAccount);
    v("useAgeRange", useAgeRange);
}

void TapTapSDKConfig::Awake() {
    // A component turned away here reads no settings and starts no SDK; registered_ stays false,
    // so its OnDestroy leaves the services alone.
    if (!JoinServices(this)) return;
    registered_ = true;
    // Each field is filled on its own and a value already present wins: with clientId set and
    // clientToken empty, just the token comes from the configuration.
    if (clientId.empty() || clientToken.empty()) {
        const auto& settings = engine().Service<TapTapClientConfiguration>().Get();
        if (clientId.empty()) clientId = settings.clientId;
        if (clientToken.empty()) clientToken = settings.clientToken;
    }
    CheckPrivacyAndInitialize();
}

void TapTapSDKConfig::OnDestroy() {
    if (registered_) LeaveServices(this);
}

bool TapTapSDKConfig::HasPrivacyConsent() {
    try {
        return engine().Service<PrivacyConsentPlatform>().record().ReadAccepted();
    } catch (const std::exception& e) {
        // As a failed read counts as no consent, WaitForConsent keeps polling through it and logs
        // this error again on each check, every half second while the failure lasts.
        engine().log().Error(std::string("[TapTapSDK] 检查隐私协议状态失败: ") + e.what());
        return false;
    }
}

void TapTapSDKConfig::CheckPrivacyAndInitialize() {
    if (HasPrivacyConsent()) {
        engine().log().Info("[TapTapSDK] 检测到用户已同意隐私协议，开始初始化SDK");
        InitializeSDK();
        return;
    }
    engine().log().Info("[TapTapSDK] 用户尚未同意隐私协议，延迟初始化SDK");
    // The running check keeps repeated calls from starting a second polling coroutine beside the
    // first.
    if (!consentWait_.IsRunning()) consentWait_ = StartCoroutine(WaitForConsent());
}

// Checks before its first pause and ends after one InitializeSDK call, whether or not that
// succeeded. If CheckAndInitializeIfNeeded got there first, the next check still calls
// InitializeSDK, which just raises the signal again, so listeners must tolerate hearing it more
// than once.
Coroutine TapTapSDKConfig::WaitForConsent() {
    engine().log().Info("[TapTapSDK] 开始等待用户同意隐私协议...");
    while (true) {
        if (HasPrivacyConsent()) {
            engine().log().Info("[TapTapSDK] 检测到用户已同意隐私协议，现在初始化SDK");
            InitializeSDK();
            co_return;
        }
        co_await Seconds(0.5);
    }
}

void TapTapSDKConfig::CheckAndInitializeIfNeeded() {
    if (isInitialized_ || !HasPrivacyConsent()) return;
    engine().log().Info("[TapTapSDK] 外部触发：检测到隐私协议已同意，开始初始化SDK");
    InitializeSDK();
}

void TapTapSDKConfig::InitializeSDK() {
    Log& log = engine().log();
    if (isInitialized_) {
        log.Info("[TapTapSDK] SDK已经初始化过，跳过重复初始化");
        // Raised again for callers that connected after the first start and would otherwise keep
        // waiting.
        OnSDKInitialized().Emit();
        return;
    }
    if (!IsConfigured()) {
        // At least one value is empty here, so a non-empty clientId means the token is the missing
        // one. Nothing is signalled, and a later call can try again once both are set.
        log.Error(fmt::format("[TapTapSDK] {} 未配置，登录不可用：请在数据目录的 {} 中设置 clientId 和 clientToken，"
                              "或设置环境变量 {} 和 {}",
                              clientId.empty() ? (clientToken.empty() ? "Client ID 和 Client Token" : "Client ID")
                                               : "Client Token",
                              TapTapClientSettings::FILE_NAME, TapTapClientSettings::ENV_CLIENT_ID,
                              TapTapClientSettings::ENV_CLIENT_TOKEN));
        return;
    }
    log.Info("[TapTapSDK] 开始初始化SDK...");
    log.Info(fmt::format("[TapTapSDK] Region: {}", RegionName(region)));
    log.Info(fmt::format("[TapTapSDK] Language: {}", LanguageName(language)));
    TapTapCoreOptions core{clientId, clientToken, region, language, enableLog};
    std::vector<TapTapModuleOptions> modules{TapTapComplianceOptions{showSwitchAccount, useAgeRange}};
    try {
        engine().Service<TapTapPlatform>().sdk().Init(core, modules);
    } catch (const std::exception& e) {
        const std::string message = e.what();
        log.Error("[TapTapSDK] SDK初始化失败: " + message);
        // The SDK reports an earlier start as an exception, recognised by this piece of its
        // message; it counts as success and is signalled. With any other text the component stays
        // uninitialised and listeners hear nothing.
        if (message.find("had already been started") != std::string::npos) {
            log.Info("[TapTapSDK] 检测到SDK已被初始化，标记为成功状态");
            isInitialized_ = true;
            OnSDKInitialized().Emit();
        } else {
            isInitialized_ = false;
        }
        return;
    }
    isInitialized_ = true;
    log.Info("[TapTapSDK] SDK初始化成功！");
    OnSDKInitialized().Emit();
}

// Clearing the flag gets past the early return, so Init is really called again with the current
// settings. If the SDK answers that it had already been started, the flag goes back to true.
void TapTapSDKConfig::ReinitializeSDK() {
    isInitialized_ = false;
    InitializeSDK();
}

// Stops at the first missing value: with both empty, just the Client ID error is logged.
bool TapTapSDKConfig::ValidateConfig() {
    if (clientId.empty()) {
        engine().log().Error("[TapTapSDK] Client ID 未配置");
        return false;
    }
    if (clientToken.empty()) {
        engine().log().Error("[TapTapSDK] Client Token 未配置");
        return false;
    }
    return true;
}

void TapTapSDKConfig::ShowCurrentConfig() {
    Log& log = engine().log();
    log.Info("[TapTapSDK] === 当前配置 ===");
    log.Info("[TapTapSDK] Client ID: " + (clientId.empty() ? std::string("未配置") : clientId));
    log.Info(std::string("[TapTapSDK] Client Token: ") + (clientToken.empty() ? "未配置" : "已配置"));
    log.Info(fmt::format("[TapTapSDK] Region: {}", RegionName(region)));
    log.Info(fmt::format("[TapTapSDK] Language: {}", LanguageName(language)));
    log.Info(fmt::format("[TapTapSDK] 启用日志: {}", enableLog));
    log.Info(fmt::format("[TapTapSDK] 显示切换账号: {}", showSwitchAccount));
    log.Info(fmt::format("[TapTapSDK] 使用年龄段: {}", useAgeRange));
    log.Info(fmt::format("[TapTapSDK] 已初始化: {}", isInitialized_));
}

}  // namespace pomelu
