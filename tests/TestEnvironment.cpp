// Every test program runs on SDL's dummy video and audio drivers and reads the source tree's resources,
// however it is started (ctest, by hand, from an editor): a test never opens a window on the developer's
// screen, never needs a display or a sound card, and the programs it starts inherit the same settings.
#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("POMELU_RESOURCES", POMELU_SOURCE_DIR "/resources", 1);
    return true;
}();

}  // namespace
