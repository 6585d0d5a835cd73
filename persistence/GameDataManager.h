#pragma once
// The bridge between the live room and the save: the registry of live pets by id and the change
// notifications that lead to writes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace pomelu {

class PetController2D;

class GameDataManager : public Component {
public:
    POMELU_COMPONENT(GameDataManager)

    // Find or create, surviving scene loads.
    static GameDataManager* Instance();
    // The instance only when one exists already (never creates one).
    static GameDataManager* FindExisting();

    void Awake() override;
    void OnDestroy() override;

    // Registry of live pets.
    void RegisterPet(const std::string& petId, PetController2D* pet);
    void UnregisterPet(const std::string& petId);
    void ClearAllPets();
    PetController2D* GetActivePet(const std::string& petId) const;
    std::map<std::string, PetController2D*> GetAllActivePets() const;

    // A pet's energy, satiety or name changed (or a pet was added or removed).
    void OnPetDataChanged();

    // Raised on every change notification, before any writing.
    std::vector<std::function<void()>> OnDataChanged;

private:
    void RaiseDataChanged();
    std::map<std::string, Ref<PetController2D>> activePets_;
};

}  // namespace pomelu
