/*
 * Derives template names from resource paths and supplies a built-in list of starter kinds that
 * needs no catalogue resource.
 */
#include "catalogue/PetConfigData.h"

#include "platform/data/TemplateBuilder.h"

namespace pomelu {

// The last path segment is the name: "Pet/Pet_CatBrown" gives "Pet_CatBrown".
std::string PetConfigData::PrefabName() const { return petPrefab.empty() ? std::string() : LastPathSegment(petPrefab); }

std::string PetConfigData::PreviewPrefabName() const {
    return previewPrefab.empty() ? std::string() : LastPathSegment(previewPrefab);
}

std::vector<PetConfigData> BuiltInStarterPets() {
    auto entry = [](const char* id, const char* name, const char* prefab, const char* intro, PetType type,
                    float energy, float satiety) {
        // Fields not set below keep the struct's defaults, which is why heartCost stays 0 and
        // isShopPet false. A changed default therefore reaches these entries too.
        PetConfigData e;
        e.petId = id;
        e.petName = name;
        e.petPrefab = prefab;
        e.introduction = intro;
        e.petType = type;
        e.isStarterPet = true;
        e.baseEnergy = energy;
        e.baseSatiety = satiety;
        return e;
    };
    return {
        entry("cat_brown_001", "小猫咪", "Pet/Pet_CatBrown", "一只可爱的棕色小猫咪", PetType::Cat, 80, 70),
        entry("dog_001", "小狗狗", "Pet/Pet_Dog", "一只忠诚的小狗狗", PetType::Dog, 85, 75),
        entry("cat_white_001", "小白猫", "Pet/Pet_CatWhite", "一只优雅的白色小猫咪", PetType::Cat, 75, 65),
    };
}

}  // namespace pomelu
