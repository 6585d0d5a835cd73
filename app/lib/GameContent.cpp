#include "app/lib/GameContent.h"

#include "pets/RegisterPets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu::app {

void RegisterGameContent(Engine& engine) {
    auto& registry = engine.Service<ComponentRegistry>();
    registry.Register<SpriteRenderer>();
    registry.Register<CanvasGroup>();
    registry.Register<Camera>();
    // Scenes without a builder in code come from resources/Scenes/<name>.json.
    InstallSceneLoader(engine);
    // Game subsystems register their components and scenes here.
    RegisterPetComponents(engine);
}

}  // namespace pomelu::app
