#include "widgets/RegisterWidgets.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterWidgets(Engine& engine) {
    [[maybe_unused]] auto& components = engine.Service<ComponentRegistry>();
}

}  // namespace pomelu
