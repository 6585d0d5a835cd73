#include "flow/RegisterRoom.h"

#include "flow/GameInitializer.h"
#include "furniture/BedController.h"
#include "furniture/FoodController.h"
#include "furniture/FurnitureManager.h"
#include "furniture/FurnitureSpawner.h"
#include "pets/DynamicNavMeshManager.h"
#include "pets/PetManager.h"
#include "pets/PetSpawner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterRoomComponents(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<GameInitializer>();
    components.Register<FoodController>();
    components.Register<BedController>();
    components.Register<FurnitureManager>();
    components.Register<FurnitureSpawner>();
    components.Register<PetManager>();
    components.Register<PetSpawner>();
    components.Register<DynamicNavMeshManager>();
}

}  // namespace pomelu
