#include "flow/RegisterRoom.h"

#include "flow/GameInitializer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterRoomComponents(Engine& engine) {
    auto& components = engine.Service<ComponentRegistry>();
    components.Register<GameInitializer>();
}

}  // namespace pomelu
