/*
 * Rebuilds furniture from save records and tracks the results by identifier. A record yields a
 * configId, the catalogue turns that into a template, and the copy is initialised from the same
 * record before its identifier is read and registered. The registry holds references that read as
 * null once a piece is destroyed elsewhere, so lookups must allow for dead entries. New
 * identifiers come from a counter kept in an engine service, which outlives a single spawner and
 * is mirrored into the current save.
 */
#include "furniture/FurnitureSpawner.h"

#include <algorithm>
#include <exception>

#include "core/SharedInstance.h"
#include "furniture/ISpawnableFurniture.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/Template.h"

namespace pomelu {

FurnitureSpawner* FurnitureSpawner::Instance() { return ServiceOf<FurnitureSpawner>(); }

int FurnitureSpawner::currentIdCounter() const { return engine().Service<FurnitureIdCounter>().value; }

void FurnitureSpawner::Fields(FieldVisitor& v) {
    v("database", database);
    v("furnitureParent", furnitureParent);
    v("enableDebugLog", enableDebugLog);
}

void FurnitureSpawner::Awake() {
    JoinServices(this);  // the newest spawner wins
    // A catalogue already given through SetDatabase is kept; the path is loaded only when there is
    // none.
    if (!database_ && !database.empty()) database_ = FurnitureDatabase::Load(engine(), database);
    if (!database_) engine().log().Error("[FurnitureSpawner] 家具数据库未配置！");
    if (!furnitureParent.get()) {
        GameObject* container = gameObject()->scene()->CreateObject("FurnitureContainer", &transform());
        furnitureParent = Ref<GameObject>(container);
        DebugLog("自动创建家具容器");
    }
}

void FurnitureSpawner::OnDestroy() { LeaveServices(this); }

void FurnitureSpawner::DebugLog(const std::string& message) const {
    if (enableDebugLog) engine().log().Info("[FurnitureSpawner] " + message);
}

std::optional<std::string> FurnitureSpawner::ExtractConfigIdFromSaveData(const SaveRecord& record) {
    auto& log = engine().log();
    if (!record.HasValue()) {
        DebugLog("未知的存档数据类型: ");
        return std::nullopt;
    }
    // As gives null for a record of another type, so the tests run in turn until one matches. An
    // empty configId ends the search with a warning, since no template could be found from it.
    if (const auto* plant = record.As<PlantSaveData>()) {
        if (plant->configId.empty()) {
            log.Warning("[FurnitureSpawner] 植物存档数据中ConfigId为空: " + plant->plantId);
            return std::nullopt;
        }
        return plant->configId;
    }
    if (const auto* food = record.As<FoodSaveData>()) {
        if (food->configId.empty()) {
            log.Warning("[FurnitureSpawner] 食物存档数据中ConfigId为空: " + food->foodId);
            return std::nullopt;
        }
        return food->configId;
    }
    if (const auto* speaker = record.As<SpeakerSaveData>()) {
        if (speaker->configId.empty()) {
            log.Warning("[FurnitureSpawner] 音响存档数据中ConfigId为空: " + speaker->speakerId);
            return std::nullopt;
        }
        DebugLog("从音响存档数据中提取ConfigId: " + speaker->configId);
        return speaker->configId;
    }
    if (const auto* tv = record.As<TVSaveData>()) {
        if (tv->configId.empty()) {
            log.Warning("[FurnitureSpawner] 电视机存档数据中ConfigId为空: " + tv->tvId);
            return std::nullopt;
        }
        DebugLog("从电视机存档数据中提取ConfigId: " + tv->configId);
        return tv->configId;
    }
    DebugLog("未知的存档数据类型: " + record.TypeName());
    return std::nullopt;
}

ISpawnableFurniture* FurnitureSpawner::SpawnFurnitureFromSaveData(const SaveRecord& record) {
    auto& log = engine().log();
    if (!database_) {
        log.Error("[FurnitureSpawner] 家具数据库未配置！");
        return nullptr;
    }
    auto configId = ExtractConfigIdFromSaveData(record);
    if (!configId || configId->empty()) {
        log.Error("[FurnitureSpawner] 无法从存档数据中提取configId");
        return nullptr;
    }
    const FurnitureConfig* config = database_->GetFurnitureConfig(*configId);
    if (!config || config->prefab.empty()) {
        log.Error("[FurnitureSpawner] 无法找到家具配置: ConfigId=" + *configId);
        return nullptr;
    }
    try {
        GameObject* parent = furnitureParent.get();
        GameObject* copy = Instantiate(engine(), config->prefab, parent ? &parent->transform() : nullptr);
        if (!copy) {
            log.Error("[FurnitureSpawner] 无法找到家具配置: ConfigId=" + *configId);
            return nullptr;
        }
        auto* piece = copy->GetComponent<ISpawnableFurniture>();
        if (!piece) {
            log.Error("[FurnitureSpawner] 家具模板缺少可生成家具组件: " + config->prefab);
            // The copy is already in the scene, so it is removed when it has no component to
            // initialise.
            Destroy(copy);
            return nullptr;
        }
        // Must come before the identifier is read, because applying the record is what sets it.
        piece->InitializeFromSaveData(record);
        const std::string id = piece->FurnitureId();
        // The piece stays alive and is returned, but without a key it is not registered, so
        // GetFurniture and ClearAllFurniture do not reach it.
        if (id.empty()) {
            log.Warning("[FurnitureSpawner] 家具ID为空: " + piece->FurnitureName());
            return piece;
        }
        Entry entry(piece);
        auto it = FindEntry(id);
        // A repeated identifier replaces the reference in place, keeping its position in the
        // registry order.
        if (it != spawnedFurniture_.end()) it->second = entry;
        else spawnedFurniture_.emplace_back(id, entry);
        // Exceptions derived from std::exception, thrown while copying or initialising, are logged
        // and become a null result.
        return piece;
    } catch (const std::exception& e) {
        log.Error(std::string("[FurnitureSpawner] 生成家具失败: ") + e.what());
        return nullptr;
    }
}

std::vector<std::pair<std::string, FurnitureSpawner::Entry>>::iterator FurnitureSpawner::FindEntry(
    const std::string& id) {
    return std::find_if(spawnedFurniture_.begin(), spawnedFurniture_.end(), [&](auto& e) { return e.first == id; });
}
std::vector<std::pair<std::string, FurnitureSpawner::Entry>>::const_iterator FurnitureSpawner::FindEntry(
    const std::string& id) const {
    return std::find_if(spawnedFurniture_.begin(), spawnedFurniture_.end(), [&](auto& e) { return e.first == id; });
}

void FurnitureSpawner::DestroyFurniture(const std::string& furnitureId) {
    auto it = FindEntry(furnitureId);
    if (it == spawnedFurniture_.end()) {
        engine().log().Warning("[FurnitureSpawner] 未找到要销毁的家具: " + furnitureId);
        return;
    }
    if (ISpawnableFurniture* piece = Live(it->second))
        if (GameObject* obj = piece->SceneObject()) Destroy(obj);
    // The entry goes even when its piece was already destroyed, which clears stale references.
    spawnedFurniture_.erase(it);
}

void FurnitureSpawner::ClearAllFurniture() {
    // Keys are copied first because DestroyFurniture erases from the vector, which would
    // invalidate a loop running over it.
    std::vector<std::string> keys;
    for (auto& [id, entry] : spawnedFurniture_) keys.push_back(id);
    for (auto& id : keys) DestroyFurniture(id);
    spawnedFurniture_.clear();
}

// Null means either an unknown identifier or a registered piece that no longer exists.
ISpawnableFurniture* FurnitureSpawner::GetFurniture(const std::string& furnitureId) const {
    auto it = FindEntry(furnitureId);
    return it == spawnedFurniture_.end() ? nullptr : Live(it->second);
}

std::vector<ISpawnableFurniture*> FurnitureSpawner::GetFurnitureByType(FurnitureType type) const {
    std::vector<ISpawnableFurniture*> out;
    for (auto& [id, entry] : spawnedFurniture_)
        if (auto* piece = Live(entry); piece && piece->SpawnableFurnitureType() == type) out.push_back(piece);
    return out;
}

// Matches text inside the furniture identifier, not the configId: "furniture_1" also finds
// "furniture_12", and an empty text finds every live piece.
std::vector<ISpawnableFurniture*> FurnitureSpawner::GetFurnitureByConfigId(const std::string& text) const {
    std::vector<ISpawnableFurniture*> out;
    for (auto& [id, entry] : spawnedFurniture_)
        if (auto* piece = Live(entry); piece && piece->FurnitureId().find(text) != std::string::npos)
            out.push_back(piece);
    return out;
}

std::map<std::string, ISpawnableFurniture*> FurnitureSpawner::GetAllFurniture() const {
    std::map<std::string, ISpawnableFurniture*> out;
    // Destroyed pieces stay in the result as null values, so callers must check each one. The map
    // sorts by identifier, unlike the registry order of the other lookups.
    for (auto& [id, entry] : spawnedFurniture_) out[id] = Live(entry);
    return out;
}

std::string FurnitureSpawner::GenerateUniqueFurnitureId() {
    int& counter = engine().Service<FurnitureIdCounter>().value;
    std::string candidate;
    for (int tested = 0;; ++tested) {
        // The counter advances for each candidate, taken or not. With counter 5 and "furniture_5"
        // registered, it tries 5, returns "furniture_6" and leaves 7 to be saved.
        candidate = "furniture_" + std::to_string(counter++);
        // Bounds the search: after 10000 taken candidates, the next one is returned with an error
        // logged and without a registry check.
        if (tested >= MAX_ID_CANDIDATES) {
            engine().log().Error("[FurnitureSpawner] ID生成失败，可能存在系统错误");
            break;
        }
        if (FindEntry(candidate) == spawnedFurniture_.end()) break;
    }
    UpdateSavedIdCounter();
    return candidate;
}

void FurnitureSpawner::LoadIdCounter(int savedCounter) {
    int& counter = engine().Service<FurnitureIdCounter>().value;
    // Never moves backwards, so identifiers issued in this run are not repeated: a saved 12 leaves
    // a counter of 20 alone, while a saved 30 raises it.
    counter = std::max(counter, savedCounter);
}

void FurnitureSpawner::UpdateSavedIdCounter() {
    // Without a save manager or current save, the value lives on only in the engine service. This
    // changes the save data in memory and does not itself ask for a write.
    if (auto* sm = ExistingService<SaveManager>())
        if (SaveData* save = sm->GetCurrentSaveData()) save->nextFurnitureIdCounter = currentIdCounter();
}

}  // namespace pomelu
