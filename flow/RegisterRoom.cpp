/*
 * Fills the engine's ComponentRegistry with the six component types of the start-up flow in one
 * call. It has to run before a scene or template that names one of them is loaded, as the registry
 * finds types by name.
 */
#include "flow/RegisterRoom.h"

#include "flow/FirstTimePetSelectionManager.h"
#include "flow/TitleBackController.h"
#include "flow/GameInitializer.h"
#include "flow/GameStartManager.h"
#include "flow/StartSceneLoadingManager.h"
#include "flow/StartScenePetDisplay.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterRoomComponents(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<GameInitializer>();
    // The title screen.
    components.Register<GameStartManager>();
    components.Register<FirstTimePetSelectionManager>();
    components.Register<TitleBackController>();
    components.Register<StartSceneLoadingManager>();
    components.Register<StartScenePetDisplay>();
}

}  // namespace pomelu
