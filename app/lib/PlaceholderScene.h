#pragma once
// A corner of the room built in code for the "Start" scene until the title screen exists: wall,
// floor, window, rug and one real pet with its need bubble.
namespace pomelu {
class Scene;
class Engine;
}  // namespace pomelu

namespace pomelu::app {

void BuildPlaceholderScene(Scene& scene);
// Registers the placeholder under "Start" ("Gameplay" is the authored room).
void RegisterPlaceholderScenes(Engine& engine);

}  // namespace pomelu::app
