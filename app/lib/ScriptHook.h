#pragma once
// Scripted input for a run (--script FILE).
#include <string>

#include "app/lib/InputHookup.h"

namespace pomelu {
class Engine;
}

namespace pomelu::app {

// Starts playing the script file against the engine's input. Returns false (and logs) when it cannot.
bool InstallScriptInput(Engine& engine, const std::string& path, ScriptRunFn onRun = {});

}  // namespace pomelu::app
