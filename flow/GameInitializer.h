#pragma once
// The room's start-up sequence: core managers, save load, default furnishing, wallet, pets, furniture,
// navigation rebuild and the default pet, spread over frames with auto-save off. IsInitialized at the end.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class GameInitializer : public Component, public IWorldInitializer {
public:
    POMELU_COMPONENT(GameInitializer)

    // Settings.
    bool autoInitializeOnStart = true;
    bool createDefaultPetIfEmpty = true;
    std::string defaultPetPrefabName = "Pet_CatBrown";
    std::string defaultFurnitureConfig;  // resource path of the default furnishing; empty: not assigned

    // Called when the sequence completed.
    Signal<> OnInitializationComplete;
    // Called with the error text when the load produced no save.
    Signal<const std::string&> OnInitializationFailed;

    bool IsInitialized() const override { return isInitialized_; }
    // Runs the sequence (ends at once when already initialised).
    Coroutine InitializeGameAsync();
    // Starts the sequence unless initialised.
    void ManualInitialize();
    // Empties the live pets, clears IsInitialized and runs the sequence again.
    void ResetGameState();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    Coroutine SpawnFurniture(const struct SaveData& save);
    bool isInitialized_ = false;
};

}  // namespace pomelu
