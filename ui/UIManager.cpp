/*
 * Holds the toolkit and tool use flags, shows and hides the selection panels, and decides what a
 * back action closes. Panels are found in the scenes when first needed or by a delayed lookup
 * after Start, and are then kept in the Ref fields. Each frame Update polls the registered back
 * targets to note which ones have newly opened, and a back key or long press closes the latest.
 * Tool use clears the selection, tells listeners and hides two panels, remembering their state
 * until it ends.
 */
#include "ui/UIManager.h"

#include "core/SharedInstance.h"
#include "furniture/FurnitureManager.h"
#include "pets/PetManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UIService.h"
#include "ui/BottomPanelController.h"
#include "ui/PanelContracts.h"
#include "ui/UIRoots.h"

namespace pomelu {

namespace {
// The object of the first component of type T in the loaded scenes, hidden ones included.
template <class T> GameObject* FindPanel(Engine& engine) {
    T* found = engine.scenes().FindObjectOfType<T>(true);
    // T may be an interface that does not derive from Component, so the cast goes through the
    // object's real type. A null result of the search stays null.
    auto* c = dynamic_cast<Component*>(found);
    return c ? c->gameObject() : nullptr;
}
template <class T> void FillIn(Ref<GameObject>& ref, Engine& engine) {
    // Searches only while the Ref yields no object, so a panel that was set or found before is
    // kept.
    if (!ref.get()) ref = Ref<GameObject>(FindPanel<T>(engine));
}
void SetVisible(const Ref<GameObject>& ref, bool visible) {
    if (GameObject* g = ref.get()) g->SetActive(visible);
}
}  // namespace

UIManager* UIManager::Instance() { return ServiceOf<UIManager>(); }

void UIManager::Fields(FieldVisitor& v) {
    v("gameCanvas", gameCanvas);
    v("selectedPetInfoPanel", selectedPetInfoPanel);
    v("selectedFoodInfoPanel", selectedFoodInfoPanel);
    v("selectedPlantInfoPanel", selectedPlantInfoPanel);
    v("selectedSpeakerInfoPanel", selectedSpeakerInfoPanel);
    v("selectedTVInfoPanel", selectedTVInfoPanel);
}

void UIManager::Awake() {
    ExistingService<UIManager>();  // an earlier manager in the scenes counts as registered
    JoinServices(this);
    PlantInfoHost::Register(this, this);  // selected plants open their panel through this manager
}

// The lookup runs some frames later. Pet, food and plant panels asked for before that are still
// found, because their methods call FillIn themselves.
void UIManager::Start() { StartCoroutine(LookUpAfterStart()); }

void UIManager::OnDestroy() {
    PlantInfoHost::Unregister(this);
    LeaveServices(this);
}

Coroutine UIManager::LookUpAfterStart() {
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    FindMissingReferences();
}

void UIManager::FindMissingReferences() {
    if (!gameCanvas.get()) gameCanvas = Ref<GameObject>(FirstUIRoot(engine()));
    FillIn<ISelectedPetInfoPanel>(selectedPetInfoPanel, engine());
    FillIn<ISelectedFoodInfoPanel>(selectedFoodInfoPanel, engine());
    FillIn<IPlantInfoPanel>(selectedPlantInfoPanel, engine());
    FillIn<ISelectedSpeakerInfoPanel>(selectedSpeakerInfoPanel, engine());
    FillIn<ISelectedTVInfoPanel>(selectedTVInfoPanel, engine());
}

void UIManager::OpenToolkit() {
    if (isToolkitOpen_) return;
    // The flag changes before the event, so a listener that asks IsToolkitOpen gets the new state,
    // and one that calls OpenToolkit again returns at once.
    isToolkitOpen_ = true;
    OnToolkitStateChanged.Emit(true);
}

void UIManager::CloseToolkit() {
    if (!isToolkitOpen_) return;
    isToolkitOpen_ = false;
    OnToolkitStateChanged.Emit(false);
}

void UIManager::ToggleToolkit() {
    isToolkitOpen_ = !isToolkitOpen_;
    OnToolkitStateChanged.Emit(isToolkitOpen_);
}

// Ids count up from 1 and are not reused. A target starts as not open, so a panel already showing
// when it registers gets its place in the order at the next TrackBackTargets.
int UIManager::AddBackTarget(Component* owner, std::function<bool()> isOpen, std::function<void()> close) {
    BackTarget t;
    t.id = nextBackId_++;
    t.owner = Ref<Component>(owner);
    t.isOpen = std::move(isOpen);
    t.close = std::move(close);
    backTargets_.push_back(std::move(t));
    return backTargets_.back().id;
}

void UIManager::RemoveBackTarget(int id) {
    std::erase_if(backTargets_, [id](const BackTarget& t) { return t.id == id; });
}

void UIManager::TrackBackTargets() {
    // Must come before the calls to isOpen: the callbacks may have captured the owner, so they
    // must not run once it is gone.
    std::erase_if(backTargets_, [](const BackTarget& t) { return !t.owner.get(); });
    for (BackTarget& t : backTargets_) {
        bool open = t.isOpen && t.isOpen();
        // Only the change from closed to open takes a new number. If A opens (1), B opens (2), and
        // A is seen closed and then open again (3), A is on top. Of two that open between the same
        // passes, the one registered later gets the higher number.
        if (open && !t.wasOpen) t.openedAt = ++openCount_;
        t.wasOpen = open;
    }
}

bool UIManager::AnyBackTargetOpen() {
    TrackBackTargets();
    for (const BackTarget& t : backTargets_)
        if (t.wasOpen) return true;
    return false;
}

bool UIManager::CloseTopmost() {
    TrackBackTargets();
    BackTarget* top = nullptr;
    for (BackTarget& t : backTargets_)
        if (t.wasOpen && (!top || t.openedAt > top->openedAt)) top = &t;
    if (!top) return false;
    auto close = top->close;  // the call may change the list
    if (close) close();
    // Notes the closing at once, so a panel reopened before the next frame counts as a new opening
    // and goes to the top.
    TrackBackTargets();
    return true;
}

void UIManager::Update(float) {
    // Runs every frame, back or not, since the order of opening is known only from these polls.
    TrackBackTargets();
    Input& input = engine().Service<Input>();
    // A long press does on a phone what the back key does, except while a tool works on the room (a
    // finger resting on a pet there is not a back) or while a text field is typed in.
    const bool longPressBack = input.GetLongPress() && !isInToolUseMode_ && !engine().Service<UIService>().focused();
    // Both sources lead to a single call, so a key and a long press in the same frame close one
    // panel, not two.
    if (back_.Pressed(engine()) || longPressBack) CloseTopmost();
}

void UIManager::LateUpdate(float) { back_.NoteFrameEnd(engine()); }

void UIManager::EnterToolUseMode() {
    if (isInToolUseMode_) return;
    isInToolUseMode_ = true;
    // The selection's panel would cover the pets and the messages the tool brings up.
    if (PetManager* pets = PetManager::Instance()) pets->ClearSelection();
    if (FurnitureManager* furniture = FurnitureManager::Instance(); furniture && furniture->GetSelectedFurniture())
        furniture->UnselectCurrentFurniture();
    // Listeners run before the panels are hidden, so whatever they show or hide here is part of
    // the state that is recorded and later restored.
    OnToolUseModeChanged.Emit(true);
    HideUIForToolUse();
}

void UIManager::ExitToolUseMode() {
    if (!isInToolUseMode_) return;
    isInToolUseMode_ = false;
    // Here too listeners come first: they hear false while the hidden panels have not yet been
    // brought back.
    OnToolUseModeChanged.Emit(false);
    RestoreUIAfterToolUse();
}

void UIManager::HideUIForToolUse() {
    hiddenUIStates_.clear();
    for (GameObject* g : {FindPanel<BottomPanelController>(engine()), FindPanel<IToolkitPanel>(engine())}) {
        if (!g) continue;
        // The active state must be read before SetActive(false), or each panel would be recorded
        // as hidden and none would return.
        hiddenUIStates_.emplace_back(Ref<GameObject>(g), g->activeSelf());
        g->SetActive(false);
    }
}

void UIManager::RestoreUIAfterToolUse() {
    // A panel that was already hidden on entering is left alone, and one that no longer exists is
    // skipped.
    for (auto& [ref, wasActive] : hiddenUIStates_)
        if (GameObject* g = ref.get(); g && wasActive) g->SetActive(true);
    hiddenUIStates_.clear();
}

// The pet itself is not used here; the method only makes the panel visible.
void UIManager::ShowSelectedPetInfo(PetController2D*) {
    FillIn<ISelectedPetInfoPanel>(selectedPetInfoPanel, engine());
    SetVisible(selectedPetInfoPanel, true);
}
void UIManager::HideSelectedPetInfo() { SetVisible(selectedPetInfoPanel, false); }

void UIManager::ShowSelectedFoodInfo(FoodController*) {
    FillIn<ISelectedFoodInfoPanel>(selectedFoodInfoPanel, engine());
    SetVisible(selectedFoodInfoPanel, true);
}
void UIManager::HideSelectedFoodInfo() { SetVisible(selectedFoodInfoPanel, false); }

GameObject* UIManager::PlantPanelObject() {
    FillIn<IPlantInfoPanel>(selectedPlantInfoPanel, engine());
    return selectedPlantInfoPanel.get();
}

// Unlike the pet and food panels, this one is not switched on here: it receives the plant through
// its interface.
void UIManager::OpenPlantInfo(PlantController* plant) {
    GameObject* g = PlantPanelObject();
    auto* panel = g ? g->GetComponent<IPlantInfoPanel>() : nullptr;
    if (!panel) {
        engine().log().Warning("SelectedPlantInfo面板未设置！");
        return;
    }
    panel->ShowPlantInfo(plant);
}

// A missing panel is passed over without the warning that opening gives.
void UIManager::ClosePlantInfo() {
    GameObject* g = PlantPanelObject();
    if (auto* panel = g ? g->GetComponent<IPlantInfoPanel>() : nullptr) panel->HidePlantInfo();
}

bool UIManager::IsPointerOverUI() const {
    auto* ui = engine().FindService<UIService>();
    return ui && ui->IsPointerOverUI();
}

}  // namespace pomelu
