#pragma once
// What the browser tests and scripts/measure-web ask the running game, from the page's script:
//   Module.ccall('pomelu_web_probe', 'string', ['string'], ['state'])
// Answers are JSON. Only reads, except "advance" (moves the game's wall clock, as the desktop's
// --clock-offset does) and "steps" (runs game steps at once, for the benchmark).
#include <string>

namespace pomelu {
class Engine;
}

namespace pomelu::web {

// The engine the probe reads; set once the game runs.
void SetProbeEngine(Engine* engine);
// One frame's step time in milliseconds, kept for "frames".
void NoteFrameTime(double ms);
std::string Probe(const std::string& query);

}  // namespace pomelu::web
