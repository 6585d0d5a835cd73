#include "app/lib/PlaceholderScene.h"

#include <cmath>

#include "core/AnimationStrings.h"
#include "pets/NeedBubbleController.h"
#include "pets/PetController2D.h"
#include "pets/PixelOutlineManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/render/CanvasGroup.h"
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

// Thought bubble and two icons, drawn small and crisp.
const char* kBubbleArt = R"({
  "palette": {".": "transparent", "k": "#3A2E2AFF", "w": "#FFFDF6FF"},
  "rows": [
    "...kkkkkk...",
    "..kwwwwwwk..",
    ".kwwwwwwwwk.",
    "kwwwwwwwwwwk",
    "kwwwwwwwwwwk",
    "kwwwwwwwwwwk",
    ".kwwwwwwwwk.",
    "..kwwwwwwk..",
    "...kkwkkk...",
    ".....kk.....",
    "....kk......"
  ],
  "pivot": [0.5, 0], "ppu": 16
})";
const char* kHungryArt = R"({
  "palette": {".": "transparent", "b": "#4A90C8FF", "k": "#203040FF"},
  "rows": ["..bb...", ".bbbb.b", "bkbbbbb", ".bbbb.b", "..bb..."],
  "pivot": [0.5, 0.5], "ppu": 16
})";
const char* kTiredArt = R"({
  "palette": {".": "transparent", "z": "#6A5AA8FF"},
  "rows": ["zzzz...", "..z....", ".z..zzz", "zzzz.z.", "....zzz"],
  "pivot": [0.5, 0.5], "ppu": 16
})";

// The parameters every pet animator declares.
std::shared_ptr<AnimatorController> PetParameters() {
    auto c = std::make_shared<AnimatorController>();
    using AS = AnimationStrings;
    for (const char* n : {AS::isMoving, AS::isSleeping, AS::isEating, AS::isPatting, AS::isAttracted,
                          AS::isCatTeasering, AS::isPlayingMouse})
        c->AddBool(n);
    for (const char* n : {AS::horizontal, AS::vertical, AS::speed}) c->AddFloat(n);
    for (const char* n : {AS::sleepTrigger, AS::getUpTrigger, AS::startEatTrigger, AS::finishEatTrigger,
                          AS::startPatTrigger, AS::endPatTrigger, AS::startCatTeaserTrigger, AS::endCatTeaserTrigger,
                          AS::startPlayMouseTrigger, AS::endPlayMouseTrigger})
        c->AddTrigger(n);
    c->AddInt("idleIndex");
    c->Layer(0).AddState("Idle");
    return c;
}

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
        if (auto b = SpriteLibrary::ParseArt("Placeholder/Bubble", kBubbleArt)) sprites.Register("Placeholder/Bubble", *b);
        if (auto i = SpriteLibrary::ParseArt("Placeholder/Hungry", kHungryArt)) sprites.Register("Placeholder/Hungry", *i);
        if (auto i = SpriteLibrary::ParseArt("Placeholder/Tired", kTiredArt)) sprites.Register("Placeholder/Tired", *i);
    }

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(40, 44, 60));

    AddBlock(scene, sprites, "Wall", "Placeholder/Wall", {0, 2.5f, 0}, {7, 5, 1}, "Background");
    AddBlock(scene, sprites, "Skirting", "Placeholder/Skirting", {0, 0.1f, 0}, {7, 0.2f, 1}, "Background")
        ->SetSortingOrder(1);
    AddBlock(scene, sprites, "Floor", "Placeholder/Floor", {0, -2.5f, 0}, {7, 5, 1}, "Floor");

    // One real pet: controller, animator parameters, outline and a need bubble. It starts a little
    // hungry and tired so the bubble shows within the first minute.
    GameObject* pet = scene.CreateObject("小可爱");
    pet->SetActive(false);
    pet->SetLayer("Pet");
    pet->transform().SetPosition({0, -1.5f, 0});
    pet->transform().SetLocalScale({2, 2, 1});
    auto* r = pet->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites.Get("Placeholder/Pet"));
    r->SetSortingLayerName("Pet");
    pet->AddComponent<Animator>()->SetController(PetParameters());
    pet->AddComponent<PixelOutlineManager>();
    pet->AddComponent<PlaceholderPet>();
    GameObject* bubbleObj = scene.CreateObject("NeedBubble", &pet->transform());
    bubbleObj->transform().SetLocalPosition({0, 0.85f, 0});
    bubbleObj->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* bubbleSprite = bubbleObj->AddComponent<SpriteRenderer>();
    bubbleSprite->SetSprite(sprites.Get("Placeholder/Bubble"));
    bubbleSprite->SetSortingLayerName("Pet");
    bubbleSprite->SetSortingOrder(10);
    bubbleObj->AddComponent<CanvasGroup>();
    GameObject* iconObj = scene.CreateObject("Icon", &bubbleObj->transform());
    iconObj->transform().SetLocalPosition({0, 0.4f, 0});
    auto* icon = iconObj->AddComponent<SpriteRenderer>();
    icon->SetSortingLayerName("Pet");
    icon->SetSortingOrder(11);
    auto* bubble = pet->AddComponent<NeedBubbleController>();
    bubble->bubbleObject = Ref<GameObject>(bubbleObj);
    bubble->statusIconRenderer = Ref<GameObject>(iconObj);
    bubble->hungryIcon = "Placeholder/Hungry";
    bubble->tiredIcon = "Placeholder/Tired";
    auto* controller = pet->AddComponent<PetController2D>();
    pet->SetActive(true);
    controller->SetSatiety(20);
    controller->SetEnergy(40);
}

void RegisterPlaceholderScenes(Engine& engine) {
    engine.scenes().RegisterScene("Start", BuildPlaceholderScene);
}

}  // namespace pomelu::app
