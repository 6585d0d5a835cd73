#include "flow/RegisterRoom.h"

#include "flow/FirstTimePetSelectionManager.h"
#include "flow/GameInitializer.h"
#include "flow/GameStartManager.h"
#include "flow/StartSceneLoadingManager.h"
#include "flow/StartScenePetDisplay.h"
#include "furniture/BedController.h"
#include "furniture/FoodController.h"
#include "furniture/FurnitureManager.h"
#include "furniture/FurnitureSpawner.h"
#include "furniture/SpeakerController.h"
#include "furniture/TVController.h"
#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystemTester.h"
#include "pets/DynamicNavMeshManager.h"
#include "pets/PetManager.h"
#include "pets/PetSpawner.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

void RegisterRoomComponents(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    // Platform pieces the room's templates and scene use (registering twice is harmless).
    components.Register<SpriteRenderer>();
    components.Register<Camera>();
    components.Register<Animator>();
    RegisterPhysicsComponents(components);
    RegisterNavComponents(components);
    components.Register<PlayerManager>();  // the wallet is a scene piece of the room
    components.Register<SaveManager>();
    components.Register<GameDataManager>();
    components.Register<SaveSystemTester>();
    components.Register<GameInitializer>();
    components.Register<FoodController>();
    components.Register<BedController>();
    components.Register<SpeakerController>();
    components.Register<TVController>();
    components.Register<FurnitureManager>();
    components.Register<FurnitureSpawner>();
    components.Register<PetManager>();
    components.Register<PetSpawner>();
    components.Register<DynamicNavMeshManager>();
    // The title screen.
    components.Register<GameStartManager>();
    components.Register<FirstTimePetSelectionManager>();
    components.Register<StartSceneLoadingManager>();
    components.Register<StartScenePetDisplay>();
}

}  // namespace pomelu
