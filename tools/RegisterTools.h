#pragma once
// Registers the tool-use flow, toolkit, shop and selection panel components by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterTools(Engine& engine);
}  // namespace pomelu
