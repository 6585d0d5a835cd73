/*
 * Runs the single cat teaser: it keeps a list of pets drawn to it and of the pet playing with it,
 * and goes away when both are empty. Pets report through OnPetAttracted, OnPetStartInteraction and
 * OnPetEndInteraction, while Update counts the lifetime and drops pets that no longer exist. The
 * service slot names the current teaser; Awake claims it and every ending gives it up. Neither
 * Update nor OnPetEndInteraction ends the teaser before initialDetectionTime has passed.
 */
#include "furniture/CatTeaserController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/SharedInstance.h"
#include "furniture/FoodController.h"
#include "furniture/ToolUseFlow.h"
#include "furniture/ToyPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace pomelu {

namespace {
using PetList = std::vector<InterfaceRef<IToyPlayer>>;

bool Contains(const PetList& list, const IToyPlayer* pet) {
    return std::any_of(list.begin(), list.end(), [pet](const InterfaceRef<IToyPlayer>& r) { return r.get() == pet; });
}
// Drops the given pet and also every reference whose pet is gone. With nullptr it does just the
// second part.
void Remove(PetList& list, const IToyPlayer* pet) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [pet](const InterfaceRef<IToyPlayer>& r) { return !r.get() || r.get() == pet; }),
               list.end());
}
}  // namespace

CatTeaserController* CatTeaserController::CurrentInstance() {
    return ServiceOf<CatTeaserController>();
}

bool CatTeaserController::CanPlaceAt(Vec3 position, float checkRadius) {
    if (HasActiveCatTeaser()) return false;
    auto* physics = Engine::Get().FindService<PhysicsWorld>();
    // With no physics world there is nothing to test against, so the place counts as free.
    if (!physics) return true;
    for (Collider2D* c : physics->OverlapCircle({position.x, position.y}, checkRadius)) {
        GameObject* g = c->gameObject();
        if (g->layer() == "Pet" || g->layer() == "Scene" || g->GetComponent<FoodController>()) return false;
    }
    return true;
}

void CatTeaserController::Fields(FieldVisitor& v) {
    v("initialDetectionTime", initialDetectionTime);
    v("interactPos", interactPos);
}

void CatTeaserController::Awake() {
    animator_ = gameObject()->GetComponent<Animator>();
    if (!interactPos.get())
        if (Transform* t = transform().Find("InteractPos")) interactPos = Ref<GameObject>(t->gameObject());
    if (CatTeaserController* other = CurrentInstance(); other && other != this) {
        // Destroy may take effect only later, so duplicate_ keeps Start from waving a teaser that
        // is on its way out. Returning before Set leaves the first teaser registered.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Services<CatTeaserController>::Set(this);
}

void CatTeaserController::Start() {
    if (duplicate_) return;
    StartCatTeaser();
}

void CatTeaserController::StartCatTeaser() {
    isActive_ = true;
    currentLifetime_ = 0;
    if (animator_) animator_->SetTrigger("startWaveTrigger");
}

void CatTeaserController::OnDestroy() {
    // A duplicate is destroyed too, and without this test it would clear the slot of the teaser
    // that is in use.
    if (CurrentInstance() == this) Services<CatTeaserController>::Set(nullptr);
}

Vec3 CatTeaserController::Position() const { return transform().position(); }

// Measures in all three axes, and the edge counts as inside: offsets of 3, 4 and 0 give 5, which
// is in range for a radius of 5.
bool CatTeaserController::IsInRange(Vec3 position, float detectionRadius) const {
    Vec3 p = Position();
    float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= detectionRadius;
}

void CatTeaserController::Update(float dt) {
    if (!isActive_) return;
    currentLifetime_ += dt;
    // Cleaning comes before the test for empty lists; a reference to a vanished pet would
    // otherwise keep the teaser up for good.
    Remove(attractedPets_, nullptr);  // pets that went away
    Remove(interactingPets_, nullptr);
    if (attractedPets_.empty() && interactingPets_.empty() && currentLifetime_ >= initialDetectionTime)
        DestroyCatTeaser(!hasHadInteraction_);
}

bool CatTeaserController::OnPetStartInteraction(IToyPlayer* pet) {
    if (!pet) return false;
    // One pet plays at a time. A player that no longer exists is cleared first so that it doesn't
    // block the next one; while a live one is listed, any further call gets false, even from the
    // same pet.
    Remove(interactingPets_, nullptr);
    if (!interactingPets_.empty()) return false;
    interactingPets_.emplace_back(pet);
    hasHadInteraction_ = true;
    Remove(attractedPets_, pet);
    return true;
}

void CatTeaserController::OnPetEndInteraction(IToyPlayer* pet) {
    if (!pet) return;
    Remove(attractedPets_, pet);
    Remove(interactingPets_, pet);
    // A pet that finishes early leaves the teaser up for others: with an initialDetectionTime of
    // 10, play ending at 4 changes only the lists, and Update removes the teaser once 10 is
    // reached if nobody else has come.
    if (attractedPets_.empty() && interactingPets_.empty() && currentLifetime_ >= initialDetectionTime) {
        isActive_ = false;
        goingAway_ = true;
        if (CurrentInstance() == this) Services<CatTeaserController>::Set(nullptr);
        Destroy(gameObject());
    }
}

void CatTeaserController::OnPetAttracted(IToyPlayer* pet) {
    if (pet && !Contains(attractedPets_, pet)) attractedPets_.emplace_back(pet);
}

void CatTeaserController::DestroyCatTeaser(bool noInteraction) {
    isActive_ = false;
    goingAway_ = true;
    // Pets still listed have their flags reset, or they would stay marked as busy with a teaser
    // that is gone.
    for (auto& r : attractedPets_)
        if (auto* pet = r.get()) pet->SetIsAttracted(false);
    for (auto& r : interactingPets_)
        if (auto* pet = r.get()) pet->SetIsCatTeasering(false);
    if (noInteraction)
        if (IToolUseFlow* flow = FindToolUseFlow(engine())) flow->StartNoInteractionEndingPhase(TOOL_NAME);
    // The slot is freed before the fade, so a new teaser waking up while this one fades doesn't
    // take itself for a duplicate.
    if (CurrentInstance() == this) Services<CatTeaserController>::Set(nullptr);
    if (auto* fade = gameObject()->GetComponent<IFadeOut>()) fade->StartFadeOut(true);
    else Destroy(gameObject());
}

std::string CatTeaserController::GetStatusInfo() const {
    if (attractedPets_.empty() && interactingPets_.empty())
        return fmt::format("等待宠物发现 (剩余:{0:.1f}秒)", std::max(0.0f, initialDetectionTime - currentLifetime_));
    return fmt::format("有宠物感兴趣 (被吸引:{0}, 互动中:{1})", attractedPets_.size(), interactingPets_.size());
}

}  // namespace pomelu
