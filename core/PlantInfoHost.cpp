/*
 * Holds the engine's one current plant info host, paired with the component whose lifetime vouches
 * for it. The raw host pointer is only handed out while that owner is alive.
 */
#include "core/PlantInfoHost.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace pomelu {

namespace {
struct PlantInfoHostSlot {
    Ref<Component> owner;
    PlantInfoHost* host = nullptr;
};
PlantInfoHostSlot& Slot() { return Engine::Get().Service<PlantInfoHostSlot>(); }
}  // namespace

PlantInfoHost* PlantInfoHost::Current() {
    auto& slot = Slot();
    return slot.owner.get() ? slot.host : nullptr;
}

void PlantInfoHost::Register(Component* owner, PlantInfoHost* host) {
    auto& slot = Slot();
    slot.owner = Ref<Component>(owner);
    // Without an owner nothing could tell when the host dies, so none is stored.
    slot.host = owner ? host : nullptr;
}

void PlantInfoHost::Unregister(PlantInfoHost* host) {
    auto& slot = Slot();
    // A host that was already replaced must not clear its successor's registration.
    if (slot.host != host) return;
    slot.owner = Ref<Component>();
    slot.host = nullptr;
}

}  // namespace pomelu
