#pragma once
// Connects the program to the engine's input and UI: window events into Input, the window size into
// Input and the UI service every frame, and the --script player with its point and clock callbacks.
#include <functional>
#include <string>
#include <utility>

#include "app/lib/AppServices.h"
#include "platform/input/ScriptPlayer.h"

namespace pomelu {
class Engine;
}

namespace pomelu::app {

// The window size in pixels as pointer positions use them (a fixed size when there is no window).
using WindowSizeFn = std::function<std::pair<int, int>()>;

// Creates the Input and UI services and feeds them from the input event hub and `windowSize`: Input
// gets the window and the game's frame in it (GameFrame), the UI service the frame's size.
void InstallInputHookup(Engine& engine, WindowSizeFn windowSize);

// Plays the script file against the engine's input: taps on world points go through the main camera,
// taps on UI paths through the UI service, and "background" moves the program's wall clock.
// False (logged) when the file cannot be read.
// `onRun` (may be empty) hears of each action as it runs, with its game time (session recording).
using ScriptRunFn = std::function<void(const ScriptPlayer::Action& action, double at)>;
// Script points are window pixels: world and UI points are placed through the game's frame.
bool InstallScriptPlayer(Engine& engine, const std::string& path, ScriptRunFn onRun = {});

}  // namespace pomelu::app
