/*
 * Implements the per-engine table of service instances and the rules for a second instance. Each
 * rule first tries to claim the entry through TakeIfFree; only when another live instance holds it
 * does the rule decide which of the two is destroyed. The rules return false when `self` lost, and
 * its setup should then stop.
 */
#include "core/SharedInstance.h"

namespace pomelu {

Component* ServiceTable::Get(std::type_index type) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.get();
}

void ServiceTable::Set(std::type_index type, Component* instance) {
    // Registering none erases the entry, so the map keeps no empty references.
    if (!instance) {
        entries_.erase(type);
        return;
    }
    entries_[type] = Ref<Component>(instance);
}

void ServiceTable::Clear(std::type_index type, const Component* instance) {
    auto it = entries_.find(type);
    if (it == entries_.end()) return;
    Component* current = it->second.get();
    if (!current || current == instance) entries_.erase(it);
}

namespace service_detail {

ServiceTable& Table() { return Engine::Get().Service<ServiceTable>(); }

ServiceTable* ExistingTable() {
    // During engine teardown the table may never have been made; nothing to clear then.
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<ServiceTable>() : nullptr;
}

GameObject* CreateHolder(const char* name, bool persistent) {
    auto& scenes = Engine::Get().scenes();
    GameObject* holder = scenes.ActiveScene().CreateObject(name);
    if (persistent) holder->DontDestroyOnLoad();
    return holder;
}

namespace {
// Destroys a duplicate: its object, unless that object also carries the instance being kept.
void DestroyDuplicate(Component* duplicate, Component* kept, bool wholeObject) {
    // Destroying the shared object would take the kept instance with it, so in that case only the
    // component goes.
    if (wholeObject && duplicate->gameObject() != kept->gameObject()) Destroy(duplicate->gameObject());
    else Destroy(duplicate);
}

// Registers `self` when the entry is free (or already `self`); returns the other live instance otherwise.
Component* TakeIfFree(std::type_index type, Component* self) {
    ServiceTable& table = Table();
    Component* current = table.Get(type);
    // `self` may be registered already, for example when a look-up found it before its Awake ran;
    // that counts as free.
    if (current && current != self) return current;
    table.Set(type, self);
    return nullptr;
}
}  // namespace

bool KeepFirstPersistent(std::type_index type, Component* self) {
    if (Component* current = TakeIfFree(type, self)) {
        DestroyDuplicate(self, current, true);
        return false;
    }
    self->gameObject()->DontDestroyOnLoad();
    return true;
}

bool SceneTakeOver(std::type_index type, Component* self) {
    Component* current = TakeIfFree(type, self);
    if (!current) return true;
    // Example: a manager that survived from the last scene sits in another scene than the
    // newcomer, so the newcomer wins; two placed in one scene keep the first.
    if (current->gameObject()->scene() == self->gameObject()->scene()) {
        DestroyDuplicate(self, current, true);
        return false;
    }
    // Registers the newcomer before the older one is destroyed: when the older one leaves the
    // table in its OnDestroy, Clear finds another live instance and keeps the entry.
    Table().Set(type, self);
    DestroyDuplicate(current, self, true);
    return true;
}

bool DestroyNewcomer(std::type_index type, Component* self, bool wholeObject) {
    Component* current = TakeIfFree(type, self);
    if (!current) return true;
    DestroyDuplicate(self, current, wholeObject);
    return false;
}

bool NewestWins(std::type_index type, Component* self) {
    Table().Set(type, self);
    return true;
}

}  // namespace service_detail
}  // namespace pomelu
