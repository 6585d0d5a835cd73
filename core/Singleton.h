#pragma once
// One lazily created instance of a plain class per running engine (the game's "process").
//
//     class EventManager : public Singleton<EventManager> { public: EventManager() = default; ... };
//     EventManager::Instance().TriggerEvent<CustomEventType::PetUnselected>();
//
// T needs a public constructor taking nothing (or Engine&). Manager components use the accessors of
// core/SharedInstance.h instead.
#include "platform/core/Engine.h"

namespace pomelu {

template <class T>
class Singleton {
public:
    // The engine's instance of T, created on first use; needs a running engine.
    static T& Instance() { return Engine::Get().Service<T>(); }

protected:
    Singleton() = default;
};

}  // namespace pomelu
