/*
 * Files each furniture kind's reader in its own list and hands back the registration that keeps it
 * in use. The registry is an engine service shared by the furniture and the save code. Callers
 * must hold on to the returned registration, because dropping it ends the reader.
 */
#include "persistence/FurnitureSaveSource.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pomelu {

FurnitureSaveSources& FurnitureSaveSources::Get() { return Engine::Get().Service<FurnitureSaveSources>(); }

FurnitureSaveRegistration FurnitureSaveSources::AddFood(Component* owner, std::function<FoodSaveData()> read) {
    return Add(foods_, owner, std::move(read));
}
FurnitureSaveRegistration FurnitureSaveSources::AddPlant(Component* owner, std::function<PlantSaveData()> read) {
    return Add(plants_, owner, std::move(read));
}
FurnitureSaveRegistration FurnitureSaveSources::AddSpeaker(Component* owner,
                                                           std::function<SpeakerSaveData()> read) {
    return Add(speakers_, owner, std::move(read));
}
FurnitureSaveRegistration FurnitureSaveSources::AddTV(Component* owner, std::function<TVSaveData()> read) {
    return Add(tvs_, owner, std::move(read));
}

// Leaves the registered readers alone, so live pieces go on being read.
void FurnitureSaveSources::ClearUnspawned() {
    unspawnedFoods_.clear();
    unspawnedPlants_.clear();
    unspawnedSpeakers_.clear();
    unspawnedTVs_.clear();
}

}  // namespace pomelu
