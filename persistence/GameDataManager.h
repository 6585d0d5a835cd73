#pragma once
// The bridge between the live room and the save: the registry of live pets by id, the copy of pets,
// furniture and hearts into the current save (SyncToSave), and the writes that follow changes, the two
// timers (pet positions, food bowls) and pause / focus loss / quit.
//
// Furniture is read through FurnitureSaveSources (persistence/FurnitureSaveSource.h). The registry
// follows the wallet of every room visit: each PlayerManager hands itself over when it is created, and
// every change of hearts writes the save at once while auto-save is on.
#include <map>
#include <string>

#include "core/Action.h"
#include "core/SharedInstance.h"
#include "persistence/Notification.h"
#include "persistence/PetSaveSource.h"
#include "platform/core/Component.h"

namespace pomelu {

class PetController2D;
class PlayerManager;

class GameDataManager : public Component {
public:
    POMELU_COMPONENT(GameDataManager)

    // Settings.
    float positionSaveInterval = 1.0f;  // seconds between pet-position checks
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
    // Copies hearts, pets and live furniture into the current save and writes it (blocking when
    // `immediate`, else asynchronously).
    void SyncToSave(bool immediate);
    void ForceSyncData() { SyncToSave(true); }
    bool IsAutoSaveEnabled() const { return enableAutoSave; }
    void SetAutoSaveEnabled(bool on) { enableAutoSave = on; }
    // The pet-position check: writes (async) when a registered pet moved more than 0.1 since stored.
    void CheckPetPositions();
    // The food-bowl check: replaces the saved bowls and writes (async) when the set or emptiness changed.
    void CheckFoodStates();
    // Listens to `wallet`'s hearts from now on (replacing the wallet followed before).
    void FollowWallet(PlayerManager* wallet);

    // --- change notifications
    // A pet's energy, satiety or name changed (or a pet was added or removed): async write.
    void OnPetDataChanged();
    void OnFoodDataChanged();   // a bowl's emptiness changed: blocking write
    void OnPlantDataChanged();  // a plant's health changed: blocking write

    // Raised on every change notification, before any writing.
    Notification<> OnDataChanged;
    // Raised after each pet-data change was handled (the iOS bridge syncs its record here).
    Notification<> OnPetDataSynced;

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

private:
    void OnImmediateChange();
    void StopFollowingWallet();

    std::map<std::string, Ref<IPetSaveSource>> activePets_;  // reads as none once a pet is going
    float positionSaveTimer_ = 0, foodSaveTimer_ = 0;
    Ref<PlayerManager> wallet_;
    Action<int> walletListener_;
    bool registered_ = false;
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
