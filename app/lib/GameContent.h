#pragma once
// Everything the game adds to a fresh engine: component registrations, scene builders and loaders.
namespace pomelu {
class Engine;
}

namespace pomelu::app {

// Called once per run, after the engine and the render service exist and before the first scene loads.
// Both scenes ("Start", the title, and "Gameplay", the room) are authored under resources/Scenes.
void RegisterGameContent(Engine& engine);

}  // namespace pomelu::app
