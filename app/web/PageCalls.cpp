// What the browser's C library lacks and the page does instead.
#include <emscripten.h>
#include <spawn.h>

#include <cerrno>

// A page starts no programs: the desktop's launcher (xdg-open) is never reached, since the web
// program opens addresses through the page (WebMain sets the browser service's opener).
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
