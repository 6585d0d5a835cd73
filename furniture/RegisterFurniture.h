#pragma once
// Registers the furniture pieces, the furniture manager and spawner by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterFurniture(Engine& engine);
}  // namespace pomelu
