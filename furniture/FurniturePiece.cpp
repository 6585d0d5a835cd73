/*
 * Gives furniture pieces a sprite lookup and an effect spawner, both returning null for an empty
 * name before any engine service is used.
 */
#include "furniture/FurniturePiece.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu {

std::shared_ptr<const Sprite> FurniturePiece::SpriteNamed(const std::string& name) const {
    return name.empty() ? nullptr : engine().Service<SpriteLibrary>().Get(name);
}

GameObject* FurniturePiece::SpawnEffect(const std::string& prefab, GameObject* spawnPoint) {
    if (prefab.empty() || !spawnPoint) return nullptr;
    auto& at = spawnPoint->transform();
    GameObject* g = Instantiate(engine(), prefab, &at, at.position());
    // Zero is relative to the parent, so the effect follows the spawn point's rotation.
    if (g) g->transform().SetLocalRotation(0);
    return g;
}

}  // namespace pomelu
