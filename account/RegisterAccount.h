#pragma once
// Registers the platform account components by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterAccount(Engine& engine);
}  // namespace pomelu
