#pragma once
// The row of the pets' heads at the top of the room: one slot per pet (in id order), its head icon,
// a badge when it is hungry ("饿") or tired ("困"), the selected pet's slot lit. A tap on a head
// selects that pet, so the camera glides onto it and follows it.
//
// The slots are the children "Slot0".."Slot3" of this object, each a Button with the children "Icon"
// (Image) and "Badge" (an object shown for a need, with a Text child "Text").
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/core/Object.h"

namespace pomelu {

class PetController2D;

class PetRowController : public Component {
public:
    POMELU_COMPONENT(PetRowController)

    static constexpr int SLOTS = 4;

    // Settings.
    float refreshInterval = 0.25f;
    float slotSpacing = 120;  // x step between heads
    Color selectedColor = Color::Bytes(255, 214, 186);
    Color hungryBadgeColor = Color::Bytes(239, 132, 72);
    Color tiredBadgeColor = Color::Bytes(96, 140, 214);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Redraws the slots from the live pets now.
    void Refresh();
    // The pet slot i shows, or none.
    PetController2D* PetAt(int slot) const;
    // Selects the pet of slot i (what a tap does).
    void OnSlotClicked(int slot);
    // "饿", "困" or "" for a pet.
    static std::string BadgeText(const PetController2D& pet);

private:
    struct Slot {
        Ref<GameObject> root, icon, badge, badgeText;
        ScopedConnection click;
    };
    Slot slots_[SLOTS];
    std::vector<Ref<PetController2D>> pets_;
    float timer_ = 0;
};

}  // namespace pomelu
