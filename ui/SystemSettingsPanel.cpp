/*
 * Lets the player edit the widget settings in settingsData_, a copy of the player record's widget
 * fields, and writes that copy back after a change. Start wires the controls, then a coroutine
 * waits for the save manager, loads the copy and draws it. Control callbacks change the copy and
 * call SaveSettings, which copies it into the record, saves and pushes a widget sync. Redraws hold
 * isUpdatingUI_ so that setting a control is not taken for a player's choice. Showing and hiding
 * share shownPosition_ and the tween handles, and both call StopAnimation before starting a new
 * motion.
 */
#include "ui/SystemSettingsPanel.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/SharedInstance.h"
#include "persistence/GameDataManager.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BottomPanelController.h"
#include "ui/OverlaySpawn.h"
#include "ui/ToggleSwitchController.h"
#include "ui/TransitionController.h"
#include "ui/WidgetSyncHook.h"

namespace pomelu {

namespace {
constexpr const char* kTag = "[SystemSettingsPanel] ";
constexpr const char* kNoPets = "暂无宠物";


// Falls back to prefabName when the pet has no display name. The result is a reference into pet,
// so it must not outlive that record.
const std::string& LabelOf(const PetSaveData& pet) { return pet.displayName.empty() ? pet.prefabName : pet.displayName; }

// RAII for isUpdatingUI, so control callbacks raised while redrawing are ignored.
struct Updating {
    // old_ takes the flag's value before the body sets it, and the destructor puts that value
    // back, so a nested guard leaves the flag set until the outermost one ends.
    explicit Updating(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Updating() { flag_ = old_; }
    bool& flag_;
    bool old_;
};
}  // namespace

// Hands the configurable fields to the visitor under their own names; runtime state such as
// shownPosition_ and settingsData_ is left out.
void SystemSettingsPanel::Fields(FieldVisitor& v) {
    v("backToMenuButton", backToMenuButton);
    v("closePanelButton", closePanelButton);
    v("dimCloseButton", dimCloseButton);
    v("dynamicIslandToggle", dynamicIslandToggle);
    v("dynamicIslandSettingsGroup", dynamicIslandSettingsGroup);
    v("petSelectionDropdown", petSelectionDropdown);
    v("selectedPetNameText", selectedPetNameText);
    v("dropdownItemHeight", dropdownItemHeight);
    v("dropdownItemSpacing", dropdownItemSpacing);
    v("dropdownPadding", dropdownPadding);
    v("maxVisibleItems", maxVisibleItems);
    v("settingsGroupAnimationDuration", settingsGroupAnimationDuration);
    v("settingsGroupAnimationEase", settingsGroupAnimationEase);
    v("hiddenPosition", hiddenPosition);
    v("startSceneName", startSceneName);
    v("transitionOverlayPrefab", transitionOverlayPrefab);
}

// Looks the save up afresh on each call and returns null when there is no manager or nothing is
// loaded, so callers must check the result.
SaveData* SystemSettingsPanel::CurrentSave() const {
    SaveManager* saves = ExistingService<SaveManager>();
    return saves ? saves->GetCurrentSaveData() : nullptr;
}

void SystemSettingsPanel::Start() {
    // Records the resting position, from which ShowPanelInternal and HidePanel both compute where
    // the panel starts and ends.
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) shownPosition_ = rt->anchoredPosition;
    // The pet group stays hidden until the settings are loaded and a redraw shows it.
    UpdateSettingsGroupVisibility(false, false);
    if (auto* b = ComponentOf<Button>(backToMenuButton)) backClick_ = b->onClick.Connect([this] { OnBackToMenu(); });
    if (auto* b = ComponentOf<Button>(closePanelButton)) closeClick_ = b->onClick.Connect([this] { OnClosePanel(); });
    if (auto* b = ComponentOf<Button>(dimCloseButton)) dimClick_ = b->onClick.Connect([this] { OnClosePanel(); });
    if (auto* t = ComponentOf<ToggleSwitchController>(dynamicIslandToggle))
        toggleChange_ = t->OnValueChanged.Connect([this](bool v) { OnDynamicIslandToggleChanged(v); });
    if (auto* d = ComponentOf<Dropdown>(petSelectionDropdown))
        dropdownChange_ = d->onValueChanged.Connect([this](int i) { OnPetSelected(i); });
    StartCoroutine(StartUp());
}

// The control handlers and some tween callbacks capture this, so they are cut off before the
// object goes away. StopAnimation covers the panel's own motion; groupTween_ is not part of it and
// is killed separately.
void SystemSettingsPanel::OnDestroy() {
    StopAnimation();
    groupTween_.Kill();
    backClick_.Disconnect();
    closeClick_.Disconnect();
    dimClick_.Disconnect();
    toggleChange_.Disconnect();
    dropdownChange_.Disconnect();
}

Coroutine SystemSettingsPanel::StartUp() {
    while (!ExistingService<SaveManager>()) co_await Seconds(0.1);
    // The manager can exist before a save has been loaded, so one is loaded here, and the settings
    // are read a frame later.
    if (SaveManager* saves = ExistingService<SaveManager>(); saves && !saves->GetCurrentSaveData()) saves->LoadSave();
    co_await NextFrame();
    LoadSettings();
}

// ---- the working copy ------------------------------------------------------------------------------

void SystemSettingsPanel::LoadSettings() {
    // Starting from defaults means settingsData_ holds a value even when there is no save, so
    // UpdateUI below has something to draw.
    settingsData_ = SystemSettingsData{};
    SaveData* save = CurrentSave();
    if (!save) {
        engine().log().Warning(std::string(kTag) + "存档数据不可用，使用默认设置");
    } else {
        settingsData_ = SystemSettingsData::From(save->playerData);
        // A record with pets but no chosen one gets the first pet and the switch turned on, and is
        // saved at once. A chosen id that matches no pet is left for UpdateSelectedPetDisplay to
        // repair.
        if (settingsData_->selectedDynamicIslandPetId.empty() && !save->petsData.empty()) {
            settingsData_->dynamicIslandEnabled = true;
            settingsData_->selectedDynamicIslandPetId = save->petsData.front().petId;
            SaveSettings();
        }
    }
    UpdateUI();
    PopulatePetDropdown();
}

void SystemSettingsPanel::SaveSettings() {
    auto& log = engine().log();
    if (!settingsData_) {
        log.Warning(std::string(kTag) + "settingsData为空，无法保存设置");
        return;
    }
    SaveManager* saves = ExistingService<SaveManager>();
    SaveData* save = saves ? saves->GetCurrentSaveData() : nullptr;
    if (!save) {
        log.Error(std::string(kTag) + "存档数据不可用，无法保存设置");
        log.Error(std::string(kTag) + "SaveManager.Instance: " + (saves ? "存在" : "null"));
        log.Error(std::string(kTag) + "CurrentSaveData: " + (save ? "存在" : "null"));
        log.Error(std::string(kTag) + "PlayerData: " + (save ? "存在" : "null"));
        return;
    }
    // The record in memory changes before the write, so after a failed Save it still holds the new
    // values and a later Save can carry them.
    settingsData_->CopyTo(save->playerData);
    if (!saves->Save()) {
        log.Error(std::string(kTag) + "存档保存失败！");
        return;
    }
    // The hook may be unset, hence the test. It runs after a successful save, so a failed write
    // pushes no sync.
    if (auto& push = engine().Service<WidgetSyncHook>().forceSyncNow) push();
}

// Makes the dereferences in the player actions valid: on return settingsData_ holds a value,
// reloaded from the save if it was empty.
bool SystemSettingsPanel::EnsureSettings() {
    if (settingsData_) return true;
    engine().log().Warning(std::string(kTag) + "settingsData为空，正在重新加载...");
    LoadSettings();
    if (!settingsData_) {
        engine().log().Error(std::string(kTag) + "重新加载后settingsData仍为空，使用默认设置");
        settingsData_ = SystemSettingsData{};
    }
    return true;
}

// ---- redrawing -------------------------------------------------------------------------------------

void SystemSettingsPanel::UpdateUI() {
    if (!settingsData_) {
        engine().log().Warning(std::string(kTag) + "UpdateUI: settingsData为空，跳过UI更新");
        return;
    }
    Updating guard(isUpdatingUI_);
    // The switch is touched only when it differs from the copy, and a change callback raised
    // meanwhile returns early because of the guard.
    if (auto* toggle = ComponentOf<ToggleSwitchController>(dynamicIslandToggle); toggle && toggle->IsOn() != settingsData_->dynamicIslandEnabled)
        toggle->SetValue(settingsData_->dynamicIslandEnabled, false);
    UpdateSettingsGroupVisibility(true, false);  // the pet choice shows whatever the switch says
    UpdateSelectedPetDisplay();
}

// Builds the options in the order of petsData, so an option's index is also the pet's index, which
// OnPetSelected relies on.
void SystemSettingsPanel::PopulatePetDropdown() {
    auto* dropdown = ComponentOf<Dropdown>(petSelectionDropdown);
    if (!dropdown) return;
    SaveData* save = CurrentSave();
    if (save && !save->petsData.empty()) {
        std::vector<std::string> labels;
        for (const auto& pet : save->petsData) labels.push_back(LabelOf(pet));
        int position = 0;
        if (settingsData_) {
            auto& id = settingsData_->selectedDynamicIslandPetId;
            // With no id, the first pet is chosen in the working copy alone and reaches the save
            // with the next SaveSettings. An id that matches no pet leaves position at 0 and is
            // not changed here; ValidateSelectedPet repairs it.
            if (id.empty()) {
                id = save->petsData.front().petId;
            } else {
                for (size_t i = 0; i < save->petsData.size(); ++i)
                    if (save->petsData[i].petId == id) position = static_cast<int>(i);
            }
        }
        Updating guard(isUpdatingUI_);
        dropdown->SetOptions(std::move(labels));
        dropdown->SetValueWithoutNotify(position);
        dropdown->interactable = true;
        SizeDropdown(static_cast<int>(save->petsData.size()));
    } else {
        engine().log().Warning(std::string(kTag) + "没有找到宠物数据！");
        Updating guard(isUpdatingUI_);
        // The placeholder is a row but not a pet, so the list is sized for one row and locked.
        // OnPetSelected would also reject index 0, as no pet stands behind it.
        dropdown->SetOptions({kNoPets});
        dropdown->SetValueWithoutNotify(0);
        dropdown->interactable = false;
        SizeDropdown(1);
    }
}

// With the defaults (rows of 50, gaps of 2, padding of 15, at most 4 rows), three pets give 15 +
// 150 + 4 = 169. Six pets are capped at four rows: 15 + 200 + 6 = 221. Zero pets leave just the
// padding, because the second max keeps the gap count from becoming -1.
float SystemSettingsPanel::ListHeightFor(int n) const {
    const int visible = std::max(0, std::min(n, maxVisibleItems));
    return dropdownPadding + dropdownItemHeight * static_cast<float>(visible) +
           dropdownItemSpacing * static_cast<float>(std::max(visible - 1, 0));
}

// Works down from the list template to its Viewport and then its Content, found by name. It stops
// at the first missing piece and keeps what has been set up to there.
void SystemSettingsPanel::SizeDropdown(int n) {
    auto* dropdown = ComponentOf<Dropdown>(petSelectionDropdown);
    if (!dropdown) return;
    dropdown->itemHeight = dropdownItemHeight;
    dropdown->itemSpacing = dropdownItemSpacing;
    GameObject* list = dropdown->listTemplate.get();
    auto* listRect = list ? list->GetComponent<RectTransform>() : nullptr;
    if (!listRect) return;
    listRect->sizeDelta.y = ListHeightFor(n);  // centre anchors: the size delta is the size
    Transform* viewport = list->transform().Find("Viewport");
    auto* viewRect = viewport ? viewport->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!viewRect) return;
    viewRect->anchorMin = {0, 0};
    viewRect->anchorMax = {1, 1};
    viewRect->pivot = {0.5f, 0.5f};
    viewRect->anchoredPosition = {0, 0};
    // The viewport is stretched over the list and then shrunk by the padding, half of it at each
    // end. A list 221 high leaves 206, exactly four rows of 50 and three gaps of 2.
    viewRect->sizeDelta = {0, -dropdownPadding};
    Transform* content = viewport->Find("Content");
    auto* contentRect = content ? content->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!contentRect) return;
    // When the pets do not all fit, the content hangs from the viewport's top edge at its full
    // height, so there is something to scroll: six pets need 300 + 10 = 310 inside a viewport of
    // 206. Otherwise the content just fills the viewport.
    if (n > maxVisibleItems) {
        contentRect->anchorMin = {0, 1};
        contentRect->anchorMax = {1, 1};
        contentRect->pivot = {0.5f, 1};
        contentRect->anchoredPosition = {0, 0};
        contentRect->sizeDelta = {0, dropdownItemHeight * static_cast<float>(n) +
                                         dropdownItemSpacing * static_cast<float>(std::max(n - 1, 0))};
    } else {
        contentRect->Stretch();
    }
}

