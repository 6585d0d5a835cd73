/*
 * Builds the save records and turns a whole save into JSON text and back. New records take their
 * stamps from the engine clock through NowStamp, and a new pet also draws its id from SaveManager.
 * ParseSaveData builds the same types while a ReadScope is open, which keeps the pet constructor
 * from drawing ids for pets that come from a file.
 */
#include "persistence/SaveData.h"

#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/data/Record.h"
#include "platform/text/Format.h"

namespace pomelu {

// Gives empty text when no engine is current, so callers must accept a stamp that holds no time.
std::string NowStamp() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().Now().ToStamp() : std::string();
}

// --- PetSaveData -------------------------------------------------------------------------------

PetSaveData::PetSaveData() : PetSaveData(std::string()) {}

// Default construction ends up here too, with an empty prefab name. Copying a record copies its id
// and draws none, so two separate pets need two constructions.
PetSaveData::PetSaveData(std::string prefab) : prefabName(std::move(prefab)) {
    // Records being read from a file keep their stored id; only new pets take one.
    if (PetIdCounter::Drawing()) petId = GenerateNewPetId();
    // One reading of the clock serves all four stamps, so they are equal even if a second passes
    // meanwhile.
    std::string now = NowStamp();
    purchaseDate = now;
    lastEnergyUpdateTime = now;
    lastSatietyUpdateTime = now;
    lastBoredomCheckTime = std::move(now);
}

// A call uses up an id even if the record made with it is thrown away, so the numbers may have
// gaps.
std::string PetSaveData::GenerateNewPetId() { return SaveManager::IssuePetId(); }

// --- furniture -----------------------------------------------------------------------------------

FoodSaveData::FoodSaveData(std::string foodId_, std::string foodType_, std::string configId_, std::string saveDataId_,
                           bool isEmpty_, Vec3 position_, int tasty_, int satietyRecoveryValue_)
    : foodId(std::move(foodId_)),
      foodType(std::move(foodType_)),
      configId(std::move(configId_)),
      saveDataId(std::move(saveDataId_)),
      isEmpty(isEmpty_),
      position(position_),
      tasty(tasty_),
      satietyRecoveryValue(satietyRecoveryValue_) {}

// Forwards to the full constructor with an empty saveDataId, which means the piece fills no
// default-furnishing slot.
FoodSaveData::FoodSaveData(std::string foodId_, std::string foodType_, std::string configId_, bool isEmpty_,
                           Vec3 position_, int tasty_, int satietyRecoveryValue_)
    : FoodSaveData(std::move(foodId_), std::move(foodType_), std::move(configId_), std::string(), isEmpty_, position_,
                   tasty_, satietyRecoveryValue_) {}

PlantSaveData::PlantSaveData() : lastHealthUpdateTime(NowStamp()) {}

// The stamp is not a parameter: a plant built here is stamped with the present, and a stored stamp
// has to be assigned afterwards or read through Fields().
PlantSaveData::PlantSaveData(std::string plantId_, std::string configId_, std::string saveDataId_, int healthLevel_,
                             Vec3 position_, int wateringHeartCost_, int healthRecoveryValue_)
    : plantId(std::move(plantId_)),
      configId(std::move(configId_)),
      saveDataId(std::move(saveDataId_)),
      healthLevel(healthLevel_),
      position(position_),
      wateringHeartCost(wateringHeartCost_),
      healthRecoveryValue(healthRecoveryValue_),
      lastHealthUpdateTime(NowStamp()) {}

PlantSaveData::PlantSaveData(std::string plantId_, std::string configId_, int healthLevel_, Vec3 position_,
                             int wateringHeartCost_, int healthRecoveryValue_)
    : PlantSaveData(std::move(plantId_), std::move(configId_), std::string(), healthLevel_, position_,
                    wateringHeartCost_, healthRecoveryValue_) {}

SpeakerSaveData::SpeakerSaveData(std::string speakerId_, std::string configId_, std::string saveDataId_,
                                 Vec3 position_, int currentTrackIndex_, float pausedTime_, bool wasPlaying_)
    : speakerId(std::move(speakerId_)),
      configId(std::move(configId_)),
      saveDataId(std::move(saveDataId_)),
      position(position_),
      currentTrackIndex(currentTrackIndex_),
      pausedTime(pausedTime_),
      wasPlaying(wasPlaying_) {}

SpeakerSaveData::SpeakerSaveData(std::string speakerId_, std::string configId_, Vec3 position_, int currentTrackIndex_,
                                 float pausedTime_, bool wasPlaying_)
    : SpeakerSaveData(std::move(speakerId_), std::move(configId_), std::string(), position_, currentTrackIndex_,
                      pausedTime_, wasPlaying_) {}

TVSaveData::TVSaveData(std::string tvId_, std::string configId_, std::string saveDataId_, Vec3 position_, bool isOn_)
    : tvId(std::move(tvId_)),
      configId(std::move(configId_)),
      saveDataId(std::move(saveDataId_)),
      position(position_),
      isOn(isOn_) {}

TVSaveData::TVSaveData(std::string tvId_, std::string configId_, Vec3 position_, bool isOn_)
    : TVSaveData(std::move(tvId_), std::move(configId_), std::string(), position_, isOn_) {}

// --- SaveData ------------------------------------------------------------------------------------

SaveData::SaveData() : lastSaveTime(NowStamp()) {}

std::string SaveDataToText(const SaveData& save) { return ToJsonText(save); }

// For example, the text `[1]` is valid JSON but gives NoRecord, and `error` is then left as it
// was.
SaveParse ParseSaveData(std::string_view text, SaveData& out, std::string* error, ReadReport* report) {
    std::string why;
    auto json = ParseJson(text, &why);
    if (!json) {
        if (error) *error = why;
        return SaveParse::NotJson;
    }
    if (!json->is_object()) return SaveParse::NoRecord;
    PetIdCounter::ReadScope reading;  // pets from the file take no new ids
    // Filled as a local and moved at the end, so an exception in FromJson leaves `out` as it was.
    // Constructors put the current time in the stamps, and it stays wherever the file lacks the
    // key.
    SaveData read;
    FromJson(*json, read, report);
    out = std::move(read);
    return SaveParse::Ok;
}

}  // namespace pomelu
