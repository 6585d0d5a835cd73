/*
 * Mirrors the spawned pets into a fixed set of head slots and turns taps into selections. Refresh
 * does all the drawing: it rebuilds the pet list from the spawner, asks the manager which pet is
 * selected, and updates every slot found in Start. It runs on a timer and around each tap, so
 * nothing has to tell the row about changed pets or needs. A slot's index is also its pet's place
 * in the list, which is what PetAt relies on.
 */
#include "tools/PetRowController.h"

#include "catalogue/PetDatabaseManager.h"
#include "pets/PetController2D.h"
#include "pets/PetManager.h"
#include "pets/PetSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pomelu {

namespace {
GameObject* ChildOf(GameObject* root, const std::string& path) {
    // Accepting null lets Start look up the children of a slot that doesn't exist; its references
    // then stay empty and Refresh passes it over.
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// The head icon of the pet's catalogue entry: the object is named "<template>_<petId>".
std::string HeadIconOf(const PetController2D& pet) {
    std::string name = pet.gameObject()->name();
    const std::string suffix = "_" + pet.petId;
    // "cat_pet_001" with the id "pet_001" becomes "cat". The length check comes first because the
    // subtraction after it would wrap around for a name shorter than the suffix.
    if (!pet.petId.empty() && name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    if (auto* catalogue = PetDatabaseManager::Instance())
        if (const PetConfigData* entry = catalogue->GetPetByPrefabName(name)) return entry->headIconImage;
    // An empty result makes Refresh fall back to the pet's profile image.
    return {};
}
}  // namespace

void PetRowController::Fields(FieldVisitor& v) {
    v("refreshInterval", refreshInterval);
    v("slotSpacing", slotSpacing);
    v("selectedColor", selectedColor);
    v("hungryBadgeColor", hungryBadgeColor);
    v("tiredBadgeColor", tiredBadgeColor);
}

void PetRowController::Start() {
    for (int i = 0; i < SLOTS; ++i) {
        Slot& s = slots_[i];
        GameObject* root = ChildOf(gameObject(), "Slot" + std::to_string(i));
        s.root = Ref<GameObject>(root);
        s.icon = Ref<GameObject>(ChildOf(root, "Icon"));
        s.badge = Ref<GameObject>(ChildOf(root, "Badge"));
        s.badgeText = Ref<GameObject>(ChildOf(root, "Badge/Text"));
        if (Button* b = root ? root->GetComponent<Button>() : nullptr) {
            // The index is captured by value, so each button keeps its own slot number after the
            // loop has moved on.
            s.click = b->onClick.Connect([this, i] { OnSlotClicked(i); });
        }
    }
    Refresh();
}

void PetRowController::OnDestroy() {
    for (Slot& s : slots_)
        s.click.Disconnect();
}

void PetRowController::Update(float dt) {
    timer_ += dt;
    if (timer_ < refreshInterval) return;
    // Restarts from zero with no remainder, since redraws need no exact rhythm; a long frame
    // causes one refresh, not several.
    timer_ = 0;
    Refresh();
}

std::string PetRowController::BadgeText(const PetController2D& pet) {
    // Hunger is tested first, so a pet both hungry and tired shows "饿". A value equal to its
    // threshold already counts.
    if (pet.Satiety() <= pet.hungryThreshold) return "饿";
    if (pet.Energy() <= pet.tiredThreshold) return "困";
    return {};
}

void PetRowController::Refresh() {
    // The list is packed from slot 0 in the spawner's order; pets beyond the fourth get no head.
    pets_.clear();
    if (PetSpawner* spawner = PetSpawner::Instance())
        for (auto& [id, pet] : spawner->GetAllSpawnedPets())
            if (pet && static_cast<int>(pets_.size()) < SLOTS) pets_.emplace_back(pet);
    PetManager* manager = PetManager::Instance();
    PetController2D* selected = manager ? manager->GetSelectedPet() : nullptr;
    for (int i = 0; i < SLOTS; ++i) {
        Slot& s = slots_[i];
        GameObject* root = s.root.get();
        if (!root) continue;
        PetController2D* pet = PetAt(i);
        root->SetActive(pet != nullptr);
        if (!pet) continue;
        // The heads keep to the right end of the row, beside the screen's edge.
        if (auto* rt = root->GetComponent<RectTransform>()) {
            float step = slotSpacing;
            // With two pets and a step of 120, slots 0 and 1 stand at 240 and 360. With four, slot
            // 3 stands at 360 as well, so the right end stays put.
            float x = (SLOTS - static_cast<int>(pets_.size()) + i) * step;
            if (rt->anchoredPosition.x != x) rt->anchoredPosition.x = x;
        }
        if (auto* b = root->GetComponent<Button>()) b->normalColor = pet == selected ? selectedColor : Color::White();
        if (GameObject* icon = s.icon.get())
            if (auto* img = icon->GetComponent<Image>()) {
                std::string head = HeadIconOf(*pet);
                if (head.empty()) {
                    auto sprite = pet->PetProfileImage();
                    head = sprite ? sprite->name : std::string();
                }
                // Set only on a change, because this runs several times a second.
                if (img->sprite != head) img->SetSprite(head);
            }
        std::string badge = BadgeText(*pet);
        if (GameObject* b = s.badge.get()) {
            b->SetActive(!badge.empty());
            // Without a need the tired colour is assigned too, but the badge is switched off then.
            if (auto* img = b->GetComponent<Image>()) img->color = badge == "饿" ? hungryBadgeColor : tiredBadgeColor;
        }
        if (GameObject* t = s.badgeText.get())
            if (auto* text = t->GetComponent<Text>(); text && text->text != badge) text->SetText(badge);
    }
}

PetController2D* PetRowController::PetAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(pets_.size())) return nullptr;
    return pets_[slot].get();
}

void PetRowController::OnSlotClicked(int slot) {
    // Up to a refresh interval may have passed since the last redraw, so the slot is resolved
    // against the pets alive now.
    Refresh();
    PetController2D* pet = PetAt(slot);
    PetManager* manager = PetManager::Instance();
    if (!pet || !manager) return;
    // Selecting glides the camera onto the pet and keeps it in view; a second tap keeps it selected.
    // A pet already selected is announced again: one picked from the row while a tool was in use has its
    // panel closed, and this tap is what opens it.
    manager->SelectPet(pet);
    // Updates the highlight without waiting for the timer.
    Refresh();
}

}  // namespace pomelu