// Besides drawing the name, this repairs the choice: an empty or unmatched id is replaced by the
// first pet's and saved. Without pets the placeholder is shown and the stored id is kept.
void SystemSettingsPanel::UpdateSelectedPetDisplay() {
    std::string label = kNoPets;
    SaveData* save = CurrentSave();
    if (save && !save->petsData.empty() && settingsData_) {
        const PetSaveData* pet = nullptr;
        for (const auto& p : save->petsData)
            if (!settingsData_->selectedDynamicIslandPetId.empty() && p.petId == settingsData_->selectedDynamicIslandPetId) pet = &p;
        if (!pet) {
            pet = &save->petsData.front();
            settingsData_->selectedDynamicIslandPetId = pet->petId;
            SaveSettings();
        }
        label = LabelOf(*pet);
    }
    if (auto* t = ComponentOf<Text>(selectedPetNameText)) t->SetText(label);
}

// Makes the same repair once the drop-down has been filled, and moves the drop-down along with the
// name. It returns early when there are no pets, so a stored id is not lost to an empty list.
void SystemSettingsPanel::ValidateSelectedPet() {
    SaveData* save = CurrentSave();
    if (!settingsData_ || !save || save->petsData.empty()) return;
    const std::string& id = settingsData_->selectedDynamicIslandPetId;
    if (id.empty()) return;
    for (const auto& p : save->petsData)
        if (p.petId == id) return;
    settingsData_->selectedDynamicIslandPetId = save->petsData.front().petId;
    if (auto* t = ComponentOf<Text>(selectedPetNameText)) t->SetText(LabelOf(save->petsData.front()));
    // Option 0 is the first pet because the options follow petsData, so the callers run
    // PopulatePetDropdown before this method.
    if (auto* d = ComponentOf<Dropdown>(petSelectionDropdown)) {
        Updating guard(isUpdatingUI_);
        d->SetValueWithoutNotify(0);
    }
    SaveSettings();
}

