/*
 * Keeps one panel host in an engine service slot, held by Ref so that a lookup after its end gives
 * null.
 */
#include "furniture/PlantInfoHost.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace pomelu {

namespace {
struct PlantInfoHostSlot {
    Ref<PlantInfoHost> host;
};
PlantInfoHostSlot& Slot() { return Engine::Get().Service<PlantInfoHostSlot>(); }
}  // namespace

PlantInfoHost* PlantInfoHost::Current() {
    return Slot().host.get();
}

void PlantInfoHost::Register(Component* owner, PlantInfoHost* host) {
    // A null owner empties the slot.
    Slot().host = owner ? Ref<PlantInfoHost>(host) : Ref<PlantInfoHost>();
}

void PlantInfoHost::Unregister(PlantInfoHost* host) {
    auto& slot = Slot();
    // A late call from a replaced host must not remove its successor.
    if (slot.host.get() == host) slot.host = {};
}

}  // namespace pomelu
