#pragma once
// Turns furniture save records into live pieces under one container, keeps them by identifier and
// issues the "furniture_" identifiers of speakers and TVs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/FurnitureDatabase.h"
#include "core/SharedInstance.h"
#include "furniture/FurnitureType.h"
#include "furniture/SaveRecord.h"
#include "platform/core/Component.h"

namespace pomelu {

class ISpawnableFurniture;
class Transform;

// Engine service: the "furniture_" counter, shared by every spawner of the run (1 at start).
struct FurnitureIdCounter {
    int value = 1;
};

class FurnitureSpawner : public Component {
public:
    POMELU_COMPONENT(FurnitureSpawner)
    POMELU_SERVICE(RegisteredOnly, NewestWins)
    static constexpr int MAX_ID_CANDIDATES = 10000;

    // Settings.
    std::string database;  // resource path of the catalogue ("Data/FurnitureDatabase"); empty: none
    Ref<GameObject> furnitureParent;
    bool enableDebugLog = true;

    // The newest spawner, or none.
    static FurnitureSpawner* Instance();

    // Creates one piece from a plant, food, speaker or TV record; none (logged) on failure.
    ISpawnableFurniture* SpawnFurnitureFromSaveData(const SaveRecord& record);
    // The record's configId by record type; none (logged) when empty or the type is unknown.
    std::optional<std::string> ExtractConfigIdFromSaveData(const SaveRecord& record);
    // Destroys a registered piece and drops it (a warning when unknown).
    void DestroyFurniture(const std::string& furnitureId);
    void ClearAllFurniture();
    ISpawnableFurniture* GetFurniture(const std::string& furnitureId) const;
    // Registered pieces of a kind, in registry order.
    std::vector<ISpawnableFurniture*> GetFurnitureByType(FurnitureType type) const;
    // Registered pieces whose identifier contains `text`, in registry order.
    std::vector<ISpawnableFurniture*> GetFurnitureByConfigId(const std::string& text) const;
    std::map<std::string, ISpawnableFurniture*> GetAllFurniture() const;
    // The next "furniture_N" not in the registry; the counter is written into the current save.
    std::string GenerateUniqueFurnitureId();
    // Counter = max(counter, savedCounter).
    void LoadIdCounter(int savedCounter);
    // Current save's nextFurnitureIdCounter = the counter (when a current save exists).
    void UpdateSavedIdCounter();
    // Information line "[FurnitureSpawner] <message>" when enabled.
    void DebugLog(const std::string& message) const;

    int currentIdCounter() const;
    const FurnitureDatabase* furnitureDatabase() const { return database_ ? &*database_ : nullptr; }
    // Uses a catalogue given in code (tests, tools).
    void SetDatabase(FurnitureDatabase db) { database_ = std::move(db); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    using Entry = Ref<ISpawnableFurniture>;
    static ISpawnableFurniture* Live(const Entry& e) { return e.get(); }

    std::optional<FurnitureDatabase> database_;
    // Kept in insertion order (the registry order of the lookups).
    std::vector<std::pair<std::string, Entry>> spawnedFurniture_;
    std::vector<std::pair<std::string, Entry>>::iterator FindEntry(const std::string& id);
    std::vector<std::pair<std::string, Entry>>::const_iterator FindEntry(const std::string& id) const;
};

}  // namespace pomelu