void SystemSettingsPanel::RefreshPetListOnShow() {
    PopulatePetDropdown();
    ValidateSelectedPet();
}

void SystemSettingsPanel::ForceSyncUIState() {
    // An existing working copy is redrawn as it is; the widget fields are not read again from the
    // save.
    if (settingsData_) UpdateUI();
    else LoadSettings();
}

// ---- player actions --------------------------------------------------------------------------------

void SystemSettingsPanel::OnDynamicIslandToggleChanged(bool value) {
    if (isUpdatingUI_) return;
    EnsureSettings();
    settingsData_->dynamicIslandEnabled = value;
    SaveSettings();
}

void SystemSettingsPanel::OnPetSelected(int index) {
    if (isUpdatingUI_) return;
    EnsureSettings();
    SaveData* save = CurrentSave();
    // The pet list is looked up at the time of the choice and may be shorter than when the options
    // were built. An index outside it, negative ones included, changes nothing and saves nothing.
    if (!save || index < 0 || index >= static_cast<int>(save->petsData.size())) return;
    const PetSaveData& pet = save->petsData[index];
    settingsData_->selectedDynamicIslandPetId = pet.petId;
    if (auto* t = ComponentOf<Text>(selectedPetNameText)) t->SetText(LabelOf(pet));
    SaveSettings();
}

