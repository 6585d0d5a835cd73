/*
 * Loads the pet catalogue and answers lookups by scanning its one list. Lookups for several kinds
 * return copies, while those for a single kind return a pointer into petConfigs, which adding or
 * removing an entry can invalidate.
 */
#include "catalogue/PetDatabase.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/Record.h"
#include "platform/data/Resources.h"
#include "platform/io/Log.h"

namespace pomelu {

namespace {
// Copies the matching entries in list order; no match gives an empty list.
template <class Pred>
std::vector<PetConfigData> Filter(const std::vector<PetConfigData>& all, Pred pred) {
    std::vector<PetConfigData> out;
    for (const auto& e : all)
        if (pred(e)) out.push_back(e);
    return out;
}
}  // namespace

std::optional<PetDatabase> PetDatabase::Load(Engine& engine, const std::string& resourcePath) {
    const Json* json = engine.Service<Resources>().Find(resourcePath);
    if (!json) return std::nullopt;
    PetDatabase db;
    // Collects what the reader remarks on, so each note can be logged with the resource path.
    // Notes do not stop the load.
    ReadReport report;
    FromJson(*json, db, &report);
    for (const auto& note : report.notes) engine.log().Warning("[PetDatabase] " + resourcePath + ": " + note);
    return db;
}

std::vector<PetConfigData> PetDatabase::GetStarterPets() const {
    return Filter(petConfigs, [](const PetConfigData& e) { return e.isStarterPet; });
}

std::vector<PetConfigData> PetDatabase::GetShopPets() const {
    return Filter(petConfigs, [](const PetConfigData& e) { return e.isShopPet; });
}

std::vector<PetConfigData> PetDatabase::GetPetsByType(PetType type) const {
    return Filter(petConfigs, [type](const PetConfigData& e) { return e.petType == type; });
}

const PetConfigData* PetDatabase::GetPetById(const std::string& petId) const {
    for (const auto& e : petConfigs)
        if (e.petId == petId) return &e;
    return nullptr;
}

const PetConfigData* PetDatabase::GetPetByPrefab(const std::string& prefab) const {
    // Entries without a template hold an empty petPrefab, so an empty search would otherwise
    // return the first of them.
    if (prefab.empty()) return nullptr;
    for (const auto& e : petConfigs)
        if (e.petPrefab == prefab) return &e;
    return nullptr;
}

void PetDatabase::AddPetConfig(const PetConfigData& entry) {
    // Equality covers every field. An entry with a known petId but another heartCost is appended,
    // and GetPetById still returns the earlier one.
    if (std::find(petConfigs.begin(), petConfigs.end(), entry) == petConfigs.end()) petConfigs.push_back(entry);
}

void PetDatabase::RemovePetConfig(const PetConfigData& entry) {
    auto it = std::find(petConfigs.begin(), petConfigs.end(), entry);
    if (it != petConfigs.end()) petConfigs.erase(it);
}

// Checks only that the three texts are present; duplicate keys pass.
bool PetDatabase::ValidateConfigs() const {
    for (const auto& e : petConfigs) {
        if (e.petId.empty() || e.petName.empty() || e.petPrefab.empty()) {
            GameLog().Error("宠物配置不完整: " + e.petName);
            return false;
        }
    }
    return true;
}

}  // namespace pomelu
