#pragma once
// Registers the pet behaviour tasks (for authored trees) and the tree owner component.
namespace pomelu {
class Engine;
void RegisterBehaviourTasks(Engine& engine);
}  // namespace pomelu
