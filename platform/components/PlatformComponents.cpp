/*
 * Fills the registry it is given with component types: eight are registered directly, and the
 * physics, navigation and UI groups add theirs through their own functions. A component type added
 * to the platform needs a line here or in its group's function before this call can make it known
 * to the registry.
 */
#include "platform/components/PlatformComponents.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bt/BehaviourTreeOwner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/UIComponents.h"

namespace pomelu {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>();
    registry.Register<CanvasGroup>();
    registry.Register<Camera>();
    registry.Register<VirtualCamera>();
    registry.Register<CameraBrain>();
    registry.Register<Animator>();
    registry.Register<AudioSource>();
    registry.Register<BehaviourTreeOwner>();
    RegisterPhysicsComponents(registry);
    RegisterNavComponents(registry);
    RegisterUIComponents(registry);
}

}  // namespace pomelu
