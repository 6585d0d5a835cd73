/*
 * Drives the bottom bar through two independent states: expanded or collapsed, and which function
 * is active. Changing the first swaps the toggle sprite, enables or disables the function buttons
 * and starts a slide that Update carries on frame by frame. Clicking a function button closes the
 * active function's panel, opens the new one and redraws the buttons. The active function can also
 * be cleared from outside, when the toolkit closes or a panel reports that it has closed.
 */
#include "ui/BottomPanelController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelContracts.h"
#include "ui/UIManager.h"

namespace pomelu {

namespace {
using FunctionType = BottomPanelController::FunctionType;

// Looks the component up on each call. Null means an empty reference or a missing component, and
// callers skip that part.
RectTransform* RectOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<RectTransform>() : nullptr;
}
Image* ImageOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<Image>() : nullptr;
}
Button* ButtonOf(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<Button>() : nullptr;
}
// Shows the pressed or normal sprite, only when the image and both sprites exist.
void ShowState(Image* image, bool pressed, const std::string& normal, const std::string& pressedSprite) {
    if (!image || normal.empty() || pressedSprite.empty()) return;
    image->SetSprite(pressed ? pressedSprite : normal);
}
}  // namespace

void BottomPanelController::Fields(FieldVisitor& v) {
    v("panelRect", panelRect);
    v("buttonRect", buttonRect);
    v("toggleButtonImage", toggleButtonImage);
    v("expandSprite", expandSprite);
    v("collapseSprite", collapseSprite);
    v("buttonExpandedY", buttonExpandedY);
    v("buttonCollapsedY", buttonCollapsedY);
    v("expandedYPosition", expandedYPosition);
    v("collapsedYPosition", collapsedYPosition);
    v("animationDuration", animationDuration);
    v("heartShopButton", heartShopButton);
    v("toolsButton", toolsButton);
    v("houseButton", houseButton);
    v("settingsButton", settingsButton);
    v("heartShopBackgroundImage", heartShopBackgroundImage);
    v("heartShopIconImage", heartShopIconImage);
    v("heartShopBgNormalSprite", heartShopBgNormalSprite);
    v("heartShopBgPressedSprite", heartShopBgPressedSprite);
    v("heartShopIconNormalSprite", heartShopIconNormalSprite);
    v("heartShopIconPressedSprite", heartShopIconPressedSprite);
    v("toolsNormalSprite", toolsNormalSprite);
    v("toolsPressedSprite", toolsPressedSprite);
    v("houseNormalSprite", houseNormalSprite);
    v("housePressedSprite", housePressedSprite);
    v("settingsNormalSprite", settingsNormalSprite);
    v("settingsPressedSprite", settingsPressedSprite);
}

// Puts the bar in its expanded place without a slide, so flag, positions, sprite and buttons agree
// before the first click can arrive.
void BottomPanelController::Start() {
    if (auto* bar = RectOf(panelRect)) bar->anchoredPosition.y = expandedYPosition;
    if (auto* button = RectOf(buttonRect)) button->anchoredPosition.y = buttonExpandedY;
    isExpanded_ = true;
    UpdateToggleImage();
    ApplyButtonsState();

    // The two arrays run in parallel: entry i of each, and clicks_[i], belong to the same
    // function. Slot 4 of clicks_ is kept for the toggle button, so a fifth function needs a
    // larger array.
    const Ref<GameObject>* buttons[] = {&heartShopButton, &toolsButton, &houseButton, &settingsButton};
    const FunctionType types[] = {FunctionType::HeartShop, FunctionType::Tools, FunctionType::House,
                                  FunctionType::Settings};
    for (int i = 0; i < 4; ++i) {
        if (Button* b = ButtonOf(*buttons[i])) {
            // Copied into a local so that the listener holds the value itself and not a reference
            // into an array that ends with Start.
            FunctionType type = types[i];
            clicks_[i] = b->onClick.Connect([this, type] { OnFunctionButtonClick(type); });
        }
    }
    if (Button* toggle = ButtonOf(buttonRect)) clicks_[4] = toggle->onClick.Connect([this] { TogglePanel(); });
    UpdateButtonStates();

    // The cast goes from the interface across to Component, which works only if the found object
    // is both. A panel that was not found stays null through the cast and ends in the error below.
    auto* settings = dynamic_cast<Component*>(engine().scenes().FindObjectOfType<ISystemSettingsPanel>(true));
    if (settings) {
        cachedSystemSettingsPanel_ = Ref<Component>(settings);
        StartCoroutine(HideSettingsPanelNextFrame());
    } else {
        engine().log().Error("场景中未找到SystemSettingsPanel！请确保场景中存在SystemSettingsPanel组件。");
    }

    if (UIManager* ui = UIManager::Instance()) {
        toolkitListener_ = ui->OnToolkitStateChanged.Connect([this](bool open) { OnToolkitStateChanged(open); });
    }
}

