#pragma once
// Registers the room's components by name (templates and scene files refer to them).
namespace pomelu {
class Engine;
void RegisterRoomComponents(Engine& engine);
}  // namespace pomelu
