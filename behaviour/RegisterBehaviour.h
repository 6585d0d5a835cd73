#pragma once
// Registers the pet behaviour tasks (for authored trees) and, for templates, the tree owner, audio
// source, bed, plant, speaker and TV components.
namespace pomelu {
class Engine;
void RegisterBehaviourTasks(Engine& engine);
}  // namespace pomelu
