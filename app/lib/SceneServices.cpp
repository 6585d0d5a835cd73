#include "app/lib/SceneServices.h"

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
// use by its find-or-create accessor (the pet catalogue, a room's pet spawner when the scene has none).
//
//     scene      made here, in this order
//     Start      SaveManager, widget bridges
//     Gameplay   SaveManager, widget bridges, GameDataManager
//     others     widget bridges
void StartSceneServices(Engine& engine, Scene& scene) {
    if (engine.isQuitting()) return;
    const bool room = scene.name() == "Gameplay";
    const bool title = scene.name() == "Start";
    if (room || title) SaveManager::Instance();
    StartWidgetServices(engine);
    // The registry writes the room into the save; the title has none of its own (it keeps the one a
    // room visit made, and never writes the save at quit without one).
    if (room) GameDataManager::Instance();
}

void InstallSceneServices(Engine& engine) {
    engine.scenes().AddSceneLoadedListener([&engine](Scene& scene) { StartSceneServices(engine, scene); });
}

}  // namespace pomelu::app
