/*
 * Turns away a script path that is not a regular file with a logged error, and otherwise returns
 * whatever InstallScriptPlayer reports for it.
 */
#include "app/lib/ScriptHook.h"

#include <cmath>
#include <filesystem>

#include "app/lib/InputHookup.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIService.h"

namespace pomelu::app {

bool InstallScriptInput(Engine& engine, const std::string& path, ScriptRunFn onRun) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine.log().Error("[App] 找不到输入脚本: " + path);
        return false;
    }
    return InstallScriptPlayer(engine, path, std::move(onRun));
}

}  // namespace pomelu::app
