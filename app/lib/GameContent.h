#pragma once
// Everything the game adds to a fresh engine: component registrations, scene builders and loaders.
namespace pomelu {
class Engine;
}

namespace pomelu::app {

// Called once per run, after the engine and the render service exist and before the first scene loads.
// The placeholder scenes ("Start", "Gameplay") are registered before this runs; registering a scene of
// the same name here replaces them.
void RegisterGameContent(Engine& engine);

}  // namespace pomelu::app
