#include "tools/RegisterTools.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterTools(Engine& engine) {
    [[maybe_unused]] auto& components = engine.Service<ComponentRegistry>();
}

}  // namespace pomelu
