#pragma once
// How a live pet hands its state to the runtime registry, without the save code knowing the pet
// classes: the pet controller implements this and registers itself with GameDataManager::RegisterPet.
// The pet owns its needs, texts and stamps; its record in the save is only its snapshot, written by
// the pet itself when a write is due, never read back into it while it lives.
#include <string>

#include "persistence/SaveData.h"
#include "platform/core/Component.h"

namespace pomelu {

class PetController2D;

class IPetSaveSource {
public:
    virtual ~IPetSaveSource() = default;

    // The pet itself, for the registry's accessors (never dereferenced by the save code).
    virtual PetController2D* SavedPet() = 0;
    // Copies the live state into the pet's record: texts, needs, position, boredom and the stamps.
    virtual void WritePetSaveData(PetSaveData& record) = 0;
    // Where the pet stands now.
    virtual Vec3 SavedPetPosition() const = 0;

    // For the registry's diagnostics.
    struct DebugState {
        std::string displayName;
        int energy = 0;
        int satiety = 0;
        bool bored = false;
    };
    virtual DebugState SavedPetDebugState() = 0;
};

}  // namespace pomelu
