#pragma once
// Registers the room interface shell's components by name (for scenes and templates) and the shell's
// own sprites (resources/UI/Art).
namespace pomelu {
class Engine;
void RegisterUIShell(Engine& engine);
}  // namespace pomelu