// The listeners capture this, so they must not outlive the bar.
void BottomPanelController::OnDestroy() {
    for (auto& c : clicks_)
        c.Disconnect();
    toolkitListener_.Disconnect();
}

Coroutine BottomPanelController::HideSettingsPanelNextFrame() {
    co_await NextFrame();
    // Looked up again after the wait, since the panel may have been destroyed during that frame.
    if (Component* c = cachedSystemSettingsPanel_.get()) {
        if (auto* panel = dynamic_cast<ISystemSettingsPanel*>(c)) panel->HidePanel(false);
        // The hidden panel is also deactivated, which is why OpenFunction activates its object
        // before showing it.
        c->gameObject()->SetActive(false);
    }
}

Component* BottomPanelController::SettingsPanel() const { return cachedSystemSettingsPanel_.get(); }

Button* BottomPanelController::GetHeartShopButton() const { return ButtonOf(heartShopButton); }

// --- sliding --------------------------------------------------------------------------------------

void BottomPanelController::TogglePanel() {
    if (isAnimating_) return;
    SetExpanded(!isExpanded_, true);
}

// Not blocked by a running slide, unlike TogglePanel. The flag changes when a slide starts, so a
// call during a collapse turns the bar round from where it is, while a call during an expansion
// returns at once.
void BottomPanelController::ExpandPanel(bool animate) {
    if (isExpanded_) return;
    SetExpanded(true, animate);
}

void BottomPanelController::CollapsePanel(bool animate) {
    if (!isExpanded_) return;
    SetExpanded(false, animate);
}

void BottomPanelController::SetExpanded(bool expanded, bool animate) {
    // The flag must be set first: the three calls below read it to choose sprite, button state and
    // target positions.
    isExpanded_ = expanded;
    UpdateToggleImage();
    ApplyButtonsState();
    StartSlide(animate);
}

void BottomPanelController::UpdateToggleImage() {
    Image* image = ImageOf(toggleButtonImage);
    const std::string& sprite = isExpanded_ ? collapseSprite : expandSprite;
    // An empty sprite name leaves the present image in place.
    if (image && !sprite.empty()) image->SetSprite(sprite);
}

// The function buttons follow the flag and not the slide, so they go dead as soon as a collapse
// begins. The toggle button is left out, as it has to stay clickable to bring the bar back.
void BottomPanelController::ApplyButtonsState() {
    for (auto* ref : {&heartShopButton, &toolsButton, &houseButton, &settingsButton})
        if (Button* b = ButtonOf(*ref)) b->SetInteractable(isExpanded_);
}

void BottomPanelController::StartSlide(bool animate) {
    barTargetY_ = isExpanded_ ? expandedYPosition : collapsedYPosition;
    buttonTargetY_ = isExpanded_ ? buttonExpandedY : buttonCollapsedY;
    auto* bar = RectOf(panelRect);
    auto* button = RectOf(buttonRect);
    // A duration of zero or less also takes this path, which keeps Update from dividing by zero.
    // Clearing the flag stops a slide that was already running.
    if (!animate || animationDuration <= 0) {
        if (bar) bar->anchoredPosition.y = barTargetY_;
        if (button) button->anchoredPosition.y = buttonTargetY_;
        isAnimating_ = false;
        return;
    }
    // Starts from the current position, not from the opposite end, so reversing halfway causes no
    // jump.
    barStartY_ = bar ? bar->anchoredPosition.y : 0;
    buttonStartY_ = button ? button->anchoredPosition.y : 0;
    slideElapsed_ = 0;
    isAnimating_ = true;
}

void BottomPanelController::Update(float dt) {
    if (!isAnimating_) return;
    auto* bar = RectOf(panelRect);
    auto* button = RectOf(buttonRect);
    if (slideElapsed_ < animationDuration) {
        slideElapsed_ += dt;
        // The clamp keeps a long frame from overshooting: 0.5 elapsed of 0.3 gives 1, not 1.67.
        float t = std::clamp(slideElapsed_ / animationDuration, 0.0f, 1.0f);
        // Fast at first, then slowing down. Halfway in time, t = 0.5 gives 1 - 0.25 = 0.75, so a
        // bar going from 0 to -200 is already at -150.
        float eased = 1 - (1 - t) * (1 - t);
        if (bar) bar->anchoredPosition.y = barStartY_ + eased * (barTargetY_ - barStartY_);
        if (button) button->anchoredPosition.y = buttonStartY_ + eased * (buttonTargetY_ - buttonStartY_);
    }
    // Writes the exact targets, so no rounding is left over from the interpolation. Being a
    // separate test, it also ends the slide if the duration was shortened below the elapsed time.
    if (slideElapsed_ >= animationDuration) {
        if (bar) bar->anchoredPosition.y = barTargetY_;
        if (button) button->anchoredPosition.y = buttonTargetY_;
        isAnimating_ = false;
    }
}

// --- functions ------------------------------------------------------------------------------------

