#pragma once
// Registers the pet components and state behaviours by name for templates and controllers.

namespace pomelu {
class Engine;
void RegisterPetComponents(Engine& engine);
}  // namespace pomelu
