/*
 * Registers a builder function under the scene name "Start"; the builder puts a camera, a backdrop
 * and one pet into the scene it is given. The two helpers cover plain and tiled sprites, while the
 * pet is assembled by hand because its components refer to each other. It stays inactive until the
 * bubble, the icon and the controllers are attached, and its needs are set last. Sorting orders
 * keep the layers apart: -30 to -10 for the room, 10 for the pet, 20 and 21 for the bubble and its
 * icon.
 */
#include "app/lib/PlaceholderScene.h"

#include "pets/NeedBubbleController.h"
#include "pets/PetController2D.h"
#include "pets/PixelOutlineManager.h"
#include "pets/SpriteFrameSync.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu::app {

namespace {

// With a parent, pos is an offset from that parent; without one it is a position in the scene. The
// renderer is returned so that the caller can go on setting it up.
SpriteRenderer* AddSprite(Scene& scene, const char* name, const char* sprite, Vec3 pos, int order,
                          Transform* parent = nullptr) {
    GameObject* g = scene.CreateObject(name, parent);
    if (parent) g->transform().SetLocalPosition(pos);
    else g->transform().SetPosition(pos);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(std::string(sprite));
    r->SetSortingOrder(order);
    return r;
}

SpriteRenderer* AddTiled(Scene& scene, const char* name, const char* sprite, Vec3 pos, Vec2 size, int order) {
    auto* r = AddSprite(scene, name, sprite, pos, order);
    r->SetDrawMode(SpriteDrawMode::Tiled);
    r->SetSize(size);
    return r;
}

}  // namespace

// A small corner of the room with one pet, until the title screen exists. The pet is a real one: it
// gets hungry and tired, and its need bubble shows within the first minute.
void BuildPlaceholderScene(Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(40, 44, 60));

    AddTiled(scene, "Wall", "wall_tile", {0, 2.75f, 0}, {8, 5.5f}, -30);
    AddTiled(scene, "Floor", "floor_tile", {0, -2.75f, 0}, {8, 5.5f}, -30);
    // Order -20 lays the strip over the wall and the floor, both at -30, and under the window and
    // rug at -10.
    AddSprite(scene, "Skirting", "wall_skirting", {0, 0.05f, 0}, -20)->SetDrawMode(SpriteDrawMode::Tiled);
    // SetDrawMode ends the chain above without keeping the renderer, so it is fetched again by
    // object name; renaming one string means renaming both.
    scene.Find("Skirting")->GetComponent<SpriteRenderer>()->SetSize({8, 0.375f});
    AddSprite(scene, "Window", "window", {0, 1.2f, 0}, -10);
    AddSprite(scene, "Rug", "rug", {0, -2.3f, 0}, -10);

    GameObject* pet = scene.CreateObject("小可爱");
    pet->SetActive(false);  // the whole pet first, then it wakes
    pet->SetLayer("Pet");
    pet->transform().SetPosition({0, -2.6f, 0});
    auto* body = pet->AddComponent<SpriteRenderer>();
    body->SetSprite(std::string("cat_brown_idle1_0"));
    body->SetSortingOrder(10);
    pet->AddComponent<Animator>()->SetControllerPath("Anim/Pet_CatBrown");
    pet->AddComponent<SpriteFrameSync>();
    pet->AddComponent<PixelOutlineManager>();

    GameObject* bubbleObj = scene.CreateObject("NeedBubble", &pet->transform());
    // This offset is relative to the pet: with the pet at (0, -2.6) the bubble stands at (0.9,
    // -0.4), and its icon 0.1 above that.
    bubbleObj->transform().SetLocalPosition({0.9f, 2.2f, 0});
    bubbleObj->AddComponent<SpriteRenderer>()->SetSprite(std::string("bubble"));
    bubbleObj->GetComponent<SpriteRenderer>()->SetSortingOrder(20);
    bubbleObj->AddComponent<CanvasGroup>();
    auto* icon = AddSprite(scene, "Icon", "icon_hungry", {0, 0.1f, 0}, 21, &bubbleObj->transform());
    // The controller sits on the pet, not on the bubble object, and reaches the bubble and icon
    // through the references set here, before the pet is activated.
    auto* bubble = pet->AddComponent<NeedBubbleController>();
    bubble->bubbleObject = Ref<GameObject>(bubbleObj);
    bubble->statusIconRenderer = Ref<GameObject>(icon->gameObject());
    bubble->hungryIcon = "icon_hungry";
    bubble->tiredIcon = "icon_tired";
    bubble->happyIcon = "icon_happy";
    bubble->indifferentIcon = "icon_indifferent";
    bubble->curiousIcon = "icon_curious";
    auto* controller = pet->AddComponent<PetController2D>();
    pet->SetActive(true);
    // The needs are set on the controller after the activation, so the pet is already awake when
    // they change.
    controller->SetSatiety(20);
    controller->SetEnergy(40);
}

void RegisterPlaceholderScenes(Engine& engine) {
    engine.scenes().RegisterScene("Start", BuildPlaceholderScene);
}

}  // namespace pomelu::app
