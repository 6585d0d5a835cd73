#pragma once
// The records of the save file. Each record lists its keys once, in file order, in Fields(); the JSON
// form comes from platform/data/Record.h (ToJson/FromJson). Time stamps are "yyyy-MM-dd HH:mm:ss" local
// wall-clock text; "now" comes from the engine's clock. Creating a PetSaveData draws a new pet id.
//
// Who owns each saved value. The save is a snapshot of these owners, taken when a write is due; a
// record is read back into its owner only when the room starts (GameInitializer, PetSpawner,
// FurnitureSpawner) or when a new pet or game is made from it.
//     playerData.heartCurrency     the wallet, PlayerManager::WriteTo (its one writer)
//     playerData widget choices    the settings panel (ui/SystemSettingsPanel)
//     petsData[i]                  the live pet, PetController2D::WritePetSaveData (through IPetSaveSource)
//     worldData foods, plants,     each live piece, through FurnitureSaveSources
//       speakers, tvs
//     nextFurnitureIdCounter       the furniture spawner
// GameDataManager::Gather takes the snapshot from all of them; SaveManager only writes the file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

struct ReadReport;

// The engine clock's current time as a stamp ("" when no engine runs).
std::string NowStamp();

struct PlayerSaveData {
    int heartCurrency = 0;
    int playerLevel = 1;
    float playTime = 0;
    bool dynamicIslandEnabled = true;
    std::string selectedDynamicIslandPetId;  // empty: the first pet of petsData
    bool lockScreenWidgetEnabled = false;
    std::string selectedLockScreenPetId;

    template <class V> void Fields(V& v) {
        v("heartCurrency", heartCurrency);
        v("playerLevel", playerLevel);
        v("playTime", playTime);
        v("dynamicIslandEnabled", dynamicIslandEnabled);
        v("selectedDynamicIslandPetId", selectedDynamicIslandPetId);
        v("lockScreenWidgetEnabled", lockScreenWidgetEnabled);
        v("selectedLockScreenPetId", selectedLockScreenPetId);
    }
};

struct PetSaveData {
    std::string petId;
    std::string prefabName;  // template under "Prefab/Pet/"
    std::string displayName;
    std::string introduction;
    int energy = 100;
    int satiety = 100;
    Vec3 position;  // (0, 0, 0): not placed yet
    std::string purchaseDate;
    bool isBored = false;
    float lastBoredomTime = -1;  // game-clock seconds; -1 when not bored
    std::string lastEnergyUpdateTime;
    std::string lastSatietyUpdateTime;
    std::string lastBoredomCheckTime;

    // A new pet: the next pet id, all four stamps now.
    PetSaveData();
    explicit PetSaveData(std::string prefabName);

    // "pet_{0:D3}" of the save manager's next pet id (advances the counter).
    static std::string GenerateNewPetId();

    template <class V> void Fields(V& v) {
        v("petId", petId);
        v("prefabName", prefabName);
        v("displayName", displayName);
        v("introduction", introduction);
        v("energy", energy);
        v("satiety", satiety);
        v("position", position);
        v("purchaseDate", purchaseDate);
        v("isBored", isBored);
        v("lastBoredomTime", lastBoredomTime);
        v("lastEnergyUpdateTime", lastEnergyUpdateTime);
        v("lastSatietyUpdateTime", lastSatietyUpdateTime);
        v("lastBoredomCheckTime", lastBoredomCheckTime);
    }
};

struct FoodSaveData {
    std::string foodId;
    std::string foodType;
    std::string configId;
    std::string saveDataId;  // default-furnishing slot, "" for none
    bool isEmpty = false;
    Vec3 position;
    int tasty = 3;
    int satietyRecoveryValue = 25;

    FoodSaveData() = default;
    FoodSaveData(std::string foodId, std::string foodType, std::string configId, std::string saveDataId,
                 bool isEmpty, Vec3 position, int tasty, int satietyRecoveryValue);
    FoodSaveData(std::string foodId, std::string foodType, std::string configId, bool isEmpty, Vec3 position,
                 int tasty, int satietyRecoveryValue);

    template <class V> void Fields(V& v) {
        v("foodId", foodId);
        v("foodType", foodType);
        v("configId", configId);
        v("saveDataId", saveDataId);
        v("isEmpty", isEmpty);
        v("position", position);
        v("tasty", tasty);
        v("satietyRecoveryValue", satietyRecoveryValue);
    }
};

