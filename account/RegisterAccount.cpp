#include "account/RegisterAccount.h"

#include "account/PlayTimeCountdown.h"
#include "account/TapTapComplianceManager.h"
#include "account/TapTapLoginManager.h"
#include "account/TapTapPlayGuard.h"
#include "account/TapTapSignInAdapter.h"
#include "account/TapTapSDKConfig.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterAccount(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<TapTapSDKConfig>();
    components.Register<TapTapLoginManager>();
    components.Register<TapTapComplianceManager>();
    components.Register<TapTapPlayGuard>();
    components.Register<TapTapSignInAdapter>();
    components.Register<PlayTimeCountdown>();
}

}  // namespace pomelu
