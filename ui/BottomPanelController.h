#pragma once
// The collapsible bottom bar of the room: slides up and down and keeps one of its four functions
// (heart shop, tools, house, settings) active, opening and closing the matching panel.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class Button;
class UIManager;

class BottomPanelController : public Component {
public:
    POMELU_COMPONENT(BottomPanelController)

    enum class FunctionType { None = 0, HeartShop = 1, Tools = 2, House = 3, Settings = 4 };

    // Settings.
    Ref<GameObject> panelRect;          // the bar that slides (RectTransform)
    Ref<GameObject> buttonRect;         // expand/collapse button, slides with the bar; its Button toggles
    Ref<GameObject> toggleButtonImage;  // Image of that button
    std::string expandSprite, collapseSprite;  // shown while collapsed / expanded
    float buttonExpandedY = 0, buttonCollapsedY = -20;
    float expandedYPosition = 0, collapsedYPosition = -200;
    float animationDuration = 0.3f;
    Ref<GameObject> heartShopButton, toolsButton, houseButton, settingsButton;
    Ref<GameObject> heartShopBackgroundImage, heartShopIconImage;
    std::string heartShopBgNormalSprite, heartShopBgPressedSprite, heartShopIconNormalSprite,
        heartShopIconPressedSprite;
    std::string toolsNormalSprite, toolsPressedSprite, houseNormalSprite, housePressedSprite, settingsNormalSprite,
        settingsPressedSprite;

    // Ignored while sliding; otherwise flips the bar.
    void TogglePanel();
    void ExpandPanel(bool animate);
    void CollapsePanel(bool animate);

    bool IsExpanded() const { return isExpanded_; }
    bool IsAnimating() const { return isAnimating_; }
    FunctionType GetCurrentActiveFunction() const { return currentActiveFunction_; }
    Button* GetHeartShopButton() const;

    // Click of a function button: closes the active function's panel; opens this one unless it was active.
    void OnFunctionButtonClick(FunctionType type);
    // Sets the active function and redraws the buttons, opening or closing nothing.
    void SetActiveFunction(FunctionType type);
    // A panel closed itself: when its function is active, none is.
    void OnFunctionPanelClosed(FunctionType type);
    void ManualUpdateHeartShopButtonState(bool isPressed);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void SetExpanded(bool expanded, bool animate);
    void ApplyButtonsState();
    void UpdateToggleImage();
    void StartSlide(bool animate);
    void OpenFunction(FunctionType type);
    void CloseFunction(FunctionType type);
    void UpdateButtonStates();
    void OnToolkitStateChanged(bool isOpen);
    Coroutine HideSettingsPanelNextFrame();
    Component* SettingsPanel() const;

    bool isExpanded_ = true;
    bool isAnimating_ = false;
    FunctionType currentActiveFunction_ = FunctionType::None;
    Ref<Component> cachedSystemSettingsPanel_;

    // Slide in progress.
    float slideElapsed_ = 0;
    float barStartY_ = 0, barTargetY_ = 0, buttonStartY_ = 0, buttonTargetY_ = 0;

    ScopedConnection clicks_[5];  // four functions + the toggle button
    ScopedConnection toolkitListener_;
};

}  // namespace pomelu
