#pragma once
// Registers the pet components (pets, their managers, spawner, messages, camera rig, navigation
// manager) and state behaviours by name, for scenes, templates and controllers.

namespace pomelu {
class Engine;
void RegisterPetComponents(Engine& engine);
}  // namespace pomelu
