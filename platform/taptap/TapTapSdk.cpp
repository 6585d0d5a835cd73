/*
 * Supplies the printed names of regions and languages, and the fallback SDK used until one is
 * installed. The fallback fails its synchronous calls by throwing and its asynchronous ones
 * through a faulted task, both with the same message.
 */
#include "platform/taptap/TapTapSdk.h"

namespace pomelu {

const char* RegionName(TapTapRegion region) { return region == TapTapRegion::China ? "CN" : "Overseas"; }

const char* LanguageName(TapTapLanguage language) {
    switch (language) {
        case TapTapLanguage::ZhHans: return "ZH_HANS";
        case TapTapLanguage::ZhHant: return "ZH_HANT";
        case TapTapLanguage::En: return "EN";
        case TapTapLanguage::Auto: return "AUTO";
    }
    return "?";
}

void UnavailableTapTapSdk::Init(const TapTapCoreOptions&, const std::vector<TapTapModuleOptions>&) {
    throw TapTapException(MESSAGE);
}
Task<std::optional<TapTapAccount>> UnavailableTapTapSdk::GetCurrentTapAccount() {
    return Task<std::optional<TapTapAccount>>::FromError(MESSAGE, engine_);
}
Task<TapTapLoginResult> UnavailableTapTapSdk::LoginWithScopes(const std::vector<std::string>&) {
    return Task<TapTapLoginResult>::FromError(MESSAGE, engine_);
}
void UnavailableTapTapSdk::Logout() { throw TapTapException(MESSAGE); }
void UnavailableTapTapSdk::RegisterComplianceCallback(ComplianceCallback) { throw TapTapException(MESSAGE); }
void UnavailableTapTapSdk::StartupCompliance(const std::string&) { throw TapTapException(MESSAGE); }
void UnavailableTapTapSdk::ExitCompliance() { throw TapTapException(MESSAGE); }

TapTapSdk& TapTapPlatform::sdk() {
    // The fallback is created on first use, after which installed() is true as well. A later
    // Install destroys the held SDK, so don't keep the returned reference across it.
    if (!sdk_) sdk_ = std::make_unique<UnavailableTapTapSdk>(engine_);
    return *sdk_;
}

}  // namespace pomelu
