/*
 * Runs a job and hands back its follow-up function; an exception becomes a follow-up that logs the
 * error.
 */
#include <exception>
#include <string>

#include "platform/async/Worker.h"
#include "platform/core/Engine.h"

namespace pomelu {

std::function<void()> Worker::RunJob(Job& job) {
    try {
        return job ? job() : nullptr;
    } catch (const std::exception& e) {
        // The text is copied because e is gone once the handler ends.
        return [this, message = std::string(e.what())] { engine_.log().Error("[Worker] job failed: " + message); };
    } catch (...) {
        return [this] { engine_.log().Error("[Worker] job failed: unknown error"); };
    }
}

}  // namespace pomelu
