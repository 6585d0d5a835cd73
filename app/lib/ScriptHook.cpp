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
    // The window size as the input hookup last gave it to the UI service.
    Engine* e = &engine;
    return InstallScriptPlayer(engine, path, [e]() -> std::pair<int, int> {
        Vec2 s = e->Service<UIService>().screenSize();
        return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
    }, std::move(onRun));
}

}  // namespace pomelu::app
