#pragma once
// Makes the navigation components creatable by name (templates and scenes written as data).
namespace pomelu {
class ComponentRegistry;
// NavMeshAgent, NavMeshObstacle, NavMeshSurface.
void RegisterNavComponents(ComponentRegistry& registry);
}  // namespace pomelu
