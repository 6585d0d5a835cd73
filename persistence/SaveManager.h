#pragma once
// The save manager: the one component that owns the save. For now it issues pet ids; the counter is
// process-wide state kept in the engine (PetIdCounter), so it works with or without a SaveManager object.
//
//     PetSaveData pet("Pet_CatBrown");                // draws "pet_001", "pet_002", ...
//     SaveManager::RebuildPetIdCounter(loadedSave);   // after every successful load
//     SaveManager::ResetPetIdCounter();               // after deleting the save
#include <climits>

#include "core/SharedInstance.h"
#include "platform/core/Component.h"

namespace pomelu {

struct SaveData;

// Engine service: the pet-id counter (1 at start) and whether new pet records may draw from it.
class PetIdCounter {
public:
    int next = 1;
    int readDepth = 0;  // > 0 while records are being read from text

    static PetIdCounter& Get();
    // False while a save is being read: records made then are not new pets.
    static bool Drawing();

    // Marks a read in progress for its lifetime.
    class ReadScope {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        PetIdCounter& counter_;
    };
};

class SaveManager : public Component {
public:
    POMELU_COMPONENT(SaveManager)

    // The run's save manager: registered, else found, else a new persistent "SaveManager" object.
    static SaveManager* Instance() { return InstanceOf<SaveManager>::FindOrCreatePersistent(); }

    // Returns the pet-id counter's value and advances it.
    static int GetNextPetId();
    // The value the next GetNextPetId returns.
    static int PeekNextPetId();
    // Counter = 1 + the largest N among pet ids "pet_N" (N a whole number), or 1 with none; never below 1.
    static void RebuildPetIdCounter(const SaveData& save);
    // Counter = 1.
    static void ResetPetIdCounter();
    // Gives every pet with an empty id a new one from the counter; returns how many. Call after
    // RebuildPetIdCounter so the new ids follow the stored ones.
    static int IssueMissingPetIds(SaveData& save);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pomelu
