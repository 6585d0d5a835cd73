#pragma once
// Filters shared by the room's tap handlers (pet and furniture selection).
#include <functional>

namespace pomelu {

class Engine;

// Engine service: set by the tool-use flow so taps on the room are left to it while a tool is in use.
struct RoomInputFilter {
    std::function<bool()> isUsingTool;  // empty: no tool-use flow, never in use
};

// Whether the primary pointer is over an interface element (false without a UI).
bool IsPointerOverUI(Engine& engine);
// Whether a tool is in use (false without a tool-use flow).
bool IsUsingTool(Engine& engine);

}  // namespace pomelu
