#include "app/lib/ScriptHook.h"

#include <filesystem>

#include "platform/core/Engine.h"

namespace pomelu::app {

// The scripted input player lives in platform/input; it is hooked in here once it is linked into the
// program. Until then the path is only checked and remembered (AppSettings keeps it).
bool InstallScriptInput(Engine& engine, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine.log().Error("[App] 找不到输入脚本: " + path);
        return false;
    }
    engine.log().Warning("[App] 输入脚本播放尚未接入，忽略: " + path);
    return false;
}

}  // namespace pomelu::app
