#pragma once
// The pomelu program: sets up the engine for the flags, runs frames until quit, shuts down cleanly.
#include <cstdint>
#include <functional>

#include "app/lib/Options.h"

namespace pomelu {
struct DisplayEvent;
}

namespace pomelu::app {

// What a test puts in place of the machine for a window run: the clock that times its display frames
// (no pacing waits then), and window events given before each frame as if the window had sent them.
struct WindowFeed {
    std::function<double()> now;  // seconds, never going back
    std::function<void(int64_t frame, const std::function<void(const DisplayEvent&)>& send)> events;
};

// Exit codes: 0 done, 1 could not start or finish (data folder, window, screenshot), 2 bad flags.
int RunApp(const AppOptions& options, const WindowFeed* feed = nullptr);
// Parses the flags (usage and errors on stdout/stderr) and runs.
int RunMain(int argc, char** argv);

}  // namespace pomelu::app
