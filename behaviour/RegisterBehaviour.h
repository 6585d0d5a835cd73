#pragma once
// Registers the pet behaviour tasks by name, for authored trees.
namespace pomelu {
class Engine;
void RegisterBehaviourTasks(Engine& engine);
}  // namespace pomelu
