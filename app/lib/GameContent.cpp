#include "app/lib/GameContent.h"

#include "behaviour/RegisterBehaviour.h"
#include "catalogue/RegisterCatalogue.h"
#include "flow/RegisterRoom.h"
#include "pets/RegisterPets.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "account/RegisterAccount.h"
#include "tools/RegisterTools.h"
#include "ui/RegisterUIShell.h"
#include "widgets/RegisterWidgets.h"

namespace pomelu::app {

void RegisterGameContent(Engine& engine) {
    auto& registry = engine.Service<ComponentRegistry>();
    registry.Register<SpriteRenderer>();
    registry.Register<CanvasGroup>();
    registry.Register<Camera>();
    registry.Register<VirtualCamera>();
    registry.Register<CameraBrain>();
    registry.Register<Animator>();
    RegisterPhysicsComponents(registry);
    RegisterNavComponents(registry);
    // Scenes without a builder in code come from resources/Scenes/<name>.json.
    InstallSceneLoader(engine);
    // Game subsystems register their components and scenes here.
    RegisterCatalogue(engine);
    RegisterPetComponents(engine);
    RegisterRoomComponents(engine);
    RegisterUIShell(engine);
    RegisterBehaviourTasks(engine);
    RegisterTools(engine);
    RegisterWidgets(engine);
    RegisterAccount(engine);
}

}  // namespace pomelu::app
