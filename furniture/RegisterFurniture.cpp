/*
 * Enters the furniture component types into the engine's ComponentRegistry, one call per type. It
 * has to run before a scene or template that names one of them is loaded, and a new furniture
 * component needs its own line here.
 */
#include "furniture/RegisterFurniture.h"

#include "furniture/BedController.h"
#include "furniture/CatTeaserController.h"
#include "furniture/FoodController.h"
#include "furniture/FurnitureManager.h"
#include "furniture/FurnitureSpawner.h"
#include "furniture/PlantController.h"
#include "furniture/SpeakerController.h"
#include "furniture/TVController.h"
#include "furniture/ToyMouseController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterFurniture(Engine& engine) {
    // The registry belongs to the engine passed in, so another engine needs its own call.
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<FoodController>();
    components.Register<BedController>();
    components.Register<PlantController>();
    components.Register<SpeakerController>();
    components.Register<TVController>();
    components.Register<FurnitureManager>();
    components.Register<FurnitureSpawner>();
    components.Register<CatTeaserController>();
    components.Register<ToyMouseController>();
}

}  // namespace pomelu
