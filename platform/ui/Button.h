#pragma once
// A clickable element: fires onClick when a press that began on it is released over it. Tints its
// image (the Image on the same object, or targetGraphic) with the colour of its state.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

class Graphic;
class GameObject;

class Button : public Component, public UIPointerHandler {
public:
    POMELU_COMPONENT(Button)

    Signal<> onClick;
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
    Ref<GameObject> targetGraphic;  // none: the graphic on this object

    void SetInteractable(bool v) { interactable = v; RefreshTint(); }
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Fires onClick as a click would (ignores interactable).
    void Click() { onClick.Emit(); }

    void Start() override { RefreshTint(); }
    // Tints again only when something the tint depends on changed.
    void Update(float) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&, bool over) override;
    void OnPointerCancel() override;

    // interactable, normalColor, pressedColor, disabledColor, targetGraphic.
    void Fields(FieldVisitor& v) override;

private:
    void RefreshTint();
    bool GroupsAllowInteraction() const;
    bool pressed_ = false;
    // The canvas groups' answer, asked every frame and kept until the groups or the scenes change.
    struct GroupsAnswer {
        std::uint64_t scene = 0, flags = 0;
        bool interactable = true;
    };
    mutable GroupsAnswer groups_;
    // The graphic to tint, looked up again when the target or the scenes change.
    struct TintTarget {
        std::uint64_t version = 0;
        const GameObject* object = nullptr;
        Graphic* graphic = nullptr;
    };
    TintTarget tint_;
    // What the last tint was made from; Update does nothing while it holds.
    struct TintInputs {
        std::uint64_t scene = 0, flags = 0;
        const GameObject* target = nullptr;
        bool interactable = false, pressed = false;
        Color normal, pressedC, disabled;
        bool operator==(const TintInputs&) const = default;
    };
    TintInputs CurrentTintInputs() const;
    TintInputs tinted_;
    bool hasTinted_ = false;
};

}  // namespace pomelu
