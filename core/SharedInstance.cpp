#include "core/SharedInstance.h"

namespace pomelu {

Component* InstanceRegistry::Get(std::type_index type) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.get();
}

void InstanceRegistry::Set(std::type_index type, Component* instance) {
    if (!instance) {
        entries_.erase(type);
        return;
    }
    entries_[type] = Ref<Component>(instance);
}

void InstanceRegistry::Clear(std::type_index type, const Component* instance) {
    auto it = entries_.find(type);
    if (it == entries_.end()) return;
    Component* current = it->second.get();
    if (!current || current == instance) entries_.erase(it);
}

namespace instance_detail {

InstanceRegistry& Registry() { return Engine::Get().Service<InstanceRegistry>(); }

namespace {
// Destroys a duplicate: its object, unless that object also carries the instance being kept.
void DestroyDuplicate(Component* duplicate, Component* kept, bool wholeObject) {
    if (wholeObject && duplicate->gameObject() != kept->gameObject()) Destroy(duplicate->gameObject());
    else Destroy(duplicate);
}
}  // namespace

bool Register(std::type_index type, Component* self, InstancePolicy policy) {
    if (!self || !self->gameObject()) return false;
    InstanceRegistry& registry = Registry();
    Component* current = registry.Get(type);
    if (!current || current == self) {
        registry.Set(type, self);
        if (policy == InstancePolicy::PersistentKeepFirst) self->gameObject()->DontDestroyOnLoad();
        return true;
    }
    switch (policy) {
        case InstancePolicy::PersistentKeepFirst:
        case InstancePolicy::KeepFirstObject:
            DestroyDuplicate(self, current, true);
            return false;
        case InstancePolicy::KeepFirst:
            Destroy(self);
            return false;
        case InstancePolicy::SceneTakeOver:
            if (current->gameObject()->scene() == self->gameObject()->scene()) {
                DestroyDuplicate(self, current, true);
                return false;
            }
            registry.Set(type, self);
            DestroyDuplicate(current, self, true);
            return true;
        case InstancePolicy::KeepNewest:
            registry.Set(type, self);
            return true;
    }
    return false;
}

void Unregister(std::type_index type, const Component* self) {
    // During engine teardown the registry may never have been made; nothing to clear then.
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (auto* registry = engine->FindService<InstanceRegistry>()) registry->Clear(type, self);
}

GameObject* CreateHolder(const char* name, bool persistent) {
    auto& scenes = Engine::Get().scenes();
    GameObject* holder = scenes.ActiveScene().CreateObject(name);
    if (persistent) holder->DontDestroyOnLoad();
    return holder;
}

}  // namespace instance_detail
}  // namespace pomelu
