#pragma once
// Registers the save, wallet and game-data components by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterPersistence(Engine& engine);
}  // namespace pomelu
