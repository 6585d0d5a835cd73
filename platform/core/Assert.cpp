/*
 * Formats a broken rule as one line with its condition and place, for the current engine's log or
 * stderr; only AssertFailed can then end the process.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"

namespace pomelu {

bool AssertFailed(const char* condition, const char* what, const char* file, int line) {
    std::string text = std::string("[Assert] ") + what + " (" + condition + ") at " + file + ":" + std::to_string(line);
    if (Engine* e = Engine::Current()) e->log().Error(text);
    else std::fprintf(stderr, "[E] %s\n", text.c_str());
    if constexpr (kAssertsAbort) {
        // std::abort need not flush stdio buffers, so without this the last output could be lost.
        std::fflush(nullptr);
        std::abort();
    }
    return false;
}

void CheckFailed(const char* condition, const char* what, const char* file, int line) {
    std::string text = std::string("[Check] ") + what + " (" + condition + ") at " + file + ":" + std::to_string(line);
    if (Engine* e = Engine::Current()) e->log().Error(text);
    else std::fprintf(stderr, "[E] %s\n", text.c_str());
}

}  // namespace pomelu
