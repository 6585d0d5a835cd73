#pragma once
// The effect object a speaker or TV shows while it runs: a copy of a template at a spawn point.
#include <string>

#include "platform/core/GameObject.h"

namespace pomelu {

class Engine;

// A copy of the template at `prefab` at the position and rotation of `spawnPoint`, as its child;
// nullptr when `prefab` is empty or unusable.
GameObject* SpawnFurnitureEffect(Engine& engine, const std::string& prefab, GameObject* spawnPoint);

}  // namespace pomelu