void SystemSettingsPanel::OnClosePanel() {
    SaveSettings();
    HidePanel(true);
    // The bar is told as soon as the hide starts, not when the slide has ended.
    if (auto* bar = engine().scenes().FindObjectOfType<BottomPanelController>())
        bar->OnFunctionPanelClosed(BottomPanelController::FunctionType::Settings);
}

void SystemSettingsPanel::OnBackToMenu() {
    if (leaving_) return;  // a second press while the cover slides in
    leaving_ = true;
    // The settings go into the record first, so the registry's sync, or the direct save used when
    // there is no registry, works on a record that already has them.
    SaveSettings();
    if (GameDataManager* registry = ExistingService<GameDataManager>()) {
        registry->SyncToSave(true);
    } else {
        engine().log().Warning(std::string(kTag) + "GameDataManager未找到，尝试直接保存存档");
        if (SaveManager* saves = ExistingService<SaveManager>()) {
            if (!saves->Save()) engine().log().Error(std::string(kTag) + "存档保存失败！");
        } else {
            engine().log().Error(std::string(kTag) + "SaveManager也未找到，无法保存游戏数据！");
        }
    }
    TransitionToStart();
}

void SystemSettingsPanel::TransitionToStart() {
    GameObject* overlay =
        StartOverlay(engine(), transitionOverlayPrefab, OverlayEntry::SlideIn, kTag, "直接加载场景");
    // Without an overlay the scene is loaded at once; with one, the load waits until the overlay
    // has finished entering, so the change happens behind it.
    if (!overlay) {
        LoadStartScene();
        return;
    }
    OverlayController(overlay)->OnEnterComplete.Connect([this] { LoadStartScene(); });
}

