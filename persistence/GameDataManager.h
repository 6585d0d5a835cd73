#pragma once
// The bridge between the live room and the save: the registry of live pets by id, the gathering of
// pets, furniture and hearts into the current save, and when the file is written.
//
// Writes cost what they are worth. A change of value (hearts, a pet added, removed or renamed, a bowl,
// a plant, the speaker or the TV, pause, focus loss, quit) gathers the room into the save and writes
// it at once, fully durable. Need ticks and pet movement only mark the save dirty: at most once every
// `positionSaveInterval` seconds of game time the room is gathered once and written whole and atomic
// but without the folder sync (SaveManager::SaveAsync), so a power cut can cost at most that last tick
// write, never a change of value. Nothing copies every pet on each change.
//
// Furniture is read through FurnitureSaveSources (persistence/FurnitureSaveSource.h). The registry
// follows the wallet of every room visit: each PlayerManager hands itself over when it is created, and
// every change of hearts writes the save at once while auto-save is on.
#include <map>
#include <string>

#include "core/SharedInstance.h"
#include "platform/core/Signal.h"
#include "persistence/PetSaveSource.h"
#include "platform/core/Component.h"

namespace pomelu {

class PetController2D;
class PlayerManager;
class SaveManager;

class GameDataManager : public Component {
public:
    POMELU_COMPONENT(GameDataManager)
    POMELU_SERVICE(FindOrCreatePersistent, KeepFirstPersistent)

    // Settings.
    float positionSaveInterval = 5.0f;  // game seconds between tick writes (needs and positions)
    float foodSaveInterval = 5.0f;      // seconds between food-bowl checks
    bool enableAutoSave = true;

    // Find or create, surviving scene loads.
    static GameDataManager* Instance();
    // The instance only when one exists already (never creates one).
    static GameDataManager* FindExisting();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // --- registry of live pets
    // `pet` is the pet controller (it implements IPetSaveSource).
    void RegisterPet(const std::string& petId, IPetSaveSource* pet);
    void UnregisterPet(const std::string& petId);
    void ClearAllPets();
    PetController2D* GetActivePet(const std::string& petId) const;
    // A copy; entries whose pet was destroyed read as none.
    std::map<std::string, PetController2D*> GetAllActivePets() const;

    // --- saving
    // Gathers hearts, pets and live furniture into the current save and writes it: blocking and fully
    // durable when `immediate`, else as a tick write (asynchronous, no folder sync).
    void SyncToSave(bool immediate);
    void ForceSyncData() { SyncToSave(true); }
    bool IsAutoSaveEnabled() const { return enableAutoSave; }
    void SetAutoSaveEnabled(bool on) { enableAutoSave = on; }
    // The tick check: when a pet's needs changed since the last gather or a pet moved more than 0.1
    // from its record, gathers the room and makes a tick write.
    void CheckPetPositions();
    // The food-bowl check: replaces the saved bowls and writes (async) when the set or emptiness changed.
    void CheckFoodStates();
    // Listens to `wallet`'s hearts from now on (replacing the wallet followed before).
    void FollowWallet(PlayerManager* wallet);

    // --- change notifications
    // A change of value of the pets (one added or removed, a name or introduction edited): durable
    // write at once.
    void OnPetDataChanged();
    // A change of value of the pets that its maker wrote durably itself (a new pet with its purchase):
    // listeners hear of it, nothing more is written.
    void OnPetDataWritten();
    // A pet's energy, satiety or name changed by itself: marks the save dirty for the next tick write.
    void OnPetNeedsChanged();
    // The player switched the speaker or the TV: durable write at once.
    void OnFurnitureDataChanged();
    void OnFoodDataChanged();   // a bowl's emptiness changed: blocking write
    void OnPlantDataChanged();  // a plant's health changed: blocking write

    // Raised on every change notification, before any writing.
    Signal<> OnDataChanged;
    // Raised after each pet-data change was handled (the iOS bridge syncs its record here).
    Signal<> OnPetDataSynced;

    // --- diagnostics to the log
    void DebugActivePets();
    void DebugSavePositionsNow() { CheckPetPositions(); }
    void DebugCheckPetRegistration();
    void DebugCheckFoodStates();
    void DebugSaveFoodStates() { OnFoodDataChanged(); }
    void DebugSaveFoodStatesTimer() { CheckFoodStates(); }
    void DebugCheckPetBoredomStates();

    float positionSaveTimer() const { return positionSaveTimer_; }
    float foodSaveTimer() const { return foodSaveTimer_; }
    // Whether ticks wait for the next tick write.
    bool TicksPending() const { return ticksDirty_; }

private:
    void OnImmediateChange();
    // Copies hearts, pets and live furniture into `save`.
    void Gather(SaveData& save);
    void StopFollowingWallet();
    // The current save and its manager (none while there is no save).
    SaveData* CurrentSave(SaveManager*& saves);

    std::map<std::string, Ref<IPetSaveSource>> activePets_;  // reads as none once a pet is going
    float positionSaveTimer_ = 0, foodSaveTimer_ = 0;
    Ref<PlayerManager> wallet_;
    ScopedConnection walletListener_;
    bool registered_ = false;
    bool ticksDirty_ = false;  // needs changed since the last gather
    bool warnedNoSave_ = false;  // the log said there is no save, and there has been none since
};

// Switches the registry's auto-save off for a scope and restores the earlier switch when it ends
// (no registry: nothing happens).
class AutoSaveOff {
public:
    explicit AutoSaveOff(GameDataManager* registry) : registry_(registry) {
        if (registry) {
            was_ = registry->IsAutoSaveEnabled();
            registry->SetAutoSaveEnabled(false);
        }
    }
    ~AutoSaveOff() {
        if (GameDataManager* r = registry_.get()) r->SetAutoSaveEnabled(was_);
    }
    AutoSaveOff(const AutoSaveOff&) = delete;
    AutoSaveOff& operator=(const AutoSaveOff&) = delete;

private:
    Ref<GameDataManager> registry_;
    bool was_ = true;
};

}  // namespace pomelu
