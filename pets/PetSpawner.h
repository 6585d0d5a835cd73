#pragma once
// Turns pet records of the save into live pets under the "Pets" container and back; creates new pets
// (adding their records to the save) and removes them.
#include <map>
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Json.h"

namespace pomelu {

class PetController2D;
struct PetSaveData;
struct SaveData;

class PetSpawner : public Component {
public:
    POMELU_COMPONENT(PetSpawner)
    static constexpr const char* PREFAB_ROOT = "Prefab/Pet/";

    // Settings.
    Ref<GameObject> petContainer;
    Vec3 defaultSpawnPosition{2.5f, -2.0f, 0.0f};

    // The registered spawner, else the first in the scene, else a new "PetSpawner" object.
    static PetSpawner* Instance();

    // Spawns every pet record of the save side by side; completes when all have finished.
    Task<void> SpawnPetsFromSaveData(const SaveData* saveData);
    // Spawns one pet from a record (copied); none (logged) on failure.
    Task<PetController2D*> SpawnPetFromData(const PetSaveData* petData);
    // A new record from the template, spawned and added to the current save (written).
    Task<PetController2D*> CreateNewPet(const std::string& prefabName, Vec3 position);
    // Removes a live pet and its save record; false (warning) for an unknown id.
    Task<bool> RemovePet(const std::string& petId);
    // Destroys every live pet and empties the map; the save is left alone.
    void ClearAllPets();
    PetController2D* GetSpawnedPet(const std::string& petId) const;
    std::map<std::string, PetController2D*> GetAllSpawnedPets() const;
    size_t prefabCacheSize() const { return loadedPrefabs_.size(); }

    void DebugSpawnedPets() const;
    void DebugPrefabCache() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Coroutine LoadPrefab(std::string path, std::shared_ptr<const Json>* out);
    Coroutine SpawnRoutine(PetSaveData record, TaskCompletionSource<PetController2D*> done);
    Coroutine SpawnAllRoutine(std::vector<PetSaveData> records, TaskCompletionSource<void> done);
    Coroutine CreateRoutine(std::string prefabName, Vec3 position, TaskCompletionSource<PetController2D*> done);
    Coroutine RemoveRoutine(std::string petId, TaskCompletionSource<bool> done);
    PetController2D* Instantiate(const PetSaveData& record, const Json& tmpl);
    void ApplyRecord(PetController2D& pet, const PetSaveData& record);
    Vec3 SpawnPositionFor(Vec3 requested) const;

    std::map<std::string, std::shared_ptr<const Json>> loadedPrefabs_;
    std::map<std::string, Ref<PetController2D>> spawnedPets_;
};

}  // namespace pomelu
