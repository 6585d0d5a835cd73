/*
 * Runs the toolkit panel from two inputs: the UI manager's open/closed signal and clicks on its
 * own buttons. Awake records the resting position, wires the buttons and hides the panel. One
 * frame after Start it subscribes to the signal and matches the current state. Opening selects the
 * first tool and plays a slide and fade; closing clears the selection and plays them back. The
 * selected index, -1 for none, ties the tool buttons to the use button, which passes that index to
 * the tool manager.
 */
#include "tools/ToolkitPanelController.h"

#include <fmt/format.h>

#include "core/SharedInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/ToolInteractionManager.h"
#include "ui/UIManager.h"

namespace pomelu {

namespace {
// Gives null both for an empty reference and for an object without a T, so callers need a single
// check.
template <class T> T* Get(const Ref<GameObject>& ref) {
    GameObject* g = ref.get();
    return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace

// The visitor sees the quoted names, so renaming a member alone does not change them.
void ToolkitPanelController::Fields(FieldVisitor& v) {
    v("closeButton", closeButton);
    v("useToolButton", useToolButton);
    v("toolButtons", toolButtons);
    v("toolIcons", toolIcons);
    v("toolLabels", toolLabels);
    v("selectedToolDescription", selectedToolDescription);
    v("toolSelectionIndicator", toolSelectionIndicator);
    v("animationDuration", animationDuration);
    v("animationEase", animationEase);
    v("hiddenPosition", hiddenPosition);
}

// Resolves the path on each call instead of caching it. An index out of range, a path that finds
// nothing and an object without a Button all give null, which callers must handle.
Button* ToolkitPanelController::ToolButton(int i) const {
    if (i < 0 || i >= static_cast<int>(toolButtons.size())) return nullptr;
    Transform* t = transform().Find(toolButtons[i]);
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

Image* ToolkitPanelController::ToolIcon(int i) const {
    if (i < 0 || i >= static_cast<int>(toolIcons.size())) return nullptr;
    Transform* t = transform().Find(toolIcons[i]);
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

Button* ToolkitPanelController::UseButton() const { return Get<Button>(useToolButton); }
Text* ToolkitPanelController::Description() const { return Get<Text>(selectedToolDescription); }

// The order matters: the shown position is read while the panel still stands where the layout put
// it, and SetHiddenState comes last because it moves the panel away from there.
void ToolkitPanelController::Awake() {
    auto& log = engine().log();
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) log.Error("ToolkitPanelController: 缺少RectTransform组件！");
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
    // Only logs what is missing; setup continues, and later code skips absent parts one by one.
    CheckReferences();
    shownPosition_ = rect_ ? rect_->anchoredPosition : Vec2{};

    if (auto* b = Get<Button>(closeButton))
        listeners_.push_back(b->onClick.Connect([this] { OnCloseButtonClick(); }));
    else log.Warning("ToolkitPanelController: 关闭按钮未设置");
    if (auto* b = UseButton()) {
        listeners_.push_back(b->onClick.Connect([this] { OnUseToolButtonClick(); }));
        // Stays off until SelectTool turns it on, because without a selection there is no index to
        // start a use with.
        b->SetInteractable(false);
    } else {
        log.Warning("ToolkitPanelController: 使用按钮未设置");
    }
    if (toolButtons.empty()) log.Warning("ToolkitPanelController: 没有工具按钮");
    // Each listener captures its own copy of i, so a click reports the slot it was connected for.
    for (int i = 0; i < static_cast<int>(toolButtons.size()); ++i)
        if (auto* b = ToolButton(i))
            listeners_.push_back(b->onClick.Connect([this, i] { OnToolButtonClick(i); }));
    StartCoroutine(LoadToolInformationWhenReady());

    if (GameObject* marker = toolSelectionIndicator.get()) marker->SetActive(false);
    if (Text* d = Description()) {
        d->SetText("");
        d->gameObject()->SetActive(false);
    }
    SetHiddenState();
}

void ToolkitPanelController::CheckReferences() {
    auto& log = engine().log();
    if (toolButtons.empty()) log.Error("ToolkitPanelController: toolButtons数组未设置或为空！");
    if (toolIcons.empty()) log.Error("ToolkitPanelController: toolIcons数组未设置或为空！");
    for (int i = 0; i < static_cast<int>(toolButtons.size()); ++i)
        if (!ToolButton(i)) log.Error(fmt::format("ToolkitPanelController: toolButtons[{0}]为空！", i));
    for (int i = 0; i < static_cast<int>(toolIcons.size()); ++i)
        if (!ToolIcon(i)) log.Error(fmt::format("ToolkitPanelController: toolIcons[{0}]为空！", i));
    if (!Description()) log.Error("ToolkitPanelController: selectedToolDescription未设置！");
    // A warning is enough: with 5 buttons and 3 icons, ToolIcon(3) and ToolIcon(4) return null and
    // those slots simply have no icon to fill.
    if (toolButtons.size() != toolIcons.size())
        log.Warning(fmt::format("ToolkitPanelController: 数组长度不一致！按钮:{0}, 图标:{1}", toolButtons.size(),
                                toolIcons.size()));
}

// Jumps to the hidden state. Running tweens are killed first, since they would otherwise go on
// writing position and alpha over the values set here.
void ToolkitPanelController::SetHiddenState() {
    KillAnimation();
    if (group_) {
        group_->SetAlpha(0);
        group_->SetInteractable(false);
        group_->SetBlocksRaycasts(false);
    }
    // The offset is added to the shown position, not to the current one, so repeated calls do not
    // drift. Shown at (10, 20) with offset (0, 50), the panel hides at (10, 70).
    if (rect_) rect_->anchoredPosition = shownPosition_ + hiddenPosition;
}

void ToolkitPanelController::Start() {
    started_ = true;
    StartCoroutine(SubscribeNextFrame());
}

// The enable before Start is skipped because Start schedules the first subscription itself. Later
// enables subscribe again and so bring the panel in line with the toolkit state.
void ToolkitPanelController::OnEnable() {
    if (started_) Subscribe();
}

// A state change during the waited frame is not lost: Subscribe reads the current state as well as
// listening for new ones.
Coroutine ToolkitPanelController::SubscribeNextFrame() {
    co_await NextFrame();
    Subscribe();
}

void ToolkitPanelController::Subscribe() {
    // Dropping the old connection first keeps one handler however often the object is enabled.
    Unsubscribe();
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine().log().Error("ToolkitPanelController: 无法获取UIManager实例，请确保场景中有UIManager对象！");
        return;
    }
    toolkitListener_ = ui->OnToolkitStateChanged.Connect([this](bool open) { OnToolkitStateChanged(open); });
    // Catches up with the present state. Re-enabling while the toolkit is open therefore replays
    // the opening and selects the first tool again.
    if (ui->IsToolkitOpen()) ShowPanel(true);
    else HidePanel(false);
}

void ToolkitPanelController::Unsubscribe() {
    toolkitListener_.Disconnect();
}

// The listeners capture this, so they are disconnected before the object goes away.
void ToolkitPanelController::OnDestroy() {
    for (auto& l : listeners_)
        l.Disconnect();
    listeners_.clear();
    Unsubscribe();
    KillAnimation();
}

// Checks once per frame, with no time limit, until the tool manager exists, then fills the slots
// once.
Coroutine ToolkitPanelController::LoadToolInformationWhenReady() {
    while (!ExistingService<ToolInteractionManager>()) co_await NextFrame();
    LoadToolInformation();
}

void ToolkitPanelController::LoadToolInformation() {
    ToolInteractionManager* manager = ToolInteractionManager::Instance();
    if (!manager) return;
    auto tools = manager->GetTools();
    // An empty list leaves the slots as they were.
    if (tools.empty()) {
        engine().log().Error("ToolkitPanelController: 无法获取工具信息数组");
        return;
    }
    int buttons = static_cast<int>(toolButtons.size()), count = static_cast<int>(tools.size());
    for (int i = 0; i < buttons; ++i) {
        Button* b = ToolButton(i);
        Image* icon = ToolIcon(i);
        // A slot counts as filled only if the list reaches it and its entry is not null. With 5
        // buttons and 3 tools, slots 3 and 4 lose their icon, get a disabled button and an empty
        // label.
        bool has = i < count && tools[i];
        if (has && icon) {
            icon->SetSprite(tools[i]->toolIcon);
            // A tool without an icon keeps its slot usable; only the image is hidden.
            icon->gameObject()->SetActive(!tools[i]->toolIcon.empty());
        } else if (icon) {
            icon->gameObject()->SetActive(false);
        }
        if (b) b->SetInteractable(has);
        if (i < static_cast<int>(toolLabels.size()))
            if (Transform* t = transform().Find(toolLabels[i]))
                if (auto* label = t->gameObject()->GetComponent<Text>()) label->SetText(has ? tools[i]->toolName : "");
    }
}

void ToolkitPanelController::OnToolkitStateChanged(bool isOpen) {
    if (isOpen) {
        ShowPanel(true);
    } else {
        // Clears the selection before the hide animation, so the marker and description disappear
        // at once while the panel is still fading.
        UnselectTool();
        HidePanel(true);
    }
}

// Does not hide the panel directly. It asks the UI manager to close the toolkit, and the hiding is
// done in OnToolkitStateChanged.
void ToolkitPanelController::OnCloseButtonClick() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseToolkit();
}

void ToolkitPanelController::OnToolButtonClick(int index) {
    ToolInteractionManager* manager = ToolInteractionManager::Instance();
    if (!manager) {
        engine().log().Error("ToolInteractionManager实例不存在！");
        return;
    }
    auto tools = manager->GetTools();
    if (index >= 0 && index < static_cast<int>(tools.size())) {
        // A second click on the selected tool works as a toggle and clears the selection.
        if (index == selectedToolIndex_) UnselectTool();
        else SelectTool(index);
        return;
    }
    engine().log().Error(fmt::format("工具索引无效: {0}", index));
}

void ToolkitPanelController::SelectTool(int index) {
    // Checked against the buttons, whereas OnToolButtonClick checks against the tools; the two
    // lists may differ in length.
    if (index < 0 || index >= static_cast<int>(toolButtons.size())) return;
    selectedToolIndex_ = index;
    Button* b = ToolButton(index);
    if (GameObject* marker = toolSelectionIndicator.get()) {
        marker->SetActive(true);
        auto* m = marker->GetComponent<RectTransform>();
        auto* br = b ? b->gameObject()->GetComponent<RectTransform>() : nullptr;
        // Copies the anchored position as is, so the marker lands on the button only if both share
        // the same parent and anchors.
        if (m && br) m->anchoredPosition = br->anchoredPosition;
    }
    if (Button* use = UseButton()) use->SetInteractable(true);
    if (auto* manager = ExistingService<ToolInteractionManager>()) {
        auto tools = manager->GetTools();
        if (index < static_cast<int>(tools.size()) && tools[index])
            if (Text* d = Description()) {
                d->SetText(tools[index]->toolDescription);
                // A tool with an empty description hides the text object instead of leaving a
                // blank one on show.
                d->gameObject()->SetActive(!tools[index]->toolDescription.empty());
            }
    }
}

void ToolkitPanelController::UnselectTool() {
    selectedToolIndex_ = -1;
    if (GameObject* marker = toolSelectionIndicator.get()) marker->SetActive(false);
    if (Button* use = UseButton()) use->SetInteractable(false);
    if (Text* d = Description()) {
        d->SetText("");
        d->gameObject()->SetActive(false);
    }
}

void ToolkitPanelController::OnUseToolButtonClick() {
    if (selectedToolIndex_ < 0) return;
    if (auto* manager = ToolInteractionManager::Instance()) manager->StartToolUse(selectedToolIndex_);
}

// Does nothing until the manager has tools and the panel has buttons, so opening early leaves the
// selection unchanged.
void ToolkitPanelController::SelectFirstToolIfAvailable() {
    auto* manager = ExistingService<ToolInteractionManager>();
    if (manager && !manager->GetTools().empty() && !toolButtons.empty()) SelectTool(0);
}

void ToolkitPanelController::KillAnimation() {
    move_.Kill();
    fade_.Kill();
}

// Input is enabled before the animation, so the panel can be clicked while it is still sliding in.
// Without a rect or group it jumps to the final state with whichever part exists.
void ToolkitPanelController::ShowPanel(bool animated) {
    KillAnimation();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Ref<RectTransform> rect = rect_;
    Ref<CanvasGroup> group = group_;
    if (group) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    SelectFirstToolIfAvailable();
    if (!animated || !rect || !group) {
        if (group) group->SetAlpha(1);
        if (rect) rect->anchoredPosition = shownPosition_;
        return;
    }
    // Starts from the fully hidden state even when a hide was under way, so an animated opening
    // always covers the whole distance.
    rect->anchoredPosition = shownPosition_ + hiddenPosition;
    group->SetAlpha(0);
    // The callbacks hold their own references and test them on each step, so they do not depend on
    // this controller's members.
    move_ = To([rect] { return rect ? rect->anchoredPosition : Vec2{}; }, [rect](Vec2 p) { if (rect) rect->anchoredPosition = p; }, shownPosition_,
               animationDuration)
                .SetEase(animationEase)
                .SetLink(gameObject());
    // Runs for 70% of the slide time: with a duration of 0.3, the fade ends after 0.21 seconds,
    // before the movement does.
    fade_ = To([group] { return group ? group->alpha() : 0.0f; }, [group](float a) { if (group) group->SetAlpha(a); }, 1.0f,
               animationDuration * 0.7f)
                .SetLink(gameObject());
}

void ToolkitPanelController::HidePanel(bool animated) {
    if (!gameObject()->activeInHierarchy()) return;
    KillAnimation();
    Ref<RectTransform> rect = rect_;
    Ref<CanvasGroup> group = group_;
    if (!animated || !rect || !group) {
        SetHiddenState();
        return;
    }
    // Unlike ShowPanel, sets no starting values: an interrupted opening turns back from where it
    // stands.
    move_ = To([rect] { return rect ? rect->anchoredPosition : Vec2{}; }, [rect](Vec2 p) { if (rect) rect->anchoredPosition = p; },
               shownPosition_ + hiddenPosition, animationDuration)
                .SetEase(animationEase)
                .SetLink(gameObject());
    fade_ = To([group] { return group ? group->alpha() : 0.0f; }, [group](float a) { if (group) group->SetAlpha(a); }, 0.0f,
               animationDuration * 0.7f)
                .SetLink(gameObject())
                .OnComplete([group] {
                    // Input is switched off only when the fade completes, so the panel still
                    // receives clicks while fading out.
                    if (group) {
                        group->SetInteractable(false);
                        group->SetBlocksRaycasts(false);
                    }
                });
}

}  // namespace pomelu
