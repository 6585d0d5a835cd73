#include "persistence/SaveManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "persistence/SaveData.h"
#include "platform/core/Engine.h"

namespace pomelu {

namespace {

// N of "pet_N" when the rest is an optional sign and digits that fit an int.
std::optional<int> PetIdNumber(std::string_view id) {
    constexpr std::string_view prefix = "pet_";
    if (!id.starts_with(prefix)) return std::nullopt;
    std::string_view rest = id.substr(prefix.size());
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return n;
}

}  // namespace

PetIdCounter& PetIdCounter::Get() { return Engine::Get().Service<PetIdCounter>(); }
bool PetIdCounter::Drawing() { return Get().readDepth == 0; }

PetIdCounter::ReadScope::ReadScope() : counter_(PetIdCounter::Get()) { ++counter_.readDepth; }
PetIdCounter::ReadScope::~ReadScope() { --counter_.readDepth; }

int SaveManager::GetNextPetId() {
    auto& counter = PetIdCounter::Get();
    int id = counter.next;
    if (counter.next < INT_MAX) ++counter.next;
    return id;
}

int SaveManager::PeekNextPetId() { return PetIdCounter::Get().next; }

void SaveManager::RebuildPetIdCounter(const SaveData& save) {
    long long largest = 0;  // ids at or below 0 never push the counter under 1
    for (const auto& pet : save.petsData)
        if (auto n = PetIdNumber(pet.petId)) largest = std::max<long long>(largest, *n);
    PetIdCounter::Get().next = static_cast<int>(std::min<long long>(largest + 1, INT_MAX));
}

void SaveManager::ResetPetIdCounter() { PetIdCounter::Get().next = 1; }

int SaveManager::IssueMissingPetIds(SaveData& save) {
    int issued = 0;
    for (auto& pet : save.petsData) {
        if (!pet.petId.empty()) continue;
        pet.petId = PetSaveData::GenerateNewPetId();
        ++issued;
    }
    return issued;
}

void SaveManager::Awake() {
    if (!RegisterInstance(this, InstancePolicy::PersistentKeepFirst)) return;
}

void SaveManager::OnDestroy() { UnregisterInstance(this); }

}  // namespace pomelu
