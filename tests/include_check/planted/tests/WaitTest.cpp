// A test outside the SDL backend that builds SDL's events itself.
#include <SDL.h>
