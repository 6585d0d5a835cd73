/*
 * Instantiates an effect template as a child of the spawn point, zeroing its local rotation so
 * that it turns with that point.
 */
#include "furniture/FurnitureEffect.h"

#include "platform/core/Engine.h"
#include "platform/data/Template.h"

namespace pomelu {

GameObject* SpawnFurnitureEffect(Engine& engine, const std::string& prefab, GameObject* spawnPoint) {
    if (prefab.empty() || !spawnPoint) return nullptr;
    auto& at = spawnPoint->transform();
    GameObject* g = Instantiate(engine, prefab, &at, at.position());
    if (g) g->transform().SetLocalRotation(0);
    return g;
}

}  // namespace pomelu