void SystemSettingsPanel::LoadStartScene() {
    std::string name = startSceneName;
    // An empty or unknown scene name is logged and replaced by "Start", so that a bad setting does
    // not leave the player stuck behind the overlay.
    if (name.empty() || !SceneKnown(engine(), name)) {
        if (name.empty()) engine().log().Error(std::string(kTag) + "未配置开始场景名称");
        else engine().log().Error(std::string(kTag) + "加载场景失败: 未知场景 " + name);
        engine().log().Warning(std::string(kTag) + "使用默认场景名称 'Start'");
        name = "Start";
    }
    // Set before the load is requested, so the flag is in place by the time code in the start
    // scene can read it.
    GameState::SetIsReturningFromGameplay(true);
    engine().scenes().LoadScene(name);
}

// ---- showing and hiding ----------------------------------------------------------------------------

void SystemSettingsPanel::ShowPanel(bool animated) {
    // The pets may have changed since the panel was last open, so each show refills the drop-down
    // and then validates the choice. This runs right after the motion is started, without waiting
    // for it to end.
    if (settingsData_) {
        ShowPanelInternal(animated);
        PopulatePetDropdown();
        ValidateSelectedPet();
    } else {
        // Stopping an earlier wait keeps repeated calls from showing the panel several times; the
        // latest call's animated value counts.
        waitForData_.Stop();
        waitForData_ = StartCoroutine(WaitForDataThenShow(animated));
    }
}

