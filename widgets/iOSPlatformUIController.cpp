/*
 * Sets its game object active or inactive on waking, from the platform flag and the hide setting;
 * SetVisible can change that later.
 */
#include "widgets/iOSPlatformUIController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ios/IosKeyValueStore.h"

namespace pomelu {

void iOSPlatformUIController::Fields(FieldVisitor& v) {
    v("hideOnNonIOSPlatforms", hideOnNonIOSPlatforms);
    v("showDebugInfo", showDebugInfo);
}

void iOSPlatformUIController::Awake() {
    // Off iOS the object stays active only if hideOnNonIOSPlatforms is false; on iOS that setting
    // has no effect.
    SetVisible(ShouldShowOnCurrentPlatform());
    if (showDebugInfo)
        GameLog().Info(std::string("[iOSPlatformUIController] ") + gameObject()->name() +
                       (IsCurrentlyVisible() ? " 显示" : " 隐藏"));
}

void iOSPlatformUIController::SetVisible(bool visible) { gameObject()->SetActive(visible); }

bool iOSPlatformUIController::IsIOSPlatform() const { return IosServices::Of(engine()).isIOS; }

bool iOSPlatformUIController::IsCurrentlyVisible() const { return gameObject()->activeSelf(); }

}  // namespace pomelu
