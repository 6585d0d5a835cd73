// The SDL backend is the one folder that includes SDL headers.
#include <SDL.h>
#include <SDL_ttf.h>