Coroutine SystemSettingsPanel::WaitForDataThenShow(bool animated) {
    while (!ExistingService<SaveManager>()) co_await Seconds(0.1);
    if (SaveManager* saves = ExistingService<SaveManager>(); saves && !saves->GetCurrentSaveData()) {
        saves->LoadSave();
        co_await NextFrame();
    }
    LoadSettings();
    if (!settingsData_) {
        engine().log().Error(std::string(kTag) + "无法加载设置数据，使用默认设置");
        settingsData_ = SystemSettingsData{};
    }
    ShowPanelInternal(animated);
    PopulatePetDropdown();
    ValidateSelectedPet();
}

// The timeout timer goes together with the tweens, or a timer left from an earlier show could fire
// during the next motion.
void SystemSettingsPanel::StopAnimation() {
    moveTween_.Kill();
    fadeTween_.Kill();
    timeoutTimer_.Kill();
}

void SystemSettingsPanel::ShowPanelInternal(bool animated) {
    StopAnimation();
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    // Input is enabled before the motion begins, undoing what HidePanel switched off, so the panel
    // can be used while it slides in.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!animated || !rt) {
        group->SetAlpha(1);
        if (rt) rt->anchoredPosition = shownPosition_;
        SyncControls();
        return;
    }
    // An animated show restarts from the offset position at alpha 0, wherever an interrupted
    // motion left the panel. With the defaults it slides from 50 units off in y within 0.3 s,
    // while the fade takes 0.7 * 0.3 = 0.21 s.
    rt->anchoredPosition = shownPosition_ + hiddenPosition;
    group->SetAlpha(0);
    // The tween callbacks hold Refs and test them at each step, because the components can be
    // destroyed while the motion runs.
    Ref<RectTransform> r(rt);
    Ref<CanvasGroup> g(group);
    moveTween_ = To([r] { return r.get() ? r.get()->anchoredPosition : Vec2{}; },
                    [r](Vec2 p) { if (auto* x = r.get()) x->anchoredPosition = p; }, shownPosition_,
                    settingsGroupAnimationDuration);
    moveTween_.SetEase(settingsGroupAnimationEase).SetLink(gameObject()).OnComplete([this] { SyncControls(); });
    fadeTween_ = To([g] { return g.get() ? g.get()->alpha() : 0.0f; }, [g](float a) { if (auto* x = g.get()) x->SetAlpha(a); },
                    1.0f, 0.7f * settingsGroupAnimationDuration);
    fadeTween_.SetEase(settingsGroupAnimationEase).SetLink(gameObject());
    // Fallback for a slide that has not ended 0.1 s after its due time, at 0.4 s with the
    // defaults. If the slide is done, its OnComplete has already synced the controls and nothing
    // happens here.
    timeoutTimer_ = DelayedCall(settingsGroupAnimationDuration + 0.1f, [this] {
        if (!moveTween_.IsActive()) return;
        engine().log().Warning(std::string(kTag) + "动画超时，强制执行UI状态同步");
        SyncControls();
    });
    timeoutTimer_.SetLink(gameObject());
}

// Brings the switch and the pet group in line with the working copy at the end of a show. The
// drop-down and the pet name are left to ShowPanel's own calls.
void SystemSettingsPanel::SyncControls() {
    if (!settingsData_) {
        engine().log().Warning(std::string(kTag) + "ShowPanelInternal完成但settingsData为空，无法同步UI状态");
        return;
    }
    Updating guard(isUpdatingUI_);
    if (auto* toggle = ComponentOf<ToggleSwitchController>(dynamicIslandToggle); toggle && toggle->IsOn() != settingsData_->dynamicIslandEnabled)
        toggle->SetValue(settingsData_->dynamicIslandEnabled, false);
    UpdateSettingsGroupVisibility(true, false);
}

