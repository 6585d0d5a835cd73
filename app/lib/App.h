#pragma once
// The pomelu program: sets up the engine for the flags, runs frames until quit, shuts down cleanly.
#include "app/lib/Options.h"

namespace pomelu::app {

// Exit codes: 0 done, 1 could not start or finish (data folder, window, screenshot), 2 bad flags.
int RunApp(const AppOptions& options);
// Parses the flags (usage and errors on stdout/stderr) and runs.
int RunMain(int argc, char** argv);

}  // namespace pomelu::app
