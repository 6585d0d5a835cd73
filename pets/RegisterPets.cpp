/*
 * Makes the pet component types and the state behaviours known to the engine's two registries, one
 * for components and one for animator behaviours. It has to run before scenes or templates that
 * use these types are loaded.
 */
#include "pets/RegisterPets.h"

#include "pets/CameraBounds.h"
#include "pets/CameraController.h"
#include "pets/DynamicNavMeshManager.h"
#include "pets/FadeOutDestroy.h"
#include "pets/HeartMessageManager.h"
#include "pets/NeedBubbleController.h"
#include "pets/PetController2D.h"
#include "pets/PetManager.h"
#include "pets/PetMessageManager.h"
#include "pets/PetSpawner.h"
#include "pets/PixelOutlineManager.h"
#include "pets/SpriteFrameSync.h"
#include "pets/StateBehaviours.h"
#include "platform/anim/BehaviourRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

// A new pet component needs a line here to be found by name; new state behaviours belong in
// RegisterStateBehaviours, which is called last.
void RegisterPetComponents(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<PetController2D>();
    components.Register<NeedBubbleController>();
    components.Register<PixelOutlineManager>();
    components.Register<FadeOutDestroy>();
    components.Register<SpriteFrameSync>();
    components.Register<CameraController>();
    components.Register<CameraBounds>();
    components.Register<PetManager>();
    components.Register<PetSpawner>();
    components.Register<DynamicNavMeshManager>();
    components.Register<PetMessageManager>();
    components.Register<HeartMessageManager>();
    RegisterStateBehaviours(engine.Service<BehaviourRegistry>());
}

}  // namespace pomelu