void SystemSettingsPanel::HidePanel(bool animated) {
    for (auto* guides : engine().scenes().FindObjectsOfType<IWidgetGuidePopups>()) guides->CloseAllPopups();
    // A show still in progress is stopped first, since its tweens would pull the panel against the
    // ones started below.
    StopAnimation();
    if (auto* d = ComponentOf<Dropdown>(petSelectionDropdown)) d->Hide();
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    const Vec2 hidden = shownPosition_ + hiddenPosition;
    if (!animated || !rt) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        if (rt) rt->anchoredPosition = hidden;
        return;
    }
    group->SetInteractable(false);  // no taps on a panel that is going away
    Ref<RectTransform> r(rt);
    Ref<CanvasGroup> g(group);
    Ref<GameObject> self(gameObject());
    moveTween_ = To([r] { return r.get() ? r.get()->anchoredPosition : Vec2{}; },
                    [r](Vec2 p) { if (auto* x = r.get()) x->anchoredPosition = p; }, hidden, settingsGroupAnimationDuration);
    // Raycasts stay blocked until the slide ends, so taps do not reach what lies behind the
    // departing panel. The object is deactivated here rather than in the fade, which finishes
    // earlier, at 70% of the duration.
    moveTween_.SetEase(settingsGroupAnimationEase).SetLink(gameObject()).OnComplete([g, self] {
        if (auto* x = g.get()) {
            x->SetInteractable(false);
            x->SetBlocksRaycasts(false);
        }
        if (auto* o = self.get()) o->SetActive(false);
    });
    fadeTween_ = To([g] { return g.get() ? g.get()->alpha() : 0.0f; }, [g](float a) { if (auto* x = g.get()) x->SetAlpha(a); },
                    0.0f, 0.7f * settingsGroupAnimationDuration);
    fadeTween_.SetEase(settingsGroupAnimationEase).SetLink(gameObject());
}

void SystemSettingsPanel::UpdateSettingsGroupVisibility(bool show, bool animate) {
    GameObject* g = dynamicIslandSettingsGroup.get();
    if (!g) {
        engine().log().Error(std::string(kTag) + "dynamicIslandSettingsGroup为空！");
        return;
    }
    // An older fade-out must not run on, as its completion would deactivate a group that has just
    // been shown again.
    groupTween_.Kill();
    auto* group = g->GetComponent<CanvasGroup>();
    if (show) {
        // The object is activated before its alpha is touched. A group without a CanvasGroup
        // cannot fade, so it is simply switched on or off.
        g->SetActive(true);
        if (!group) return;
        if (!animate) {
            group->SetAlpha(1);
            return;
        }
        group->SetAlpha(0);
        Ref<CanvasGroup> cg(group);
        groupTween_ = To([cg] { return cg.get() ? cg.get()->alpha() : 0.0f; }, [cg](float a) { if (auto* x = cg.get()) x->SetAlpha(a); },
                         1.0f, settingsGroupAnimationDuration);
        groupTween_.SetEase(settingsGroupAnimationEase).SetLink(g);
    } else if (!animate || !group) {
        g->SetActive(false);
    } else {
        Ref<CanvasGroup> cg(group);
        Ref<GameObject> obj(g);
        groupTween_ = To([cg] { return cg.get() ? cg.get()->alpha() : 0.0f; }, [cg](float a) { if (auto* x = cg.get()) x->SetAlpha(a); },
                         0.0f, settingsGroupAnimationDuration);
        groupTween_.SetEase(settingsGroupAnimationEase).SetLink(g).OnComplete([obj] { if (auto* o = obj.get()) o->SetActive(false); });
    }
}

}  // namespace pomelu
