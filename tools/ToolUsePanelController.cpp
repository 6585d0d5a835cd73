/*
 * Slides and fades the instruction panel in and out and passes its cancel button on to
 * ToolInteractionManager. EnsureInit records the shown and hidden positions and starts the panel
 * hidden; ShowPanel and HidePanel call it first, so they also work before Awake. Both drive the
 * same two tweens and stop the old ones before going on. A fully hidden panel is an inactive
 * object.
 */
#include "tools/ToolUsePanelController.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/ToolInteractionManager.h"

namespace pomelu {

void ToolUsePanelController::Fields(FieldVisitor& v) {
    v("instructionText", instructionText);
    v("cancelButton", cancelButton);
    v("animationDuration", animationDuration);
    v("animationEase", animationEase);
}

void ToolUsePanelController::Awake() { EnsureInit(); }

// initialized_ is set before the work because HidePanel at the end calls back into this method and
// would otherwise recurse without end. It also keeps a late Awake from hiding a panel that has
// just been shown.
void ToolUsePanelController::EnsureInit() {
    if (initialized_) return;
    initialized_ = true;
    rect_ = gameObject()->GetComponent<RectTransform>();
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
    // Must be read before the first hide moves the panel. A layout position of (0, 40) gives a
    // hidden position of (0, -60).
    showPosition_ = rect_ ? rect_->anchoredPosition : Vec2{};
    hidePosition_ = {showPosition_.x, showPosition_.y - 100};
    if (GameObject* b = cancelButton.get())
        if (auto* button = b->GetComponent<Button>()) {
            cancelListener_ = button->onClick.Connect([this] { OnCancelButtonClick(); });
        }
    HidePanel(false);
}

// The click handler captures this, so it has to be disconnected before the object goes.
void ToolUsePanelController::OnDestroy() {
    KillAnimation();
    cancelListener_.Disconnect();
}

void ToolUsePanelController::KillAnimation() {
    move_.Kill();
    fade_.Kill();
}

void ToolUsePanelController::SetInstructionText(const std::string& text) {
    if (GameObject* g = instructionText.get())
        if (auto* t = g->GetComponent<Text>()) t->SetText(text);
}

std::string ToolUsePanelController::InstructionText() const {
    GameObject* g = instructionText.get();
    auto* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}

void ToolUsePanelController::ShowPanel(bool animated) {
    EnsureInit();
    KillAnimation();  // a hide still running must not deactivate the panel afterwards
    gameObject()->SetActive(true);
    Ref<RectTransform> rect = rect_;
    Ref<CanvasGroup> group = group_;
    if (animated && rect && group) {
        // Each animated show starts from the hidden state, even if the panel was still partly
        // visible.
        rect->anchoredPosition = hidePosition_;
        group->SetAlpha(0);
        move_ = To([rect] { return rect ? rect->anchoredPosition : Vec2{}; }, [rect](Vec2 p) { if (rect) rect->anchoredPosition = p; },
                   showPosition_, animationDuration)
                    .SetEase(animationEase)
                    .SetLink(gameObject());
        // The fade takes 0.7 of the slide time: 0.21 seconds for a duration of 0.3.
        fade_ = To([group] { return group ? group->alpha() : 0.0f; }, [group](float a) { if (group) group->SetAlpha(a); }, 1.0f,
                   animationDuration * 0.7f)
                    .SetLink(gameObject());
    } else {
        if (rect) rect->anchoredPosition = showPosition_;
        if (group) group->SetAlpha(1);
    }
    if (group) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    ShowCancelButton();
}

// An inactive panel takes the direct path below, which sets the final state without tweens.
void ToolUsePanelController::HidePanel(bool animated) {
    EnsureInit();
    Ref<RectTransform> rect = rect_;
    Ref<CanvasGroup> group = group_;
    GameObject* self = gameObject();
    if (animated && rect && group && self->activeInHierarchy()) {
        KillAnimation();
        // Starts from the current position, so hiding during a show turns back without a jump.
        move_ = To([rect] { return rect ? rect->anchoredPosition : Vec2{}; }, [rect](Vec2 p) { if (rect) rect->anchoredPosition = p; },
                   hidePosition_, animationDuration)
                    .SetEase(animationEase)
                    .SetLink(self);
        Ref<GameObject> ref(self);
        // The end of the fade, not of the slide, switches the panel off. Until then it still takes
        // input.
        fade_ = To([group] { return group ? group->alpha() : 0.0f; }, [group](float a) { if (group) group->SetAlpha(a); }, 0.0f,
                   animationDuration * 0.7f)
                    .SetLink(self)
                    .OnComplete([group, ref] {
                        if (group) {
                            group->SetInteractable(false);
                            group->SetBlocksRaycasts(false);
                        }
                        if (GameObject* g = ref.get()) g->SetActive(false);
                    });
        return;
    }
    KillAnimation();
    if (rect) rect->anchoredPosition = hidePosition_;
    if (group) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    self->SetActive(false);
}

void ToolUsePanelController::ShowCancelButton() {
    if (GameObject* b = cancelButton.get()) b->SetActive(true);
}

void ToolUsePanelController::HideCancelButton() {
    if (GameObject* b = cancelButton.get()) b->SetActive(false);
}

// Does not hide the panel itself: CancelToolUse does so through EndUse.
void ToolUsePanelController::OnCancelButtonClick() {
    if (auto* m = ToolInteractionManager::Instance()) m->CancelToolUse();
}

}  // namespace pomelu
