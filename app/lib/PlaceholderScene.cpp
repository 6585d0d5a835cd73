#include "app/lib/PlaceholderScene.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu::app {

namespace {

// A small orange cat, facing left, feet at the pivot.
const char* kPetArt = R"({
  "palette": {".": "transparent", "o": "#F0A040FF", "d": "#B86A20FF", "k": "#2A1A10FF", "p": "#F4A0B0FF", "w": "#FFF4E0FF"},
  "rows": [
    "..d.....d.......",
    ".dod...dod......",
    ".ooooooooo......",
    ".okooooko.......",
    ".ooopppoo.....d.",
    ".wooooooo....do.",
    "..ooooooooooooo.",
    "..oodoodoodoooo.",
    "..ooooooooooooo.",
    "..oooooooooooo..",
    "..oo.oo...oo.oo.",
    "..kk.kk...kk.kk."
  ],
  "pivot": [0.5, 0],
  "ppu": 16
})";

// Walks left and right along the floor, turning at the ends.
class PlaceholderPet : public Component {
public:
    POMELU_COMPONENT(PlaceholderPet)
    void Update(float dt) override {
        Vec3 p = transform().position();
        p.x += direction_ * speed_ * dt;
        if (p.x > range_) direction_ = -1;
        if (p.x < -range_) direction_ = 1;
        transform().SetPosition(p);
        if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->SetFlipX(direction_ > 0);  // the art faces left
    }

private:
    float direction_ = 1, speed_ = 0.8f, range_ = 1.5f;
};

Sprite Pixel(Color c) { return Sprite::Solid("", 1, 1, c, {0.5f, 0.5f}, 1); }

SpriteRenderer* AddBlock(Scene& scene, SpriteLibrary& sprites, const char* name, const char* sprite, Vec3 pos,
                         Vec3 size, const char* layer) {
    GameObject* g = scene.CreateObject(name);
    g->transform().SetPosition(pos);
    g->transform().SetLocalScale(size);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites.Get(sprite));
    r->SetSortingLayerName(layer);
    return r;
}

}  // namespace

void BuildPlaceholderScene(Scene& scene) {
    Engine& engine = scene.engine();
    auto& sprites = engine.Service<SpriteLibrary>();
    if (!sprites.Has("Placeholder/Wall")) {
        sprites.Register("Placeholder/Wall", Pixel(Color::Bytes(232, 214, 190)));
        sprites.Register("Placeholder/Skirting", Pixel(Color::Bytes(150, 110, 80)));
        sprites.Register("Placeholder/Floor", Pixel(Color::Bytes(196, 150, 104)));
        if (auto pet = SpriteLibrary::ParseArt("Placeholder/Pet", kPetArt)) sprites.Register("Placeholder/Pet", *pet);
    }

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(40, 44, 60));

    AddBlock(scene, sprites, "Wall", "Placeholder/Wall", {0, 2.5f, 0}, {7, 5, 1}, "Background");
    AddBlock(scene, sprites, "Skirting", "Placeholder/Skirting", {0, 0.1f, 0}, {7, 0.2f, 1}, "Background")
        ->SetSortingOrder(1);
    AddBlock(scene, sprites, "Floor", "Placeholder/Floor", {0, -2.5f, 0}, {7, 5, 1}, "Floor");

    GameObject* pet = scene.CreateObject("Pet");
    pet->SetLayer("Pet");
    pet->transform().SetPosition({0, -1.5f, 0});
    pet->transform().SetLocalScale({2, 2, 1});
    auto* r = pet->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites.Get("Placeholder/Pet"));
    r->SetSortingLayerName("Pet");
    pet->AddComponent<PlaceholderPet>();
}

void RegisterPlaceholderScenes(Engine& engine) {
    engine.scenes().RegisterScene("Start", BuildPlaceholderScene);
    engine.scenes().RegisterScene("Gameplay", BuildPlaceholderScene);
}

}  // namespace pomelu::app
