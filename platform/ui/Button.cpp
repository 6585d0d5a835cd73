/*
 * Keeps a pressed flag from pointer events and derives both the tint and the click from it.
 * Pointer handlers retint at once, while Update compares a snapshot of the inputs, so direct
 * writes to the public fields or a change in a canvas group show on the next Update.
 */
#include "platform/ui/Button.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace pomelu {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction();
}

bool Button::GroupsAllowInteraction() const {
    // Either counter moving makes the stored answer stale; otherwise the walk through the groups
    // is skipped.
    if (groups_.scene != scene_version::Get() || groups_.flags != CanvasGroup::FlagsVersion())
        groups_ = {scene_version::Get(), CanvasGroup::FlagsVersion(), CanvasGroup::EffectiveInteractable(*gameObject())};
    return groups_.interactable;
}

Button::TintInputs Button::CurrentTintInputs() const {
    return {scene_version::Get(), CanvasGroup::FlagsVersion(), targetGraphic.get(), interactable, pressed_,
            normalColor, pressedColor, disabledColor};
}

void Button::Update(float) {
    if (hasTinted_ && tinted_ == CurrentTintInputs()) return;
    RefreshTint();
}

void Button::RefreshTint() {
    // Recorded before the missing-graphic return, so Update doesn't repeat a fruitless lookup
    // until an input changes.
    tinted_ = CurrentTintInputs();
    hasTinted_ = true;
    GameObject* target = targetGraphic.get() ? targetGraphic.get() : gameObject();
    if (tint_.version != scene_version::Get() || tint_.object != target)
        tint_ = {scene_version::Get(), target, target ? target->GetComponent<Graphic>() : nullptr};
    Graphic* g = tint_.graphic;
    if (!g) return;
    if (!IsInteractable()) g->SetTint(disabledColor);
    else if (pressed_) g->SetTint(pressedColor);
    else g->SetTint(normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press that begins while not interactable never counts, even if the button is enabled
    // before release.
    pressed_ = IsInteractable();
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&, bool over) {
    // Saved before the reset, because the click test below needs it.
    bool wasPressed = pressed_;
    pressed_ = false;
    RefreshTint();
    if (wasPressed && over && IsInteractable()) onClick.Emit();
}

void Button::OnPointerCancel() {
    pressed_ = false;
    RefreshTint();
}

void Button::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("targetGraphic", targetGraphic);
}

}  // namespace pomelu
