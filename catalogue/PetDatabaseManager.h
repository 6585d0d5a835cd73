#pragma once
// The process-wide pet catalogue service: loads "Data/PetDatabase" (or the catalogue set in the scene),
// validates it and answers lookups. It lives on a persistent object named "PetDatabaseManager"; a
// manager placed anywhere else moves itself there (see Awake).
#include <optional>
#include <string>
#include <vector>

#include "catalogue/PetDatabase.h"
#include "core/SharedInstance.h"
#include "platform/core/Component.h"

namespace pomelu {

class PetDatabaseManager : public Component {
public:
    POMELU_COMPONENT(PetDatabaseManager)
    POMELU_SERVICE(FindOrCreatePersistent, OwnRule)
    static constexpr const char* kDatabasePath = "Data/PetDatabase";
    static constexpr const char* kObjectName = "PetDatabaseManager";

    // Setting: resource path of a catalogue to use instead of the default one; empty for none.
    std::string petDatabase;

    // Find or create, surviving scene loads.
    static PetDatabaseManager* Instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    std::vector<PetConfigData> GetAllPets() const;
    std::vector<PetConfigData> GetStarterPets() const;
    std::vector<PetConfigData> GetShopPets() const;
    std::vector<PetConfigData> GetPetsByType(PetType type) const;
    const PetConfigData* GetPetById(const std::string& petId) const;
    const PetConfigData* GetPetByPrefab(const std::string& prefab) const;
    // The first entry whose key, template name or preview template name is `name`; none (with a
    // warning) when nothing matches, none without a warning for an empty name or no catalogue.
    const PetConfigData* GetPetByPrefabName(const std::string& name) const;

    bool IsDatabaseLoaded() const { return database_.has_value(); }
    // The catalogue in use, or none.
    const PetDatabase* Database() const { return database_ ? &*database_ : nullptr; }
    // Loads "Data/PetDatabase" again, replacing the catalogue in use.
    void ReloadDatabase();
    // Uses `database` from now on.
    void SetDatabase(PetDatabase database);

private:
    void Initialise();

    std::optional<PetDatabase> database_;
    bool registered_ = false;
};

}  // namespace pomelu
