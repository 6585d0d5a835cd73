#include "tools/RegisterTools.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "tools/ToolInteractionManager.h"
#include "tools/ToolUsePanelController.h"
#include "tools/ToolkitPanelController.h"

namespace pomelu {

void RegisterTools(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<ToolInteractionManager>();
    components.Register<ToolkitPanelController>();
    components.Register<ToolUsePanelController>();
}

}  // namespace pomelu
