#include "app/lib/GameContent.h"

#include "account/RegisterAccount.h"
#include "app/lib/SceneServices.h"
#include "behaviour/RegisterBehaviour.h"
#include "catalogue/RegisterCatalogue.h"
#include "flow/RegisterRoom.h"
#include "furniture/RegisterFurniture.h"
#include "persistence/RegisterPersistence.h"
#include "pets/RegisterPets.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"
#include "tools/RegisterTools.h"
#include "ui/RegisterUIShell.h"
#include "widgets/RegisterWidgets.h"

namespace pomelu::app {

void RegisterGameContent(Engine& engine) {
    RegisterPlatformComponents(engine.Service<ComponentRegistry>());
    // Scenes without a builder in code come from resources/Scenes/<name>.json.
    InstallSceneLoader(engine);
    // Each game folder registers its own components.
    RegisterPersistence(engine);
    RegisterCatalogue(engine);
    RegisterFurniture(engine);
    RegisterPetComponents(engine);
    RegisterBehaviourTasks(engine);
    RegisterUIShell(engine);
    RegisterRoomComponents(engine);
    RegisterTools(engine);
    RegisterWidgets(engine);
    RegisterAccount(engine);
    // Last: a scene's services come after its own objects and the listeners above.
    InstallSceneServices(engine);
}

}  // namespace pomelu::app
