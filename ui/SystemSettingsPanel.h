#pragma once
// The room's settings panel: the Dynamic Island switch, the widget pet (a drop-down of the saved pets),
// close, and back to the title screen. Edits a working copy of the player record's widget fields and
// writes the save after every change.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/PanelContracts.h"
#include "ui/SystemSettingsData.h"

namespace pomelu {

struct SaveData;

class SystemSettingsPanel : public Component, public ISystemSettingsPanel {
public:
    POMELU_COMPONENT(SystemSettingsPanel)

    // Settings.
    Ref<GameObject> backToMenuButton, closePanelButton;  // Buttons
    Ref<GameObject> dimCloseButton;                      // optional Button on the dim: a tap outside closes
    Ref<GameObject> dynamicIslandToggle;                 // ToggleSwitchController
    Ref<GameObject> dynamicIslandSettingsGroup;          // holds the pet choice
    Ref<GameObject> petSelectionDropdown;                // Dropdown (its list template: Viewport/Content)
    Ref<GameObject> selectedPetNameText;                 // Text
    float dropdownItemHeight = 50;
    float dropdownItemSpacing = 2;
    float dropdownPadding = 15;
    int maxVisibleItems = 4;
    float settingsGroupAnimationDuration = 0.3f;
    Ease settingsGroupAnimationEase = Ease::OutQuart;
    Vec2 hiddenPosition{0, 50};
    std::string startSceneName = "Start";
    std::string transitionOverlayPrefab;

    // ISystemSettingsPanel.
    void ShowPanel(bool animated) override;
    void HidePanel(bool animated) override;

    void RefreshPetListOnShow();
    void ForceSyncUIState();
    const std::string& GetStartSceneName() const { return startSceneName; }

    // The working copy (none until loaded).
    const std::optional<SystemSettingsData>& settingsData() const { return settingsData_; }
    bool isUpdatingUI() const { return isUpdatingUI_; }
    Vec2 shownPosition() const { return shownPosition_; }

    // Player actions (also what the controls call).
    void OnDynamicIslandToggleChanged(bool value);
    void OnPetSelected(int index);
    void OnClosePanel();
    void OnBackToMenu();

    // Open-list height for n pets: padding + rows + gaps, rows capped at maxVisibleItems.
    float ListHeightFor(int petCount) const;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine StartUp();
    Coroutine WaitForDataThenShow(bool animated);
    void LoadSettings();
    void SaveSettings();
    void UpdateUI();
    void PopulatePetDropdown();
    void SizeDropdown(int petCount);
    void UpdateSelectedPetDisplay();
    void ValidateSelectedPet();
    void ShowPanelInternal(bool animated);
    void SyncControls();
    void UpdateSettingsGroupVisibility(bool show, bool animate);
    void StopAnimation();
    bool EnsureSettings();
    void TransitionToStart();
    void LoadStartScene();
    SaveData* CurrentSave() const;

    std::optional<SystemSettingsData> settingsData_;
    Vec2 shownPosition_;
    bool isUpdatingUI_ = false;
    bool leaving_ = false;
    Tween moveTween_, fadeTween_, timeoutTimer_, groupTween_;
    CoroutineHandle waitForData_;
    ScopedConnection backClick_, closeClick_, dimClick_, toggleChange_, dropdownChange_;
};

}  // namespace pomelu
