#pragma once
// One kind of pet in the catalogue (a brown cat, a dog, ...): names, templates, shop flags, price and
// the needs a new pet of the kind starts with.
#include <string>
#include <vector>

namespace pomelu {

enum class PetType : int { Cat = 0, Dog = 1 };

struct PetConfigData {
    std::string petId;          // catalogue key ("cat_brown_001"); not a saved pet's "pet_001"
    std::string petName;        // display name of the kind
    std::string petPrefab;      // template resource path ("Prefab/Pet/Pet_CatBrown"); empty for none
    std::string previewPrefab;  // optional still figure for preview displays; empty for none
    std::string introduction;   // copied into a new pet's save record
    std::string headIconImage;  // sprite name of the head icon; empty for none
    PetType petType = PetType::Cat;
    bool isStarterPet = false;
    bool isShopPet = false;
    int heartCost = 0;
    float baseEnergy = 80;
    float baseSatiety = 70;

    // The template's name, as a saved pet stores it in prefabName ("Pet_CatBrown"); empty without one.
    std::string PrefabName() const;
    std::string PreviewPrefabName() const;

    bool operator==(const PetConfigData&) const = default;

    template <class V> void Fields(V& v) {
        v("petId", petId);
        v("petName", petName);
        v("petPrefab", petPrefab);
        v("previewPrefab", previewPrefab);
        v("introduction", introduction);
        v("headIconImage", headIconImage);
        v("petType", petType);
        v("isStarterPet", isStarterPet);
        v("isShopPet", isShopPet);
        v("heartCost", heartCost);
        v("baseEnergy", baseEnergy);
        v("baseSatiety", baseSatiety);
    }
};

// The three starter kinds first-pet selection falls back on when the catalogue offers too few:
// brown cat, dog, white cat, with templates under "Pet/", no icon, not sold, free.
std::vector<PetConfigData> BuiltInStarterPets();

}  // namespace pomelu
