#pragma once
// Shared `Instance` accessors of manager components: one registration per component type, kept in
// the running engine (so every test's engine starts with none).
//
//     class SaveManager : public Component {
//     public:
//         POMELU_COMPONENT(SaveManager)
//         static SaveManager* Instance() { return InstanceOf<SaveManager>::FindOrCreatePersistent(); }
//         void Awake() override {
//             if (!RegisterInstance(this, InstancePolicy::PersistentKeepFirst)) return;  // a duplicate
//             ...
//         }
//         void OnDestroy() override { UnregisterInstance(this); }
//     };
//
// Accessor kinds (pick one per component):
//     InstanceOf<T>::FindOrCreatePersistent()  registered, else found in the loaded scenes, else a new
//                                              object named T::kTypeName that survives scene loads
//     InstanceOf<T>::FindOrCreate()            the same, but the new object belongs to the active scene
//     InstanceOf<T>::Find()                    registered, else found (and registered), else none
//     InstanceOf<T>::Registered()              only what was registered, else none
// T declares POMELU_COMPONENT (its kTypeName names a created object). A component that must answer none
// while the application quits checks Engine::Get().isQuitting() before calling its accessor.
// Found instances come from active objects; destroyed or dying instances never count.
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace pomelu {

// What RegisterInstance does when another instance of the type is registered already.
enum class InstancePolicy {
    PersistentKeepFirst,  // destroy the newcomer's object; the first one's object survives scene loads
    SceneTakeOver,        // same scene: destroy the newcomer's object; else the newcomer takes over and
                          // the older instance's object is destroyed
    KeepFirst,            // destroy the newcomer (the component only)
    KeepFirstObject,      // destroy the newcomer's object
    KeepNewest,           // the newcomer replaces the registration; the older one is left alone
};

// Engine service: the registered instance per component type.
class InstanceRegistry {
public:
    // The live registered instance, or none.
    Component* Get(std::type_index type) const;
    void Set(std::type_index type, Component* instance);
    // Clears the registration if it is `instance` (or already dead).
    void Clear(std::type_index type, const Component* instance);

private:
    std::unordered_map<std::type_index, Ref<Component>> entries_;
};

namespace instance_detail {
InstanceRegistry& Registry();
// The rules of RegisterInstance, for the type `type`.
bool Register(std::type_index type, Component* self, InstancePolicy policy);
void Unregister(std::type_index type, const Component* self);
GameObject* CreateHolder(const char* name, bool persistent);
}  // namespace instance_detail

template <class T>
struct InstanceOf {
    static_assert(std::is_base_of_v<Component, T>);

    // What was registered, or none.
    static T* Registered() { return dynamic_cast<T*>(instance_detail::Registry().Get(typeid(T))); }
    // Registers `instance` (none clears), with no further rule; for components with their own rule.
    static void Set(T* instance) { instance_detail::Registry().Set(typeid(T), instance); }

    // Registered, else the first live instance in the loaded scenes (which becomes registered), else none.
    static T* Find() {
        if (T* t = Registered()) return t;
        T* found = Engine::Get().scenes().FindObjectOfType<T>();
        if (found) Set(found);
        return found;
    }
    // Find(), else a new object in the active scene named after the type, carrying a new T.
    static T* FindOrCreate() { return FindOrCreateImpl(false); }
    // Find(), else a new object named after the type that survives scene loads, carrying a new T.
    static T* FindOrCreatePersistent() { return FindOrCreateImpl(true); }

private:
    static T* FindOrCreateImpl(bool persistent) {
        if (T* t = Find()) return t;
        GameObject* holder = instance_detail::CreateHolder(T::kTypeName, persistent);
        T* created = holder->AddComponent<T>();  // its Awake usually registers it already
        if (!Registered()) Set(created);
        return Registered();
    }
};

// Registers `self` as the instance of T, following `policy` when another one is registered.
// Returns true when `self` is the registered instance afterwards; false when it was destroyed as a
// duplicate (the caller should stop setting itself up). When the duplicate shares the registered
// instance's object, only the duplicate component is destroyed.
template <class T>
bool RegisterInstance(T* self, InstancePolicy policy) {
    return instance_detail::Register(typeid(T), self, policy);
}

// Clears the registration of T if it is `self`; call from OnDestroy.
template <class T>
void UnregisterInstance(const T* self) {
    instance_detail::Unregister(typeid(T), self);
}

}  // namespace pomelu
