#pragma once
// A value bar: value between min and max, shown by stretching the fill rectangle from the left;
// dragging on it sets the value when interactable.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/ui/UIPointerHandler.h"

namespace pomelu {

class GameObject;

class Slider : public Component, public UIPointerHandler {
public:
    POMELU_COMPONENT(Slider)

    Signal<float> onValueChanged;
    bool interactable = true;
    bool wholeNumbers = false;
    Ref<GameObject> fillRect;  // its anchorMax.x follows the value

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);  // keeps the value inside
    float value() const { return value_; }
    // Clamps (and rounds for wholeNumbers); fires onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    // minValue, maxValue, value, wholeNumbers, interactable, fillRect.
    void Fields(FieldVisitor& v) override;

private:
    float Clean(float v) const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace pomelu
