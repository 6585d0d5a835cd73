#pragma once
// The browser's backends, picked here as app/lib/Backends.cpp picks the desktop's: SDL's drawing into
// the page's canvas, SDL's input (touch and mouse), the same fonts; sound through SDL_mixer on the
// browser's audio once the player has touched the page (before that the simulated voices run, since
// browsers refuse to start sound on their own).
namespace pomelu {
class Engine;
class SdlDisplay;
}  // namespace pomelu

namespace pomelu::web {

void InstallWebBackends(Engine& engine, const SdlDisplay& display);
// After the first touch or click: opens the sound device (once). False when it stays simulated.
bool StartSoundAfterGesture(Engine& engine);

}  // namespace pomelu::web
