/*
 * Runs the return from the room to the title screen as one coroutine: cover, wait for the save
 * manager and the pet catalogue, refresh the summary and the row, then play the overlay's exit,
 * whose callback ends the run. GameState's returning flag drives it: the sequence starts only
 * while the flag is set, and Complete clears it. A scene-loaded listener, installed once per
 * engine, starts the same sequence when no registered manager is active and enabled.
 */
#include "flow/StartSceneLoadingManager.h"

#include "catalogue/PetDatabaseManager.h"
#include "core/GameState.h"
#include "core/SharedInstance.h"
#include "flow/GameStartManager.h"
#include "flow/StartScenePetDisplay.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "ui/OverlaySpawn.h"

namespace pomelu {

namespace {
constexpr const char* kTag = "[StartSceneLoadingManager] ";

// One listener per engine: a title scene that comes up without a working loading manager while the
// player returns from the room gets the first one it holds switched on and run.
struct StartSceneRepair {
    bool installed = false;
};

void InstallRepair(Engine& engine) {
    auto& repair = engine.Service<StartSceneRepair>();
    if (repair.installed) return;
    repair.installed = true;
    // The listener stays with the engine after the component that installed it is gone, so it
    // captures the engine and not a manager.
    engine.scenes().AddSceneLoadedListener([&engine](Scene& scene) {
        if (scene.name() != "Start" || !GameState::IsReturningFromGameplay()) return;
        StartSceneLoadingManager* current = StartSceneLoadingManager::Registered();
        if (current && current->isActiveAndEnabled()) return;
        engine.log().Warning(std::string(kTag) + "检测到实例问题，尝试修复");
        auto* found = scene.FindObjectOfType<StartSceneLoadingManager>(true);
        if (!found) return;
        found->gameObject()->SetActive(true);
        found->SetEnabled(true);
        found->ForceExecuteTransition();
    });
}
}  // namespace

StartSceneLoadingManager* StartSceneLoadingManager::Registered() {
    return ServiceOf<StartSceneLoadingManager>();
}

void StartSceneLoadingManager::Fields(FieldVisitor& v) { v("transitionOverlayPrefab", transitionOverlayPrefab); }

void StartSceneLoadingManager::Awake() {
    InstallRepair(engine());
    JoinServices(this);
}

void StartSceneLoadingManager::Start() {
    if (!GameState::IsReturningFromGameplay()) {
        Complete();
        return;
    }
    ForceExecuteTransition();
}

void StartSceneLoadingManager::ForceExecuteTransition() {
    // The repair listener and Start can both arrive here for the same manager. running_ lets one
    // sequence through; a second would overwrite overlay_ and lose hold of the first cover.
    if (!GameState::IsReturningFromGameplay() || running_) return;
    running_ = true;
    complete_ = false;
    ShowOverlay();
    StartCoroutine(ReturnSequence());
}

void StartSceneLoadingManager::ShowOverlay() {
    overlay_ = Ref<GameObject>(
        StartOverlay(engine(), transitionOverlayPrefab, OverlayEntry::AlreadyCovering, kTag, "不显示遮罩"));
}

Coroutine StartSceneLoadingManager::ReturnSequence() {
    while (!ExistingService<SaveManager>()) co_await Seconds(0.1);
    // An existing catalogue is not enough: for a save with pets, DisplayPetsFromSave gives up with
    // an error until IsDatabaseLoaded is true.
    auto catalogueReady = [] {
        PetDatabaseManager* c = ExistingService<PetDatabaseManager>();
        return c && c->IsDatabaseLoaded();
    };
    while (!catalogueReady()) co_await Seconds(0.1);
    // The summary and the row as just saved.
    if (auto* title = engine().scenes().FindObjectOfType<GameStartManager>()) title->RefreshSaveInfoPublic();
    co_await NextFrame();
    if (StartScenePetDisplay* display = StartScenePetDisplay::Instance()) display->RefreshPetDisplay();
    else engine().log().Warning(std::string(kTag) + "未找到StartScenePetDisplay");
    co_await Seconds(0.2);
    co_await NextFrame();
    PlayExit();
}

void StartSceneLoadingManager::PlayExit() {
    GameObject* overlay = overlay_.get();
    if (!overlay) engine().log().Info(std::string(kTag) + "过渡动画实例为空，直接完成初始化");
    PlayOverlayExit(engine(), overlay, kTag, [this] { Complete(); });
}

// A normal start also ends here, with overlay_ empty and just the flags to settle. Once the
// returning flag is cleared, further ForceExecuteTransition calls do nothing until it is set
// again.
void StartSceneLoadingManager::Complete() {
    complete_ = true;
    running_ = false;
    GameState::SetIsReturningFromGameplay(false);
    if (GameObject* g = overlay_.get()) Destroy(g);
    overlay_ = nullptr;
}

// A manager destroyed in the middle of the sequence takes its cover with it, as Complete may not
// get to run.
void StartSceneLoadingManager::OnDestroy() {
    LeaveServices(this);
    if (GameObject* g = overlay_.get()) Destroy(g);
}

}  // namespace pomelu
