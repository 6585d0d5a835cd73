#include "app/lib/SceneServices.h"

#include "account/TapTapLoginManager.h"
#include "account/TapTapPlayGuard.h"
#include "account/TapTapSDKConfig.h"
#include "catalogue/PetDatabaseManager.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "widgets/RegisterWidgets.h"

namespace pomelu::app {

// The services of the game and where each comes from. Persistent ones are made once and survive scene
// loads; the scene-local managers (wallet, spawners, pet and furniture managers, tool flow, toasts, the
// interface) are authored in the scene files and register themselves as they wake, each by the accessor
// kind and newcomer rule it declares (core/SharedInstance.h). What is not listed here is made on first
// use by its find-or-create accessor (a room's pet spawner when the scene has none).
//
//     scene      made here, in this order
//     Start      SaveManager, widget bridges, PetDatabaseManager
//                then, when the title screen sets up sign-in (its start step, and only when sign-in is
//                on): TapTapSDKConfig, TapTapLoginManager with its TapTapPlayGuard (StartSignInServices)
//     Gameplay   SaveManager, widget bridges, PetDatabaseManager, GameDataManager
//     others     widget bridges
// The login manager adds the compliance manager itself when it starts (when none is registered): its
// creation log belongs after the manager's own start lines.
void StartSceneServices(Engine& engine, Scene& scene) {
    if (engine.isQuitting()) return;
    const bool room = scene.name() == "Gameplay";
    const bool title = scene.name() == "Start";
    if (room || title) SaveManager::Instance();
    StartWidgetServices(engine);
    // The pet catalogue: the title's pet display and first-pet choice and the room's pets read it.
    if (room || title) PetDatabaseManager::Instance();
    // The registry writes the room into the save; the title has none of its own (it keeps the one a
    // room visit made, and never writes the save at quit without one).
    if (room) GameDataManager::Instance();
}

void StartSignInServices(Scene& scene) {
    // The SDK starts as its configuration wakes (when the player has consented), so it comes first.
    if (!TapTapSDKConfig::Instance()) scene.CreateObject("TapTapSDKConfig")->AddComponent<TapTapSDKConfig>();
    TapTapLoginManager* login = TapTapLoginManager::Instance();
    if (!login) login = scene.CreateObject("TapTapLoginManager")->AddComponent<TapTapLoginManager>();
    // The guard that takes the room back to the title at a sign-out rides on the login manager's object.
    if (!login->gameObject()->GetComponent<TapTapPlayGuard>()) login->gameObject()->AddComponent<TapTapPlayGuard>();
}

void InstallSceneServices(Engine& engine) {
    engine.scenes().AddSceneLoadedListener([&engine](Scene& scene) { StartSceneServices(engine, scene); });
}

}  // namespace pomelu::app
