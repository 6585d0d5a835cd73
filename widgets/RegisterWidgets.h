#pragma once
// Registers the home-screen widget components by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterWidgets(Engine& engine);
}  // namespace pomelu
