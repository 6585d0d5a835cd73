/*
 * Keeps one pet catalogue for the process and forwards lookups to it. Awake settles which manager
 * stays: a second one may hand over its catalogue and goes, one on the properly named object
 * registers itself, and one elsewhere moves to a new holder object. The surviving manager passes
 * through Initialise, which loads the default catalogue if none was supplied and validates the
 * result.
 */
#include "catalogue/PetDatabaseManager.h"

#include <array>
#include <string_view>

#include "core/SharedInstance.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/io/Log.h"

namespace pomelu {

namespace {
// Another component on the object whose type name says the object has a job of its own.
bool CarriesOtherWork(const GameObject& object, const Component* self) {
    // Matched as case-sensitive substrings of the type name. The manager itself is skipped above
    // all because its own name contains "Manager".
    static constexpr std::array<std::string_view, 6> kWords = {"Manager", "Controller", "Button", "Canvas", "UI", "Text"};
    for (const auto& c : object.components()) {
        if (c.get() == self || c->IsDestroying()) continue;
        std::string_view type = c->TypeName();
        for (auto word : kWords)
            if (type.find(word) != std::string_view::npos) return true;
    }
    return false;
}
bool HasOtherComponents(const GameObject& object, const Component* self) {
    for (const auto& c : object.components())
        if (c.get() != self && !c->IsDestroying()) return true;
    return false;
}
}  // namespace

PetDatabaseManager* PetDatabaseManager::Instance() { return ServiceOf<PetDatabaseManager>(); }

void PetDatabaseManager::Fields(FieldVisitor& v) { v("petDatabase", petDatabase); }

void PetDatabaseManager::Awake() {
    // Done before the choice of manager, since the catalogue may be kept, handed over or moved.
    // One already received, as on the holder, is not loaded again.
    if (!petDatabase.empty() && !database_) {
        database_ = PetDatabase::Load(engine(), petDatabase);
        if (!database_) engine().log().Warning("[PetDatabaseManager] 找不到指定的宠物数据库: " + petDatabase);
    }

    PetDatabaseManager* registered = Services<PetDatabaseManager>::RegisteredOnly();
    if (registered && registered != this) {
        // A second manager: hand a catalogue over when the first has none, then go.
        if (!registered->database_ && database_) {
            registered->database_ = std::move(database_);
            registered->Initialise();
            engine().log().Info("[PetDatabaseManager] 更新了数据库配置");
        }
        // The whole object goes only if it bears the service's name and carries nothing else;
        // otherwise its other components must survive, so just this one is removed.
        if (gameObject()->name() == kObjectName && !HasOtherComponents(*gameObject(), this)) Destroy(gameObject());
        else Destroy(this);
        return;
    }

    if (gameObject()->name() == kObjectName) {
        Services<PetDatabaseManager>::Set(this);
        registered_ = true;
        gameObject()->DontDestroyOnLoad();
        Initialise();
        return;
    }

    // Placed on some other object: move to a dedicated persistent one.
    // The holder wakes only once it has the catalogue, so the default one is not loaded for nothing.
    GameObject* holder = engine().scenes().ActiveScene().CreateObject(kObjectName);
    holder->DontDestroyOnLoad();
    holder->SetActive(false);
    auto* moved = holder->AddComponent<PetDatabaseManager>();
    // The loaded catalogue moves, not the petDatabase path. If that path was not found, nothing
    // moves and the holder loads kDatabasePath.
    moved->database_ = std::move(database_);
    // A moved-from optional still counts as holding a value, so it is cleared explicitly.
    database_.reset();
    holder->SetActive(true);  // registers and initialises
    if (CarriesOtherWork(*gameObject(), this)) Destroy(this);
    else Destroy(gameObject());
}

void PetDatabaseManager::OnDestroy() {
    // Duplicates and managers that moved never set registered_, so their destruction leaves the
    // active service in place.
    if (registered_) LeaveServices(this);
}

void PetDatabaseManager::Initialise() {
    if (!database_) database_ = PetDatabase::Load(engine(), kDatabasePath);
    if (!database_) {
        engine().log().Error("PetDatabaseManager: 宠物数据库资源缺失 (" + std::string(kDatabasePath) + ")");
        return;
    }
    // A failed validation is only logged; the catalogue stays in use.
    if (!database_->ValidateConfigs()) engine().log().Error("PetDatabaseManager: 宠物数据库配置验证失败！");
}

void PetDatabaseManager::ReloadDatabase() {
    // Initialise loads only when there is no catalogue, hence the reset. Pointers from earlier
    // lookups dangle afterwards, and if the resource is missing the manager is left without a
    // catalogue.
    database_.reset();
    Initialise();
}

void PetDatabaseManager::SetDatabase(PetDatabase database) {
    // With a value set, Initialise only validates. Pointers into the previous catalogue become
    // invalid.
    database_ = std::move(database);
    Initialise();
}

std::vector<PetConfigData> PetDatabaseManager::GetAllPets() const { return database_ ? database_->GetAllPets() : std::vector<PetConfigData>{}; }
std::vector<PetConfigData> PetDatabaseManager::GetStarterPets() const {
    return database_ ? database_->GetStarterPets() : std::vector<PetConfigData>{};
}
std::vector<PetConfigData> PetDatabaseManager::GetShopPets() const { return database_ ? database_->GetShopPets() : std::vector<PetConfigData>{}; }
std::vector<PetConfigData> PetDatabaseManager::GetPetsByType(PetType type) const {
    return database_ ? database_->GetPetsByType(type) : std::vector<PetConfigData>{};
}
const PetConfigData* PetDatabaseManager::GetPetById(const std::string& petId) const {
    return database_ ? database_->GetPetById(petId) : nullptr;
}
const PetConfigData* PetDatabaseManager::GetPetByPrefab(const std::string& prefab) const {
    return database_ ? database_->GetPetByPrefab(prefab) : nullptr;
}

const PetConfigData* PetDatabaseManager::GetPetByPrefabName(const std::string& name) const {
    if (!database_ || name.empty()) return nullptr;
    for (const auto& e : database_->petConfigs) {
        // All three names are tried on one entry before the next, so an earlier entry's preview
        // name beats a later entry's petId. "Pet_Dog" finds the entry with template
        // "Prefab/Pet/Pet_Dog".
        if (e.petId == name || (!e.petPrefab.empty() && e.PrefabName() == name) ||
            (!e.previewPrefab.empty() && e.PreviewPrefabName() == name))
            return &e;
    }
    engine().log().Warning("[PetDatabaseManager] 没有模板名为 " + name + " 的宠物配置");
    return nullptr;
}

}  // namespace pomelu
