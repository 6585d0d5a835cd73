#pragma once
// Builds exactly the services a test needs, in the order it names them, the way a scene brings them:
// each on its own object named after its class, woken at once (its Awake registers it by its own
// newcomer rule). Persistent kinds go to the objects that survive scene loads.
//
//     auto [saves, registry, wallet] = MakeServices<SaveManager, GameDataManager, PlayerManager>(w);
#include <tuple>

#include "core/SharedInstance.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

template <class T>
T* MakeService(TestWorld& w) {
    GameObject* holder = w.Create(T::kTypeName);
    if constexpr (T::kServiceAccess == ServiceAccess::FindOrCreatePersistent) holder->DontDestroyOnLoad();
    return holder->AddComponent<T>();
}

template <class... T>
std::tuple<T*...> MakeServices(TestWorld& w) {
    // Braced: made strictly in the order named.
    return std::tuple<T*...>{MakeService<T>(w)...};
}

}  // namespace pomelu::test
