#include "app/lib/AccountHookup.h"

#include "account/TapTapClientSettings.h"
#include "account/TapTapSignInAdapter.h"
#include "app/lib/Options.h"
#include "app/lib/SceneServices.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/core/Engine.h"
#include "platform/taptap/PrivacyConsentRecord.h"
#include "platform/taptap/SimulatedDevice.h"
#include "platform/taptap/SimulatedTapTapSdk.h"
#include "platform/taptap/TapTapSdk.h"

namespace pomelu::app {

void InstallAccountServices(Engine& engine, const AppOptions& options) {
    // No platform SDK exists on the desktop: every platform choice signs in against the simulation.
    engine.Service<TapTapPlatform>().Install(std::make_unique<SimulatedTapTapSdk>(engine));
    // The consent record: read through the Android runtime on the simulated phone (whose native side
    // shows the consent dialog), else the desktop's own simulated device.
    auto& consent = engine.Service<PrivacyConsentPlatform>();
    auto& android = AndroidServices::Of(engine);
    if (android.runtime().IsAndroid()) {
        auto* phone = android.RuntimeAs<SimulatedAndroidDevice>();
        auto dialog = std::make_shared<SimulatedDeviceConsent>(
            engine, phone ? phone->PreferencesPath(PrivacyConsentRecord::PREFS_FILE) : std::string());
        consent.Install(std::make_unique<AndroidConsentRecord>(engine, [dialog] { dialog->PromptOnce(); }));
    } else {
        consent.Install(std::make_unique<SimulatedDeviceConsent>(engine));
    }
    auto& config = engine.Service<TapTapClientConfiguration>();
    if (options.noSignIn) config.ForceSignInOff();
    InstallTapTapSignIn(engine, StartSignInServices);
    const auto& settings = config.Get();
    engine.log().Info(std::string("[App] TapTap 客户端配置: ") +
                      (settings.IsConfigured() ? "已配置（来自 " + settings.source + "）" : "未配置") +
                      (config.SignInRequired(true) ? "" : "，登录已关闭（开发模式）"));
}

}  // namespace pomelu::app
