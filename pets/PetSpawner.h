#pragma once
// Turns pet records of the save into live pets under the "Pets" container and back; creates new pets
// (adding their records to the save) and removes them.
#include <functional>
#include <map>
#include <string>

#include "core/SharedInstance.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Json.h"

namespace pomelu {

class PetController2D;
struct PetSaveData;
struct SaveData;

// What adding a new pet came to.
struct NewPetResult {
    PetController2D* pet = nullptr;  // none: no pet was made, or it was taken back
    bool writeFailed = false;        // the save could not be written
    bool told = false;               // ... and the save manager raised a notice saying why
};

// The rest of the player action that brings a new pet, carried by the same write as its record (the
// price of a bought pet): changes the save (and what it mirrors, e.g. the wallet), or refuses with false.
using NewPetAlongside = std::function<bool(SaveData&)>;

class PetSpawner : public Component {
public:
    POMELU_COMPONENT(PetSpawner)
    POMELU_SERVICE(FindOrCreateSceneLocal, DestroyNewcomerObject)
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
    // A new pet from its complete record (name, introduction, needs, id, stamps): spawns it and, in the
    // same step, adds the record to the current save with what `alongside` changes, and writes the save
    // blocking. So the file holds the old state or the whole action, never a part of it. A refusal, or a
    // failed write, puts the current save back as it was and takes the pet away again, unless
    // `keepOnWriteFailure` (then pet and record stay in memory for the next write).
    Task<NewPetResult> AddNewPet(PetSaveData record, NewPetAlongside alongside = {}, bool keepOnWriteFailure = false);
    // A plain new record of the template (no name), added as above.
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
    Coroutine AddRoutine(PetSaveData record, NewPetAlongside alongside, bool keepOnWriteFailure,
                         TaskCompletionSource<NewPetResult> done);
    NewPetResult Commit(PetController2D* pet, const PetSaveData& record, const NewPetAlongside& alongside,
                        bool keepOnWriteFailure);
    void Discard(PetController2D* pet, const std::string& petId);
    Coroutine RemoveRoutine(std::string petId, TaskCompletionSource<bool> done);
    PetController2D* Instantiate(const PetSaveData& record, const Json& tmpl);
    void ApplyRecord(PetController2D& pet, const PetSaveData& record);
    Vec3 SpawnPositionFor(Vec3 requested) const;

    std::map<std::string, std::shared_ptr<const Json>> loadedPrefabs_;
    std::map<std::string, Ref<PetController2D>> spawnedPets_;
};

}  // namespace pomelu
