#pragma once
// The pet catalogue asset ("Data/PetDatabase"): the ordered list of kinds and its lookups. List order
// is the order every lookup returns and searches in.
// Authored as JSON: {"petConfigs": [{"petId": "dog_001", "petName": "小狗狗", "petPrefab": "Prefab/Pet/Pet_Dog", ...}]}.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/PetConfigData.h"

namespace pomelu {

class Engine;

class PetDatabase {
public:
    std::vector<PetConfigData> petConfigs;

    // The catalogue at a resource path, or none when there is no such file.
    static std::optional<PetDatabase> Load(Engine& engine, const std::string& resourcePath);

    std::vector<PetConfigData> GetAllPets() const { return petConfigs; }
    std::vector<PetConfigData> GetStarterPets() const;
    std::vector<PetConfigData> GetShopPets() const;
    std::vector<PetConfigData> GetPetsByType(PetType type) const;
    // First entry with exactly this catalogue key, or none.
    const PetConfigData* GetPetById(const std::string& petId) const;
    // First entry whose template is this resource path, or none (an empty path finds nothing).
    const PetConfigData* GetPetByPrefab(const std::string& prefab) const;

    // Appends the entry unless an identical one is listed already.
    void AddPetConfig(const PetConfigData& entry);
    // Removes the first identical entry, if any.
    void RemovePetConfig(const PetConfigData& entry);

    // False (with the error "宠物配置不完整: <petName>") at the first entry without key, name or
    // template; later entries are not examined. An empty catalogue is valid.
    bool ValidateConfigs() const;

    template <class V> void Fields(V& v) { v("petConfigs", petConfigs); }
};

}  // namespace pomelu
