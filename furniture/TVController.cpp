#include "furniture/TVController.h"

#include "furniture/FurnitureSpawner.h"
#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/data/Template.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu {

namespace {
// A copy of the effect template at the spawn point's position and rotation, as its child.
GameObject* SpawnEffect(Engine& engine, const std::string& prefab, GameObject* spawnPoint) {
    if (prefab.empty() || !spawnPoint) return nullptr;
    auto& at = spawnPoint->transform();
    GameObject* g = Instantiate(engine, prefab, &at, at.position());
    if (g) g->transform().SetLocalRotation(0);
    return g;
}
}  // namespace

void TVController::Fields(FieldVisitor& v) {
    v("tvName", tvName);
    v("tvIcon", tvIcon);
    v("configId", configId);
    v("saveDataId", saveDataId);
    v("screenEffectPrefab", screenEffectPrefab);
    v("effectSpawnPoint", effectSpawnPoint);
    v("isOn", isOn_);
    v("furnitureId", furnitureId);
}

void TVController::Awake() {
    saveSource_ = FurnitureSaveSources::Get().AddTV(this, [this] { return GetTVSaveData(); });
}

void TVController::Start() {
    GenerateFurnitureId();
    if (isOn_) CreateScreenEffect();
}

void TVController::OnDestroy() { DestroyScreenEffect(); }

void TVController::TurnOn() {
    isOn_ = true;
    CreateScreenEffect();
}

void TVController::TurnOff() {
    isOn_ = false;
    DestroyScreenEffect();
}

void TVController::TogglePower() {
    if (isOn_) TurnOff();
    else TurnOn();
}

void TVController::CreateScreenEffect() {
    if (screenEffectPrefab.empty()) return;
    DestroyScreenEffect();
    GameObject* at = effectSpawnPoint.get() ? effectSpawnPoint.get() : gameObject();
    currentScreenEffect_.Reset(SpawnEffect(engine(), screenEffectPrefab, at));
}

void TVController::DestroyScreenEffect() {
    if (auto* g = currentScreenEffect_.get()) Destroy(g);
    currentScreenEffect_.Reset();
}

std::shared_ptr<const Sprite> TVController::GetIcon() const {
    return tvIcon.empty() ? nullptr : engine().Service<SpriteLibrary>().Get(tvIcon);
}


TVSaveData TVController::GetTVSaveData() const { return TVSaveData(furnitureId, configId, saveDataId, Position(), isOn_); }
SaveRecord TVController::GetSaveData() { return GetTVSaveData(); }

void TVController::InitializeFromSaveData(const SaveRecord& record) {
    if (const auto* t = record.As<TVSaveData>()) LoadFromSaveData(*t);
}

void TVController::LoadFromSaveData(const TVSaveData& record) {
    furnitureId = record.tvId;
    configId = record.configId;
    saveDataId = record.saveDataId;
    SetPosition(record.position);
    if (record.isOn) {
        StartCoroutine(TurnOnAfterOneFrame());
    } else {
        isOn_ = false;
        DestroyScreenEffect();
    }
}

Coroutine TVController::TurnOnAfterOneFrame() {
    co_await NextFrame();
    isOn_ = true;
    CreateScreenEffect();
}

void TVController::GenerateFurnitureId() {
    if (!furnitureId.empty()) return;
    if (auto* spawner = FurnitureSpawner::Instance()) furnitureId = spawner->GenerateUniqueFurnitureId();
}

}  // namespace pomelu
