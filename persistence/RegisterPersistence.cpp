/*
 * Gets the ComponentRegistry service from the engine and registers the persistence components
 * there, so the registry must be reachable through Engine::Service when this is called during
 * setup.
 */
#include "persistence/RegisterPersistence.h"

#include "persistence/GameDataManager.h"
#include "persistence/PlayerManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystemTester.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterPersistence(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<PlayerManager>();
    components.Register<SaveManager>();
    components.Register<GameDataManager>();
    components.Register<SaveSystemTester>();
}

}  // namespace pomelu
