#pragma once
// Opacity and interaction group over an object and its children.
#include <cstdint>

#include "platform/core/Component.h"

namespace pomelu {

class GameObject;

class CanvasGroup : public Component {
public:
    POMELU_COMPONENT(CanvasGroup)

    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; ++flagsVersion_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; ++flagsVersion_; }
    // When set, groups above this one do not apply to it or its children.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; ++flagsVersion_; }
    // Counts the changes of any group's interactable, blocksRaycasts or ignoreParentGroups (one count
    // per thread), for answers kept until they change.
    static std::uint64_t FlagsVersion() { return flagsVersion_; }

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
    static inline thread_local std::uint64_t flagsVersion_ = 0;
};

}  // namespace pomelu
