/*
 * Answers each screenshot request with false, plus a warning when an engine is current.
 */
#include "platform/render/HeadlessBackend.h"

#include "platform/core/Engine.h"

namespace pomelu {

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    if (Engine* e = Engine::Current()) e->log().Warning("[Render] 无画面可截图 (headless): " + path);
    return false;
}

}  // namespace pomelu
