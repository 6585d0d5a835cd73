/*
 * Turns saved pet records into live objects and keeps those objects, the registry of
 * GameDataManager and the current save in step. The spawning paths run as coroutines that load the
 * prefab template, build the object and finish a task the caller can wait on. Pets from the save
 * are only built and registered, while a new pet also passes through a commit that writes its
 * record or takes the pet back. The map of spawned pets holds references by id, so an entry may
 * outlive its object. Every exit of a coroutine that owns a task must set its result, or the
 * waiting caller would never continue.
 */
#include "pets/PetSpawner.h"

#include <exception>
#include <memory>

#include "core/SharedInstance.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/DateTime.h"

namespace pomelu {

namespace {

// Compares the squared length with a tolerance, so vectors shorter than about 0.00001 count as
// zero: (0.000001, 0, 0) gives 1e-12 and passes.
bool IsZero(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

// An empty or unreadable stamp becomes the minimum date, so callers get a valid DateTime and need
// no error path.
DateTime StampOrMin(const std::string& text) {
    if (text.empty()) return DateTime::MinValue();
    auto parsed = DateTime::ParseStamp(text);
    return parsed ? *parsed : DateTime::MinValue();
}

}  // namespace

PetSpawner* PetSpawner::Instance() { return ServiceOf<PetSpawner>(); }

void PetSpawner::Fields(FieldVisitor& v) {
    v("petContainer", petContainer);
    v("defaultSpawnPosition", defaultSpawnPosition);
}

// A component that fails to join leaves before the container is made, so it adds no second "Pets"
// object to the scene.
void PetSpawner::Awake() {
    if (!JoinServices(this)) return;
    if (!petContainer.get()) petContainer = Ref<GameObject>(gameObject()->scene()->CreateObject("Pets"));
}

void PetSpawner::OnDestroy() {
    loadedPrefabs_.clear();
    LeaveServices(this);
}

// A zero vector stands for "no position given". A record at (0, 0, 0) therefore lands at the
// default, (2.5, -2, 0) unless configured otherwise, and a pet cannot be placed exactly on the
// origin.
Vec3 PetSpawner::SpawnPositionFor(Vec3 requested) const { return IsZero(requested) ? defaultSpawnPosition : requested; }

// Hands the template back through `out`, which stays null on failure and must outlive the
// coroutine; callers keep it as a local while they await. Failures are not cached, so the next
// request for the path tries again.
Coroutine PetSpawner::LoadPrefab(std::string path, std::shared_ptr<const Json>* out) {
    if (auto it = loadedPrefabs_.find(path); it != loadedPrefabs_.end()) {
        *out = it->second;
        co_return;
    }
    // Several spawns of one prefab can pass the cache check before any of them loads. Each then
    // loads its own copy and the last replaces the cache entry; the shared pointers keep the
    // earlier copies valid for their users.
    co_await NextFrame();
    try {
        auto json = engine().Service<Resources>().Load(path);
        if (!json) {
            engine().log().Error("宠物预制体加载失败: " + path);
            co_return;
        }
        auto shared = std::make_shared<const Json>(std::move(*json));
        loadedPrefabs_[path] = shared;
        *out = shared;
    } catch (const std::exception& e) {
        engine().log().Error("加载宠物预制体时出错: " + path + ", " + e.what());
    }
}

Task<PetController2D*> PetSpawner::SpawnPetFromData(const PetSaveData* petData) {
    TaskCompletionSource<PetController2D*> done(engine());
    if (!petData) {
        engine().log().Error("宠物数据为空");
        done.SetResult(nullptr);
        return done.task();
    }
    // The coroutine takes its own copy of the record, so the caller's pointer need only be valid
    // during this call.
    StartCoroutine(SpawnRoutine(*petData, done));
    return done.task();
}

// Both a failed load and an exception end in a null result, so SpawnAllRoutine, which waits for
// every task, is not held up by one bad record.
Coroutine PetSpawner::SpawnRoutine(PetSaveData record, TaskCompletionSource<PetController2D*> done) {
    const std::string path = PREFAB_ROOT + record.prefabName;
    std::shared_ptr<const Json> tmpl;
    co_await LoadPrefab(path, &tmpl);
    PetController2D* pet = nullptr;
    if (!tmpl) {
        engine().log().Error("无法加载宠物预制体: " + path);
    } else {
        try {
            pet = Instantiate(record, *tmpl);
        } catch (const std::exception& e) {
            engine().log().Error("生成宠物失败 " + record.petId + ": " + e.what());
            pet = nullptr;
        }
    }
    done.SetResult(pet);
}

// Builds the object, applies the record and only then enters the pet in the map and the registry,
// so neither sees a half-filled pet. A null object is reported by exception and a missing
// component by null; callers handle both. A repeated id replaces the earlier map entry.
PetController2D* PetSpawner::Instantiate(const PetSaveData& record, const Json& tmpl) {
    GameObject* container = petContainer.get();
    GameObject* obj = pomelu::Instantiate(engine(), tmpl, container ? &container->transform() : nullptr);
    if (!obj) throw std::runtime_error("模板实例化失败");
    obj->SetName(record.prefabName + "_" + record.petId);
    auto* pet = obj->GetComponent<PetController2D>();
    if (!pet) {
        engine().log().Error("宠物预制体 " + record.prefabName + " 缺少PetController2D组件");
        Destroy(obj);
        return nullptr;
    }
    ApplyRecord(*pet, record);
    spawnedPets_[record.petId] = Ref<PetController2D>(pet);
    if (auto* registry = GameDataManager::Instance()) registry->RegisterPet(record.petId, pet);
    return pet;
}

// Auto-save stays off for the whole scope, because the setters below change values one by one and
// a write in between would store a partly restored pet.
void PetSpawner::ApplyRecord(PetController2D& pet, const PetSaveData& record) {
    AutoSaveOff quiet(GameDataManager::FindExisting());
    pet.SetPetDisplayName(record.displayName);
    pet.SetPetIntroduction(record.introduction);
    pet.SetEnergy(record.energy);
    pet.SetSatiety(record.satiety);

    DateTime now = engine().clock().Now();
    if (record.purchaseDate.empty()) {
        pet.SetPurchaseDate(now);
    } else if (auto parsed = DateTime::ParseStamp(record.purchaseDate)) {
        pet.SetPurchaseDate(*parsed);
    } else {
        engine().log().Warning("宠物 " + record.petId + " 的购买日期格式错误，使用当前时间");
        pet.SetPurchaseDate(now);
    }

    // The agent and the body are given the same place as the transform, so that neither starts
    // from the template's position and pulls the pet back there.
    Vec3 position = SpawnPositionFor(record.position);
    GameObject* obj = pet.gameObject();
    obj->transform().SetPosition(position);
    if (auto* agent = obj->GetComponent<NavMeshAgent>()) agent->Warp(position);
    if (auto* body = obj->GetComponent<Rigidbody2D>()) body->SetPosition({position.x, position.y});

    pet.petId = record.petId;
    // A negative boredom time means none was stored and the current engine time is used; 0 or more
    // is kept as it is.
    if (record.isBored) {
        pet.SetBored(true);
        pet.SetLastBoredomTime(record.lastBoredomTime >= 0 ? record.lastBoredomTime
                                                           : static_cast<float>(engine().time().time()));
    }
    // Comes after energy and satiety are set, since the changes for the time away have to start
    // from the saved values. Missing stamps arrive as the minimum date.
    pet.ApplyOfflineTimeChanges(StampOrMin(record.lastEnergyUpdateTime), StampOrMin(record.lastSatietyUpdateTime),
                                StampOrMin(record.lastBoredomCheckTime));
}

Task<void> PetSpawner::SpawnPetsFromSaveData(const SaveData* saveData) {
    TaskCompletionSource<void> done(engine());
    if (!saveData || saveData->petsData.empty()) {
        done.SetResult();
        return done.task();
    }
    // The records are copied into the coroutine, so the save may change or be replaced while the
    // pets are still loading.
    StartCoroutine(SpawnAllRoutine(saveData->petsData, done));
    return done.task();
}

Coroutine PetSpawner::SpawnAllRoutine(std::vector<PetSaveData> records, TaskCompletionSource<void> done) {
    std::vector<Task<PetController2D*>> tasks;
    // The pointers refer to this coroutine's own list, and each spawn copies its record before
    // returning.
    for (const auto& r : records) tasks.push_back(SpawnPetFromData(&r));
    co_await Until([tasks] {
        for (const auto& t : tasks)
            if (!t.IsDone()) return false;
        return true;
    });
    done.SetResult();
}

// Uses the default options of AddNewPet, so a failed write takes the pet away and yields null.
// Without a loaded save the pet is still returned, though nothing is stored.
Task<PetController2D*> PetSpawner::CreateNewPet(const std::string& prefabName, Vec3 position) {
    PetSaveData record(prefabName);
    record.position = position;
    return AddNewPet(std::move(record)).ContinueWith([](const Task<NewPetResult>& t) {
        return t.IsCompletedSuccessfully() ? t.Result().pet : nullptr;
    });
}

Task<NewPetResult> PetSpawner::AddNewPet(PetSaveData record, NewPetAlongside alongside, bool keepOnWriteFailure) {
    TaskCompletionSource<NewPetResult> done(engine());
    StartCoroutine(AddRoutine(std::move(record), std::move(alongside), keepOnWriteFailure, done));
    return done.task();
}

Coroutine PetSpawner::AddRoutine(PetSaveData record, NewPetAlongside alongside, bool keepOnWriteFailure,
                                 TaskCompletionSource<NewPetResult> done) {
    // Resolved before the record is committed, so the save gets the place where the pet really
    // stands, for example (2.5, -2, 0) instead of (0, 0, 0).
    record.position = SpawnPositionFor(record.position);
    const std::string path = PREFAB_ROOT + record.prefabName;
    std::shared_ptr<const Json> tmpl;
    co_await LoadPrefab(path, &tmpl);
    if (!tmpl) {
        engine().log().Error("无法加载宠物预制体: " + path);
        done.SetResult({});
        co_return;
    }
    // From here on one step of the main thread: nothing can save the live pet before its record is in.
    PetController2D* pet = nullptr;
    try {
        pet = Instantiate(record, *tmpl);
    } catch (const std::exception& e) {
        engine().log().Error("生成宠物失败 " + record.petId + ": " + e.what());
    }
    if (!pet) {
        done.SetResult({});
        co_return;
    }
    NewPetResult result = Commit(pet, record, alongside, keepOnWriteFailure);
    // Commit wrote the pet durably: the registry need not write it again. A pet kept after a failed
    // write is tried again at once, as any change of value.
    if (result.pet)
        if (auto* registry = GameDataManager::FindExisting()) {
            if (result.writeFailed) registry->OnPetDataChanged();
            else registry->OnPetDataWritten();
        }
    done.SetResult(result);
}

// Runs without suspending: snapshot the save, apply the accompanying change, append the record,
// write. Each way of failing restores the snapshot and discards the pet, except a failed write the
// caller chose to keep.
NewPetResult PetSpawner::Commit(PetController2D* pet, const PetSaveData& record, const NewPetAlongside& alongside,
                                bool keepOnWriteFailure) {
    auto* sm = ExistingService<SaveManager>();
    SaveData* save = sm ? sm->GetCurrentSaveData() : nullptr;
    if (!save) {
        // No save loaded: the pet lives for this visit only; an action that changes the save cannot happen.
        if (alongside) {
            engine().log().Error("没有当前存档数据，无法添加新宠物");
            Discard(pet, record.petId);
            return {};
        }
        return {pet, false};
    }
    // What the action changes announces itself (the wallet's new amount); the registry must not write
    // that on its own, before the record is in.
    AutoSaveOff quiet(GameDataManager::FindExisting());
    // A full copy is needed because `alongside` may already have changed any part of the save when
    // it refuses or throws.
    const SaveData before = *save;
    bool refused = false;
    try {
        // An empty `alongside` counts as consent; an exception counts as a refusal.
        refused = alongside && !alongside(*save);
    } catch (const std::exception& e) {
        engine().log().Error(std::string("添加新宠物时出错: ") + e.what());
        refused = true;
    }
    if (refused) {
        *save = before;
        Discard(pet, record.petId);
        return {};
    }
    save->petsData.push_back(record);
    bool told = false;
    // Listens only while Save runs, so `told` reflects notices raised by this write and the
    // reference to the local is not used later.
    ScopedConnection notice = sm->OnSaveNotice.Connect([&told] { told = true; });
    const bool written = sm->Save();
    notice.Disconnect();
    if (!written) {
        if (keepOnWriteFailure) {
            engine().log().Warning("新宠物未能写入存档，下次保存时再写: " + record.petId);
            return {pet, true, told};
        }
        // The current save is asked for again after the write instead of reusing the earlier
        // pointer. Restoring the snapshot also drops the appended record.
        if (SaveData* now = sm->GetCurrentSaveData()) *now = before;
        Discard(pet, record.petId);
        return {nullptr, true, told};
    }
    engine().log().Info("新宠物已添加到存档: " + record.petId);
    return {pet, false};
}

// Reverses the registrations made by Instantiate, then destroys the object, so no lookup by id
// still leads to a pet on its way out.
void PetSpawner::Discard(PetController2D* pet, const std::string& petId) {
    spawnedPets_.erase(petId);
    if (auto* registry = GameDataManager::FindExisting()) registry->UnregisterPet(petId);
    if (pet) Destroy(pet->gameObject());
}

// The live pet goes at once, while its record is removed and written in a coroutine. A known id
// whose object is already gone is still cleaned up.
Task<bool> PetSpawner::RemovePet(const std::string& petId) {
    TaskCompletionSource<bool> done(engine());
    auto it = spawnedPets_.find(petId);
    if (it == spawnedPets_.end()) {
        engine().log().Warning("未找到要移除的宠物: " + petId);
        done.SetResult(false);
        return done.task();
    }
    if (auto* pet = it->second.get()) Destroy(pet->gameObject());
    spawnedPets_.erase(it);
    if (auto* registry = GameDataManager::FindExisting()) registry->UnregisterPet(petId);
    StartCoroutine(RemoveRoutine(petId, done));
    return done.task();
}

// The result says that the id was known, not that the write succeeded; it is also true when no
// save is loaded.
Coroutine PetSpawner::RemoveRoutine(std::string petId, TaskCompletionSource<bool> done) {
    auto* sm = ExistingService<SaveManager>();
    if (sm && sm->GetCurrentSaveData()) {
        auto& pets = sm->GetCurrentSaveData()->petsData;
        // Removes every record with this id, so duplicates go as well.
        std::erase_if(pets, [&](const PetSaveData& p) { return p.petId == petId; });
        Task<bool> write = sm->SaveAsync();
        co_await Until([write] { return write.IsDone(); });
        if (auto* registry = GameDataManager::FindExisting()) registry->OnPetDataChanged();
    }
    done.SetResult(true);
}

// The map is emptied after the loop, because erasing entries inside it would invalidate the
// iteration.
void PetSpawner::ClearAllPets() {
    auto* registry = GameDataManager::FindExisting();
    for (auto& [id, ref] : spawnedPets_) {
        if (auto* pet = ref.get()) Destroy(pet->gameObject());
        if (registry) registry->UnregisterPet(id);
    }
    spawnedPets_.clear();
}

PetController2D* PetSpawner::GetSpawnedPet(const std::string& petId) const {
    auto it = spawnedPets_.find(petId);
    return it == spawnedPets_.end() ? nullptr : it->second.get();
}

// Entries whose object was destroyed elsewhere appear with a null pointer, so callers must check
// each value.
std::map<std::string, PetController2D*> PetSpawner::GetAllSpawnedPets() const {
    std::map<std::string, PetController2D*> out;
    for (auto& [id, ref] : spawnedPets_) out[id] = ref.get();
    return out;
}

// The count includes entries whose object is gone, so it can exceed the number of pets listed.
void PetSpawner::DebugSpawnedPets() const {
    auto& log = engine().log();
    log.Info("当前生成的宠物数量: " + std::to_string(spawnedPets_.size()));
    for (auto& [id, ref] : spawnedPets_) {
        if (auto* pet = ref.get()) {
            Vec3 p = pet->transform().position();
            log.Info("宠物ID: " + id + ", 对象: " + pet->gameObject()->name() + ", 位置: (" + std::to_string(p.x) + ", " +
                     std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
        }
    }
}

void PetSpawner::DebugPrefabCache() const {
    auto& log = engine().log();
    log.Info("预制体缓存数量: " + std::to_string(loadedPrefabs_.size()));
    for (auto& [path, tmpl] : loadedPrefabs_) log.Info("缓存: " + path);
}

}  // namespace pomelu
