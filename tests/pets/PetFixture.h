/*
 * Builds a complete pet inside a TestWorld and hands back raw pointers to the parts that tests
 * inspect or remove. MakePet registers the pet components, makes sure the sprites exist, assembles
 * the object tree while its root is inactive, and activates the root last. PetAnimatorController
 * supplies the animator's parameters and SolidSprite the pixels; both can also be used alone by
 * tests that need less than a whole pet.
 */
#pragma once
// A pet built in code the way the pet templates build it: sprite, animator with the pet parameters,
// outline, navigation agent, body, controller, and a bubble child with an icon.
#include <memory>

#include "core/AnimationStrings.h"
#include "pets/NeedBubbleController.h"
#include "pets/PetController2D.h"
#include "pets/PixelOutlineManager.h"
#include "pets/RegisterPets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

// Each call makes a new controller, so a test can add states and behaviours to its own without
// changing another pet's. Layer 0 gets a single state and no transitions, so switching states is
// left to the test.
inline std::shared_ptr<AnimatorController> PetAnimatorController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* n : {AnimationStrings::isMoving, AnimationStrings::isSleeping, AnimationStrings::isEating,
                          AnimationStrings::isPatting, AnimationStrings::isAttracted, AnimationStrings::isCatTeasering,
                          AnimationStrings::isPlayingMouse})
        c->AddBool(n);
    for (const char* n : {AnimationStrings::horizontal, AnimationStrings::vertical, AnimationStrings::speed}) c->AddFloat(n);
    for (const char* n : {AnimationStrings::sleepTrigger, AnimationStrings::getUpTrigger, AnimationStrings::startEatTrigger,
                          AnimationStrings::finishEatTrigger, AnimationStrings::startPatTrigger,
                          AnimationStrings::endPatTrigger, AnimationStrings::startCatTeaserTrigger,
                          AnimationStrings::endCatTeaserTrigger, AnimationStrings::startPlayMouseTrigger,
                          AnimationStrings::endPlayMouseTrigger})
        c->AddTrigger(n);
    c->AddInt("idleIndex");
    c->Layer(0).AddState("Idle");
    return c;
}

// Four bytes per pixel, all 255: a 4 x 4 sprite gets 4 * 4 * 4 = 64 bytes. The product is computed
// as int before the cast, so keep the sizes small and not negative.
inline Sprite SolidSprite(int w, int h) {
    Sprite s;
    s.width = w;
    s.height = h;
    s.pixels.assign(static_cast<size_t>(w * h * 4), 255);
    return s;
}

// The pointers own nothing and dangle once the object or component behind them is destroyed.
// bubble, bubbleObject and icon stay null when the pet is made without a bubble.
struct PetParts {
    GameObject* pet = nullptr;
    PetController2D* controller = nullptr;
    Animator* animator = nullptr;
    NeedBubbleController* bubble = nullptr;
    GameObject* bubbleObject = nullptr;
    SpriteRenderer* icon = nullptr;
};

// `withBubble` false leaves the pet without a need bubble.
inline PetParts MakePet(TestWorld& w, const std::string& name = "Pet_CatBrown(Clone)", bool withBubble = true) {
    RegisterPetComponents(w.engine());
    auto& sprites = w.engine().Service<SpriteLibrary>();
    // Names already present are skipped, so several pets can be made in one world.
    for (const char* n : {"pet_body", "icon_hungry", "icon_tired", "icon_happy", "icon_indifferent", "icon_curious"})
        if (!sprites.Has(n)) sprites.Register(n, SolidSprite(4, 4));
    PetParts p;
    p.pet = w.Create(name);
    p.pet->SetActive(false);  // build the whole tree first, like a template
    p.pet->AddComponent<SpriteRenderer>()->SetSprite("pet_body");
    p.animator = p.pet->AddComponent<Animator>();
    p.animator->SetController(PetAnimatorController());
    p.pet->AddComponent<PixelOutlineManager>();
    p.pet->AddComponent<NavMeshAgent>();
    p.pet->AddComponent<Rigidbody2D>();
    if (withBubble) {
        p.bubbleObject = w.Create("Bubble", &p.pet->transform());
        p.bubbleObject->transform().SetLocalPosition({0, 1.2f, 0});
        p.bubbleObject->AddComponent<SpriteRenderer>();
        auto* iconObj = w.Create("Icon", &p.bubbleObject->transform());
        p.icon = iconObj->AddComponent<SpriteRenderer>();
        p.bubble = p.pet->AddComponent<NeedBubbleController>();
        p.bubble->bubbleObject = Ref<GameObject>(p.bubbleObject);
        // The field takes the icon's GameObject, while p.icon keeps the SpriteRenderer on it.
        p.bubble->statusIconRenderer = Ref<GameObject>(iconObj);
        p.bubble->hungryIcon = "icon_hungry";
        p.bubble->tiredIcon = "icon_tired";
        p.bubble->happyIcon = "icon_happy";
        p.bubble->indifferentIcon = "icon_indifferent";
        p.bubble->curiousIcon = "icon_curious";
    }
    p.controller = p.pet->AddComponent<PetController2D>();
    p.pet->SetActive(true);
    return p;
}

}  // namespace pomelu::test
