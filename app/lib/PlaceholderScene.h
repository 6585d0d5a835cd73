#pragma once
// A room built in code until the authored scenes exist: camera, wall, floor and one wandering pet.
namespace pomelu {
class Scene;
class Engine;
}  // namespace pomelu

namespace pomelu::app {

void BuildPlaceholderScene(Scene& scene);
// Registers the placeholder under "Start" and "Gameplay".
void RegisterPlaceholderScenes(Engine& engine);

}  // namespace pomelu::app
