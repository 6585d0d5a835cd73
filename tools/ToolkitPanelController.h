#pragma once
// The toolkit: a fixed row of tool buttons with the tools' icons, a marker on the selected one, the
// selected tool's description, a use button and a close button. It opens and closes with the UI
// manager's toolkit state; the use button starts the tool use with the selected tool.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class UIManager;

class ToolkitPanelController : public Component, public IToolkitPanel {
public:
    POMELU_COMPONENT(ToolkitPanelController)

    // Settings. Tool buttons and icons are paths below the panel, slot i showing tool i.
    Ref<GameObject> closeButton;
    Ref<GameObject> useToolButton;
    std::vector<std::string> toolButtons;
    std::vector<std::string> toolIcons;
    std::vector<std::string> toolLabels;  // optional: texts showing the tools' names
    Ref<GameObject> selectedToolDescription;  // Text
    Ref<GameObject> toolSelectionIndicator;   // moved onto the selected button
    float animationDuration = 0.3f;
    Ease animationEase = Ease::OutBack;
    Vec2 hiddenPosition{0, 50};  // offset of the hidden panel from its shown position

    void ShowPanel(bool animated);
    void HidePanel(bool animated);
    void SelectTool(int index);
    void UnselectTool();
    void OnToolButtonClick(int index);
    void OnUseToolButtonClick();
    void OnCloseButtonClick();
    void OnToolkitStateChanged(bool isOpen);
    void SelectFirstToolIfAvailable();
    void LoadToolInformation();

    int SelectedToolIndex() const { return selectedToolIndex_; }
    Vec2 shownPosition() const { return shownPosition_; }
    Button* ToolButton(int i) const;
    Image* ToolIcon(int i) const;
    Button* UseButton() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CheckReferences();
    void Subscribe();
    void Unsubscribe();
    void SetHiddenState();
    void KillAnimation();
    Coroutine SubscribeNextFrame();
    Coroutine LoadToolInformationWhenReady();
    Text* Description() const;

    Ref<RectTransform> rect_;
    Ref<CanvasGroup> group_;
    Vec2 shownPosition_{};
    TweenHandle move_, fade_;
    int selectedToolIndex_ = -1;
    bool started_ = false;

    std::vector<ScopedConnection> listeners_;
    ScopedConnection toolkitListener_;
};

}  // namespace pomelu
