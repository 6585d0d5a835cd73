#pragma once
// Small builders shared by the render tests.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

// An object at `pos` with a solid w x h sprite (16 pixels per unit unless told).
inline SpriteRenderer* AddSprite(TestWorld& w, const std::string& name, Vec3 pos, int width = 16, int height = 16,
                                 Vec2 pivot = {0.5f, 0.5f}, float ppu = 16) {
    GameObject* g = w.Create(name);
    g->transform().SetPosition(pos);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(w.engine().Service<SpriteLibrary>().Register(name, Sprite::Solid(name, width, height, Color::White(), pivot, ppu)));
    return r;
}

}  // namespace pomelu::test
