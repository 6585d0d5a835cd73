#include "account/RegisterAccount.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace pomelu {

void RegisterAccount(Engine& engine) {
    [[maybe_unused]] auto& components = engine.Service<ComponentRegistry>();
}

}  // namespace pomelu
