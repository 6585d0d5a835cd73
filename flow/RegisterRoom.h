#pragma once
// Registers the room flow's components (the start-up sequence) by name, for scenes and templates.
namespace pomelu {
class Engine;
void RegisterRoomComponents(Engine& engine);
}  // namespace pomelu
