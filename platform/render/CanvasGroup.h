#pragma once
// Opacity and interaction group over an object and its children.
#include "platform/core/Component.h"

namespace pomelu {

class GameObject;

class CanvasGroup : public Component {
public:
    POMELU_COMPONENT(CanvasGroup)

    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // When set, groups above this one do not apply to it or its children.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Product of the alphas of the enabled groups on the object and its parents (1 without groups).
    static float EffectiveAlpha(const GameObject& obj);
    // False when any enabled group on the object or its parents is not interactable.
    static bool EffectiveInteractable(const GameObject& obj);
    // False when any enabled group on the object or its parents does not block raycasts.
    static bool EffectiveBlocksRaycasts(const GameObject& obj);

    // alpha, interactable, blocksRaycasts, ignoreParentGroups.
    void Fields(FieldVisitor& v) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace pomelu
