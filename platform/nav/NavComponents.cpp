/*
 * Registers the navigation component types with the given registry; call it before loading data
 * that names any of them.
 */
#include "platform/nav/NavComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

namespace pomelu {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshAgent>();
    registry.Register<NavMeshObstacle>();
    registry.Register<NavMeshSurface>();
}

}  // namespace pomelu