void BottomPanelController::OnFunctionButtonClick(FunctionType type) {
    // A click on the active function closes it and leaves none active.
    if (type == currentActiveFunction_) {
        CloseFunction(type);
        currentActiveFunction_ = FunctionType::None;
    } else {
        // The old function is closed before the new one opens, so two panels are not opened side
        // by side from this bar.
        if (currentActiveFunction_ != FunctionType::None) CloseFunction(currentActiveFunction_);
        // Closing the toolkit above may already have cleared the active function; that is fine.
        OpenFunction(type);
        // Set after the closing and opening calls, so a toolkit signal raised during the close
        // cannot wipe out the new choice. From Tools to Settings, the value goes from Tools to
        // None to Settings.
        currentActiveFunction_ = type;
    }
    UpdateButtonStates();
}

void BottomPanelController::SetActiveFunction(FunctionType type) {
    currentActiveFunction_ = type;
    UpdateButtonStates();
}

void BottomPanelController::OnFunctionPanelClosed(FunctionType type) {
    // A late report from a panel that is no longer the active one is ignored: if Settings is
    // active and HeartShop reports closing, Settings stays marked.
    if (type != currentActiveFunction_) return;
    currentActiveFunction_ = FunctionType::None;
    UpdateButtonStates();
}

void BottomPanelController::OnToolkitStateChanged(bool isOpen) {
    // Reacts only to closing. An opening toolkit does not mark Tools as active here;
    // OnFunctionButtonClick or SetActiveFunction does that.
    if (!isOpen && currentActiveFunction_ == FunctionType::Tools) {
        currentActiveFunction_ = FunctionType::None;
        UpdateButtonStates();
    }
}

void BottomPanelController::OpenFunction(FunctionType type) {
    switch (type) {
        case FunctionType::HeartShop:
            // The shop is searched for on each opening, whereas the settings panel comes from the
            // reference stored in Start.
            if (auto* shop = engine().scenes().FindObjectOfType<IHeartShop>()) shop->OpenShop();
            else engine().log().Warning("HeartShopController未找到！");
            break;
        case FunctionType::Tools:
            if (UIManager* ui = UIManager::Instance()) ui->OpenToolkit();
            else engine().log().Warning("UIManager未找到！");
            break;
        case FunctionType::Settings:
            if (Component* c = SettingsPanel()) {
                // The object has to be active before ShowPanel, because Start's coroutine left it
                // inactive.
                c->gameObject()->SetActive(true);
                if (auto* panel = dynamic_cast<ISystemSettingsPanel*>(c)) panel->ShowPanel(true);
            } else {
                engine().log().Error("系统设置面板未找到！请确保场景中存在SystemSettingsPanel组件。");
            }
            break;
        case FunctionType::House:
        case FunctionType::None:
            break;
    }
}

void BottomPanelController::CloseFunction(FunctionType type) {
    switch (type) {
        case FunctionType::HeartShop:
            if (auto* shop = engine().scenes().FindObjectOfType<IHeartShop>()) shop->CloseShop();
            break;
        case FunctionType::Tools:
            if (UIManager* ui = UIManager::Instance()) ui->CloseToolkit();
            break;
        case FunctionType::Settings:
            // Casting a null panel gives null again, so a missing settings panel also ends in the
            // error branch.
            if (auto* panel = dynamic_cast<ISystemSettingsPanel*>(SettingsPanel())) panel->HidePanel(true);
            else engine().log().Error("系统设置面板未找到！");
            break;
        case FunctionType::House:
        case FunctionType::None:
            break;
    }
}

// Redraws all four buttons from the single active value, so at most one is drawn pressed and the
// previous one returns to normal in the same pass.
void BottomPanelController::UpdateButtonStates() {
    auto active = [this](FunctionType t) { return currentActiveFunction_ == t; };
    if (ButtonOf(heartShopButton)) ManualUpdateHeartShopButtonState(active(FunctionType::HeartShop));
    if (ButtonOf(toolsButton))
        ShowState(ImageOf(toolsButton), active(FunctionType::Tools), toolsNormalSprite, toolsPressedSprite);
    if (ButtonOf(houseButton))
        ShowState(ImageOf(houseButton), active(FunctionType::House), houseNormalSprite, housePressedSprite);
    if (ButtonOf(settingsButton))
        ShowState(ImageOf(settingsButton), active(FunctionType::Settings), settingsNormalSprite, settingsPressedSprite);
}

// The heart shop button is drawn with two separate images, background and icon, each with its own
// pair of sprites. The other three buttons swap the image on the button object itself.
void BottomPanelController::ManualUpdateHeartShopButtonState(bool isPressed) {
    ShowState(ImageOf(heartShopBackgroundImage), isPressed, heartShopBgNormalSprite, heartShopBgPressedSprite);
    ShowState(ImageOf(heartShopIconImage), isPressed, heartShopIconNormalSprite, heartShopIconPressedSprite);
}

}  // namespace pomelu
