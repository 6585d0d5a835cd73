#pragma once
// Registers the catalogue components by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterCatalogue(Engine& engine);
}  // namespace pomelu