struct PlantSaveData {
    std::string plantId;
    std::string configId;
    std::string saveDataId;
    int healthLevel = 100;
    Vec3 position;
    int wateringHeartCost = 3;
    int healthRecoveryValue = 25;
    std::string lastHealthUpdateTime;

    // Defaults; lastHealthUpdateTime now.
    PlantSaveData();
    // Fields in file order up to healthRecoveryValue; lastHealthUpdateTime now.
    PlantSaveData(std::string plantId, std::string configId, std::string saveDataId, int healthLevel, Vec3 position,
                  int wateringHeartCost, int healthRecoveryValue);
    PlantSaveData(std::string plantId, std::string configId, int healthLevel, Vec3 position, int wateringHeartCost,
                  int healthRecoveryValue);

    template <class V> void Fields(V& v) {
        v("plantId", plantId);
        v("configId", configId);
        v("saveDataId", saveDataId);
        v("healthLevel", healthLevel);
        v("position", position);
        v("wateringHeartCost", wateringHeartCost);
        v("healthRecoveryValue", healthRecoveryValue);
        v("lastHealthUpdateTime", lastHealthUpdateTime);
    }
};

struct SpeakerSaveData {
    std::string speakerId;
    std::string configId;
    std::string saveDataId;
    Vec3 position;
    int currentTrackIndex = 0;
    float pausedTime = 0;  // seconds into the track
    bool wasPlaying = false;

    SpeakerSaveData() = default;
    SpeakerSaveData(std::string speakerId, std::string configId, std::string saveDataId, Vec3 position,
                    int currentTrackIndex, float pausedTime, bool wasPlaying);
    SpeakerSaveData(std::string speakerId, std::string configId, Vec3 position, int currentTrackIndex,
                    float pausedTime, bool wasPlaying);

    template <class V> void Fields(V& v) {
        v("speakerId", speakerId);
        v("configId", configId);
        v("saveDataId", saveDataId);
        v("position", position);
        v("currentTrackIndex", currentTrackIndex);
        v("pausedTime", pausedTime);
        v("wasPlaying", wasPlaying);
    }
};

struct TVSaveData {
    std::string tvId;
    std::string configId;
    std::string saveDataId;
    Vec3 position;
    bool isOn = false;

    TVSaveData() = default;
    TVSaveData(std::string tvId, std::string configId, std::string saveDataId, Vec3 position, bool isOn);
    TVSaveData(std::string tvId, std::string configId, Vec3 position, bool isOn);

    template <class V> void Fields(V& v) {
        v("tvId", tvId);
        v("configId", configId);
        v("saveDataId", saveDataId);
        v("position", position);
        v("isOn", isOn);
    }
};

struct WorldSaveData {
    std::vector<FoodSaveData> foods;
    std::vector<PlantSaveData> plants;
    std::vector<SpeakerSaveData> speakers;
    std::vector<TVSaveData> tvs;
    std::string currentScene = "Gameplay";

    template <class V> void Fields(V& v) {
        v("foods", foods);
        v("plants", plants);
        v("speakers", speakers);
        v("tvs", tvs);
        v("currentScene", currentScene);
    }
};

struct SaveData {
    PlayerSaveData playerData;
    std::vector<PetSaveData> petsData;  // in the order the pets were acquired
    WorldSaveData worldData;
    int saveVersion = 1;
    std::string lastSaveTime;
    int nextFurnitureIdCounter = 1;

    // Defaults; lastSaveTime now.
    SaveData();

    template <class V> void Fields(V& v) {
        v("playerData", playerData);
        v("petsData", petsData);
        v("worldData", worldData);
        v("saveVersion", saveVersion);
        v("lastSaveTime", lastSaveTime);
        v("nextFurnitureIdCounter", nextFurnitureIdCounter);
    }
};

// The file text of a save: pretty-printed JSON, every key in file order.
std::string SaveDataToText(const SaveData& save);

// How reading a save text went.
enum class SaveParse {
    Ok,        // `out` holds the record
    NoRecord,  // valid JSON that is not an object (e.g. null): no record
    NotJson,   // not JSON at all; `error` says why
};

// Parses save text; on Ok `out` becomes the record read (missing keys keep their defaults, unknown keys
// are ignored), otherwise `out` is untouched. Pets read from text keep their stored ids and take nothing
// from the pet-id counter; a pet record without a petId key gets an empty id for the caller to fill
// (SaveManager::IssueMissingPetIds).
SaveParse ParseSaveData(std::string_view text, SaveData& out, std::string* error = nullptr,
                        ReadReport* report = nullptr);

}  // namespace pomelu
