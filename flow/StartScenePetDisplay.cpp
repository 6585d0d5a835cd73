/*
 * Turns the pets of the current save into a row of inert preview figures under petContainer. Start
 * corrects the bounds and begins a coroutine that waits for the save manager, loads the save and
 * builds the row a frame later; RefreshPetDisplay rebuilds it on request, and the save manager's
 * deletion signal empties it. isDisplayed_ marks the row as built and turns further
 * DisplayPetsFromSave calls into no-ops until ClearDisplayedPets resets it.
 */
#include "flow/StartScenePetDisplay.h"

#include <algorithm>
#include <exception>

#include "catalogue/PetDatabaseManager.h"
#include "core/SharedInstance.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Template.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Format.h"
#include "pets/PetController2D.h"

namespace pomelu {

namespace {
constexpr const char* kTag = "[StartScenePetDisplay] ";
}

StartScenePetDisplay* StartScenePetDisplay::Instance() { return ServiceOf<StartScenePetDisplay>(); }

void StartScenePetDisplay::Fields(FieldVisitor& v) {
    v("petContainer", petContainer);
    v("fixedYPosition", fixedYPosition);
    v("minXPosition", minXPosition);
    v("maxXPosition", maxXPosition);
    v("petSpacing", petSpacing);
}

void StartScenePetDisplay::Awake() { JoinServices(this); }

// Corrects unusable settings in place: with a minimum of 2 and a maximum of 1 the maximum becomes
// 3, and a spacing of 0 or less becomes 0.5.
void StartScenePetDisplay::SanitiseBounds() {
    if (maxXPosition <= minXPosition) maxXPosition = minXPosition + 1;
    if (petSpacing <= 0) petSpacing = 0.5f;
}

// Centres the row on 0 and squeezes it when it is wider than the bounds allow. With bounds -3 to 3
// and spacing 1.5, three figures are 3 wide and stand at -1.5, 0 and 1.5. Six would need 7.5, so
// they share the 6 available in steps of 1.2: -3, -1.8, -0.6, 0.6, 1.8, 3.
std::vector<float> StartScenePetDisplay::PositionsFor(int n) const {
    std::vector<float> xs;
    if (n <= 0) return xs;
    // A single figure stands at 0 whatever the bounds are, and n - 1 can't be zero in the division
    // below.
    if (n == 1) return {0.0f};
    // The same corrections as in SanitiseBounds, on local copies: this method is const and can be
    // called before Start has run.
    float maxX = maxXPosition <= minXPosition ? minXPosition + 1 : maxXPosition;
    float spacing = petSpacing <= 0 ? 0.5f : petSpacing;
    const float w = spacing * static_cast<float>(n - 1);
    const float s = -w / 2;
    const float left = std::max(minXPosition, s);
    const float right = std::min(maxX, s + w);
    // The part of the centred row that lies inside the bounds. With bounds -1 to 3 and three
    // figures at 1.5, the row runs from -1.5 to 1.5 but only -1 to 1.5 is left, so the figures go
    // to -1, 0.25 and 1.5.
    const float room = right - left;
    for (int i = 0; i < n; ++i) {
        if (w > room) xs.push_back(left + static_cast<float>(i) * room / static_cast<float>(n - 1));
        else xs.push_back(s + static_cast<float>(i) * spacing);
    }
    return xs;
}

void StartScenePetDisplay::Start() {
    SanitiseBounds();
    if (!petContainer.get()) {
        engine().log().Error(std::string(kTag) + "petContainer未设置");
        return;
    }
    if (SaveManager* saves = SaveManager::Instance()) {
        onDeleted_ = saves->OnSaveDeleted.Connect([this] { ClearDisplayedPets(); });
    }
    StartCoroutine(StartUp());
}

Coroutine StartScenePetDisplay::StartUp() {
    while (!ExistingService<SaveManager>()) co_await Seconds(0.1);
    // A failed load is logged and doesn't end the coroutine; the row is then built from whatever
    // GetCurrentSaveData returns.
    try {
        SaveManager::Instance()->LoadSave();
    } catch (const std::exception& e) {
        engine().log().Error(std::string(kTag) + "加载存档失败: " + e.what());
    }
    co_await NextFrame();
    DisplayPetsFromSave();
}

void StartScenePetDisplay::OnDestroy() {
    // The connected lambda holds this, so the connection is dropped before the component goes.
    onDeleted_.Disconnect();
    LeaveServices(this);
}

void StartScenePetDisplay::ClearDisplayedPets() {
    for (auto& figure : spawnedPets_)
        if (GameObject* g = figure.get()) Destroy(g);
    spawnedPets_.clear();
    isDisplayed_ = false;
}

void StartScenePetDisplay::RefreshPetDisplay() {
    isDisplayed_ = false;
    ClearDisplayedPets();
    DisplayPetsFromSave();
}

// Counts figures that still exist. One destroyed elsewhere leaves an empty reference in
// spawnedPets_, so the result can be below the vector's size.
int StartScenePetDisplay::GetDisplayedPetCount() const {
    int n = 0;
    for (auto& figure : spawnedPets_) n += figure.get() ? 1 : 0;
    return n;
}

void StartScenePetDisplay::DisplayPetsFromSave() {
    if (isDisplayed_) return;
    ClearDisplayedPets();
    auto& log = engine().log();
    SaveManager* saves = ExistingService<SaveManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    // Leaving here, or at the catalogue and container checks below, keeps isDisplayed_ false, so a
    // later call tries again.
    if (!save) {
        log.Info(std::string(kTag) + "没有找到存档数据");
        return;
    }
    const auto& pets = save->petsData;
    if (!pets.empty()) {
        PetDatabaseManager* catalogue = ExistingService<PetDatabaseManager>();
        if (!catalogue || !catalogue->IsDatabaseLoaded()) {
            log.Error(std::string(kTag) + "宠物数据库未加载，无法显示宠物");
            return;
        }
        GameObject* container = petContainer.get();
        if (!container) {
            log.Error(std::string(kTag) + "petContainer未设置");
            return;
        }
        // Positions are worked out for all saved pets before any is looked up. A pet skipped in
        // the loop therefore leaves a gap, and the others keep the place given by their index.
        const std::vector<float> xs = PositionsFor(static_cast<int>(pets.size()));
        for (size_t i = 0; i < pets.size(); ++i) {
            const PetSaveData& pet = pets[i];
            const PetConfigData* entry = catalogue->GetPetByPrefabName(pet.prefabName);
            if (!entry) {
                log.Warning(std::string(kTag) + "无法找到宠物配置，PrefabName: " + pet.prefabName);
                continue;
            }
            if (entry->previewPrefab.empty()) {
                log.Error(std::string(kTag) + "宠物配置缺少预览模板: " + entry->petName);
                continue;
            }
            GameObject* figure = Instantiate(engine(), entry->previewPrefab, &container->transform());
            if (!figure) continue;
            figure->transform().SetLocalPosition({xs[i], fixedYPosition, 0});
            figure->SetName(entry->PreviewPrefabName() + "_" + pet.petId);
            spawnedPets_.emplace_back(figure);
            // A still figure: no behaviour, no animation, no navigation, nothing to hit.
            for (auto* c : figure->GetComponentsInChildren<PetController2D>(true)) c->SetEnabled(false);
            for (auto* c : figure->GetComponentsInChildren<Animator>(true)) c->SetEnabled(false);
            for (auto* c : figure->GetComponentsInChildren<NavMeshAgent>(true)) c->SetEnabled(false);
            for (auto* c : figure->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(false);
            // Looks at the figure's root object only; a renderer on a child keeps its own sorting
            // layer and order.
            if (auto* sprite = figure->GetComponent<SpriteRenderer>()) {
                sprite->SetSortingLayerName("Pet");
                sprite->SetSortingOrder(0);
            } else {
                log.Warning(std::string(kTag) + "预览宠物没有SpriteRenderer: " + figure->name());
            }
        }
    }
    // Also reached with an empty petsData or with some pets skipped. Such a row counts as built,
    // and skipped pets are tried again only after a clear or refresh.
    isDisplayed_ = true;
}

void StartScenePetDisplay::DiagnosePetDisplay() {
    engine().log().Info(Format(std::string(kTag) + "已显示: {0}, 宠物数量: {1}, 容器: {2}", isDisplayed_,
                               GetDisplayedPetCount(), petContainer.get() ? petContainer.get()->name() : std::string("无")));
}

}  // namespace pomelu
