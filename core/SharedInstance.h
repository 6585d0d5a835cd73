#pragma once
// The game's services: the one instance of each manager component (save, registry, wallet, spawners,
// managers), held in one table that belongs to the running engine (so every test's engine starts
// with none). A component says once, in its class, how it is reached and what a second instance does:
//
//     class SaveManager : public Component {
//     public:
//         POMELU_COMPONENT(SaveManager)
//         POMELU_SERVICE(FindOrCreatePersistent, KeepFirstPersistent)
//         static SaveManager* Instance() { return ServiceOf<SaveManager>(); }
//         void Awake() override {
//             if (!JoinServices(this)) return;  // a second instance, destroyed
//             ...
//         }
//         void OnDestroy() override { LeaveServices(this); }
//     };
//
// Accessor kinds (ServiceAccess), one per component:
//     FindOrCreatePersistent  the registered one, else one found in the loaded scenes, else a new object
//                             named T::kTypeName that survives scene loads
//     FindOrCreateSceneLocal  the same, but a new object belongs to the active scene
//     FindOnly                the registered one, else one found (and registered), else none
//     RegisteredOnly          only what registered itself, else none
// Newcomer rules (NewcomerRule), what JoinServices does when another live instance is registered:
//     KeepFirstPersistent     the newcomer's object goes; the first one's object survives scene loads
//     SceneTakeOver           same scene: the newcomer's object goes; else the newcomer takes over and
//                             the older instance's object goes (a manager left from the last scene)
//     DestroyNewcomer         the newcomer component goes
//     DestroyNewcomerObject   the newcomer's object goes
//     NewestWins              the newcomer replaces the registration; the older one is left alone
//     OwnRule                 the component registers itself with Services<T>::Set (its own rule)
// A newcomer that shares its object with the kept instance only loses its component.
// Found instances come from active objects; destroyed or dying instances never count. A component
// that must answer none while the application quits checks Engine::Get().isQuitting() first.
//
// Which scene creates which service, in what order: app/lib/SceneServices.cpp.
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace pomelu {

enum class ServiceAccess { FindOrCreatePersistent, FindOrCreateSceneLocal, FindOnly, RegisteredOnly };
enum class NewcomerRule { KeepFirstPersistent, SceneTakeOver, DestroyNewcomer, DestroyNewcomerObject, NewestWins, OwnRule };

// Declares a component's accessor kind and newcomer rule (inside the class, after POMELU_COMPONENT).
#define POMELU_SERVICE(Access, Rule)                                                                   \
    [[maybe_unused]] static constexpr ::pomelu::ServiceAccess kServiceAccess = ::pomelu::ServiceAccess::Access; \
    [[maybe_unused]] static constexpr ::pomelu::NewcomerRule kNewcomerRule = ::pomelu::NewcomerRule::Rule;

// Engine service: the registered instance per component type.
class ServiceTable {
public:
    // The live registered instance, or none.
    Component* Get(std::type_index type) const;
    void Set(std::type_index type, Component* instance);
    // Clears the registration if it is `instance` (or already dead).
    void Clear(std::type_index type, const Component* instance);

private:
    std::unordered_map<std::type_index, Ref<Component>> entries_;
};

namespace service_detail {
ServiceTable& Table();
// The table of the running engine if it has one (none while an engine goes).
ServiceTable* ExistingTable();
GameObject* CreateHolder(const char* name, bool persistent);
// The newcomer rules; each returns whether `self` is the registered instance afterwards.
bool KeepFirstPersistent(std::type_index type, Component* self);
bool SceneTakeOver(std::type_index type, Component* self);
bool DestroyNewcomer(std::type_index type, Component* self, bool wholeObject);
bool NewestWins(std::type_index type, Component* self);
}  // namespace service_detail

// The look-ups of one service type, by kind. Components reach them through their `Instance`.
template <class T>
struct Services {
    static_assert(std::is_base_of_v<Component, T>);

    // What was registered, or none.
    static T* RegisteredOnly() { return dynamic_cast<T*>(service_detail::Table().Get(typeid(T))); }
    // Registers `instance` (none clears), with no further rule; for components with their own rule.
    static void Set(T* instance) { service_detail::Table().Set(typeid(T), instance); }

    // Registered, else the first live instance in the loaded scenes (which becomes registered), else none.
    static T* FindOnly() {
        if (T* t = RegisteredOnly()) return t;
        T* found = Engine::Get().scenes().FindObjectOfType<T>();
        if (found) Set(found);
        return found;
    }
    // FindOnly(), else a new object in the active scene named after the type, carrying a new T.
    static T* FindOrCreateSceneLocal() { return FindOrCreate(false); }
    // FindOnly(), else a new object named after the type that survives scene loads, carrying a new T.
    static T* FindOrCreatePersistent() { return FindOrCreate(true); }

private:
    static T* FindOrCreate(bool persistent) {
        if (T* t = FindOnly()) return t;
        GameObject* holder = service_detail::CreateHolder(T::kTypeName, persistent);
        T* created = holder->AddComponent<T>();  // its Awake usually registers it already
        if (!RegisteredOnly()) Set(created);
        return RegisteredOnly();
    }
};

// The service T, reached the way T declares (POMELU_SERVICE).
template <class T>
T* ServiceOf() {
    if constexpr (T::kServiceAccess == ServiceAccess::FindOrCreatePersistent) return Services<T>::FindOrCreatePersistent();
    else if constexpr (T::kServiceAccess == ServiceAccess::FindOrCreateSceneLocal) return Services<T>::FindOrCreateSceneLocal();
    else if constexpr (T::kServiceAccess == ServiceAccess::FindOnly) return Services<T>::FindOnly();
    else return Services<T>::RegisteredOnly();
}

// The service T if it exists already: never creates one (for code that runs while a room winds down
// or must not bring a persistent service into a scene that has none).
template <class T>
T* ExistingService() {
    return Services<T>::FindOnly();
}

// Registers `self` as the service T, following T's newcomer rule when another one is registered.
// Returns true when `self` is the registered instance afterwards; false when it was destroyed as a
// duplicate (the caller should stop setting itself up).
template <class T>
bool JoinServices(T* self) {
    static_assert(T::kNewcomerRule != NewcomerRule::OwnRule, "a component with its own rule uses Services<T>::Set");
    if (!self || !self->gameObject()) return false;
    const std::type_index type = typeid(T);
    if constexpr (T::kNewcomerRule == NewcomerRule::KeepFirstPersistent) return service_detail::KeepFirstPersistent(type, self);
    else if constexpr (T::kNewcomerRule == NewcomerRule::SceneTakeOver) return service_detail::SceneTakeOver(type, self);
    else if constexpr (T::kNewcomerRule == NewcomerRule::DestroyNewcomer) return service_detail::DestroyNewcomer(type, self, false);
    else if constexpr (T::kNewcomerRule == NewcomerRule::DestroyNewcomerObject) return service_detail::DestroyNewcomer(type, self, true);
    else return service_detail::NewestWins(type, self);
}

// Clears the registration of T if it is `self`; call from OnDestroy.
template <class T>
void LeaveServices(const T* self) {
    if (ServiceTable* table = service_detail::ExistingTable()) table->Clear(typeid(T), self);
}

}  // namespace pomelu
