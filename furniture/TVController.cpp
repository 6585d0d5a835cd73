/*
 * Keeps a spawned screen effect in step with the isOn_ flag and converts that state to and from a
 * TVSaveData record. Power changes, start-up and loading end in CreateScreenEffect or
 * DestroyScreenEffect, which share currentScreenEffect_ as the handle to the spawned object. A
 * record that is on takes effect one frame after loading, through a coroutine.
 */
#include "furniture/TVController.h"

#include "furniture/FurnitureSpawner.h"
#include "persistence/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu {

void TVController::Fields(FieldVisitor& v) {
    v("tvName", furnitureName_);
    v("tvIcon", tvIcon);
    v("configId", configId);
    v("saveDataId", saveDataId);
    v("screenEffectPrefab", screenEffectPrefab);
    v("effectSpawnPoint", effectSpawnPoint);
    v("isOn", isOn_);
    v("furnitureId_", furnitureId_);
}

void TVController::Awake() {
    FurniturePieceOf::Awake();
}

void TVController::Start() {
    GenerateFurnitureId();
    // isOn_ is a visited field, so it can be true before any TurnOn call; the effect is then made
    // here.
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
    // Removing the earlier effect first means that TurnOn on a TV already on replaces the effect
    // instead of stacking a second one.
    DestroyScreenEffect();
    GameObject* at = effectSpawnPoint.get() ? effectSpawnPoint.get() : gameObject();
    currentScreenEffect_.Reset(SpawnEffect(screenEffectPrefab, at));
}

void TVController::DestroyScreenEffect() {
    if (auto* g = currentScreenEffect_.get()) Destroy(g);
    currentScreenEffect_.Reset();
}



TVSaveData TVController::GetTVSaveData() const { return TVSaveData(furnitureId_, configId, saveDataId, Position(), isOn_); }


void TVController::LoadFromSaveData(const TVSaveData& record) {
    furnitureId_ = record.tvId;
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
    // An id restored from a record is kept, so the piece goes on matching its saved entry.
    if (!furnitureId_.empty()) return;
    if (auto* spawner = FurnitureSpawner::Instance()) furnitureId_ = spawner->GenerateUniqueFurnitureId();
}

}  // namespace pomelu
