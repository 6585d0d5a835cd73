/*
 * Makes PetDatabaseManager known to the engine's ComponentRegistry, so it can be created by name.
 */
#include "catalogue/RegisterCatalogue.h"

#include "catalogue/PetDatabaseManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterCatalogue(Engine& engine) { engine.Service<ComponentRegistry>().Register<PetDatabaseManager>(); }

}  // namespace pomelu
