/*
 * Makes the interface shell's component types and sprites known to the engine. RegisterUIShell
 * fills the component registry first, then scans the art folder, parses each grid and adds it to
 * the sprite library. It has to run before a scene or template that names these components is
 * built.
 */
#include "ui/RegisterUIShell.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/render/SpriteLibrary.h"
#include "ui/BottomPanelController.h"
#include "ui/HouseBuildButtonController.h"
#include "ui/LoadingManager.h"
#include "ui/PaceChoiceController.h"
#include "ui/PetInfoEditDialog.h"
#include "ui/WelcomeBackCard.h"
#include "ui/SaveNoticeToasts.h"
#include "ui/SystemSettingsPanel.h"
#include "ui/ToastManager.h"
#include "ui/ToggleSwitchController.h"
#include "ui/TransitionController.h"
#include "ui/UIManager.h"

namespace pomelu {

namespace {
// Every pixel-art grid in UI/Art becomes a sprite named after its file.
void RegisterUISprites(Engine& engine) {
    namespace fs = std::filesystem;
    // With an error code, is_directory returns false for a folder that cannot be examined, where
    // the other overload would throw.
    std::error_code ec;
    fs::path dir = fs::path(engine.resourcesDir()) / "UI" / "Art";
    // A missing art folder is not an error: the components are registered and there are just no
    // sprites to add.
    if (!fs::is_directory(dir, ec)) return;
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no guaranteed order; sorting makes the order of registration and
    // warnings the same everywhere.
    std::sort(names.begin(), names.end());
    auto& resources = engine.Service<Resources>();
    auto& sprites = engine.Service<SpriteLibrary>();
    for (const auto& name : names) {
        // The name has lost its extension, so "tree.json" is listed as "tree" and loaded as
        // "UI/Art/tree" with ".json" passed separately.
        auto text = resources.LoadText("UI/Art/" + name, ".json");
        // A file that gives no text is skipped, and the rest still load.
        if (!text) continue;
        std::string error;
        // A grid that does not parse costs only its own sprite; the warning carries the parser's
        // reason and the loop goes on.
        if (auto sprite = SpriteLibrary::ParseArt(name, *text, &error)) sprites.Register(name, std::move(*sprite));
        else engine.log().Warning("[UI] 图片格式错误 " + name + ": " + error);
    }
}
}  // namespace

void RegisterUIShell(Engine& engine) {
    // A new shell component needs its own line below, or scenes and templates cannot create it by
    // name.
    auto& registry = engine.Service<ComponentRegistry>();
    registry.Register<UIManager>();
    registry.Register<BottomPanelController>();
    registry.Register<HouseBuildButtonController>();
    registry.Register<ToastManager>();
    registry.Register<SaveNoticeToasts>();
    registry.Register<ToggleSwitchController>();
    registry.Register<TransitionController>();
    registry.Register<LoadingManager>();
    registry.Register<SystemSettingsPanel>();
    registry.Register<PetInfoEditDialog>();
    registry.Register<PaceChoiceController>();
    registry.Register<WelcomeBackCard>();
    RegisterUISprites(engine);
}

}  // namespace pomelu
