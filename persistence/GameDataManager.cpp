#include "persistence/GameDataManager.h"

#include "core/SharedInstance.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"

namespace pomelu {

GameDataManager* GameDataManager::Instance() { return InstanceOf<GameDataManager>::FindOrCreatePersistent(); }
// Every live instance registers itself on creation, so the registration is the whole answer (and
// cheap: pets ask on every change of their needs).
GameDataManager* GameDataManager::FindExisting() { return InstanceOf<GameDataManager>::Registered(); }

void GameDataManager::Awake() { RegisterInstance(this, InstancePolicy::PersistentKeepFirst); }
void GameDataManager::OnDestroy() { UnregisterInstance(this); }

void GameDataManager::RegisterPet(const std::string& petId, PetController2D* pet) {
    if (petId.empty() || !pet) {
        engine().log().Warning("注册宠物失败：petId为空或petController为null");
        return;
    }
    if (activePets_.count(petId)) engine().log().Warning("宠物ID已存在: " + petId + "，将覆盖旧的引用");
    activePets_[petId] = Ref<PetController2D>(pet);
}

void GameDataManager::UnregisterPet(const std::string& petId) { activePets_.erase(petId); }
void GameDataManager::ClearAllPets() { activePets_.clear(); }

PetController2D* GameDataManager::GetActivePet(const std::string& petId) const {
    auto it = activePets_.find(petId);
    return it == activePets_.end() ? nullptr : it->second.get();
}

std::map<std::string, PetController2D*> GameDataManager::GetAllActivePets() const {
    std::map<std::string, PetController2D*> out;
    for (auto& [id, ref] : activePets_) out[id] = ref.get();
    return out;
}

void GameDataManager::RaiseDataChanged() {
    for (auto& fn : std::vector(OnDataChanged)) fn();
}

void GameDataManager::OnPetDataChanged() { RaiseDataChanged(); }

}  // namespace pomelu
