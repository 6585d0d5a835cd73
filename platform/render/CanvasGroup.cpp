/*
 * Combines the groups that apply to an object by walking from it to the root. Alpha multiplies
 * along the whole walk, while the two flags end it at the first false. Nothing is cached here;
 * FlagsVersion lets callers keep flag answers.
 */
#include "platform/render/CanvasGroup.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

namespace {
// Calls f on every enabled group from the object up to the root, stopping after a group that ignores
// its parents. f returns false to stop early.
template <class F> void ForEachGroup(const GameObject& obj, F&& f) {
    for (const GameObject* g = &obj; g;) {
        bool stop = false;
        for (auto& c : g->components()) {
            auto* group = c->IsDestroying() ? nullptr : ComponentCast<CanvasGroup>(c.get());
            if (!group || !group->enabled()) continue;
            if (!f(*group)) return;
            // Only noted here, so other groups on this same object still count before the walk
            // ends.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
        const Transform* parent = g->transform().parent();
        g = parent ? parent->gameObject() : nullptr;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float alpha = 1;
    // Keeps going to the end because each group contributes: 0.5 under 0.5 gives 0.25.
    ForEachGroup(obj, [&](const CanvasGroup& g) { alpha *= g.alpha(); return true; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& obj) {
    bool result = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { result = g.interactable(); return result; });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& obj) {
    bool result = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { result = g.blocksRaycasts(); return result; });
    return result;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha_);
    alpha_ = Clamp01(alpha_);
    v("interactable", interactable_);
    v("blocksRaycasts", blocksRaycasts_);
    v("ignoreParentGroups", ignoreParentGroups_);
    // The visitor may have written the flags without their setters, so answers kept by version
    // must expire.
    ++flagsVersion_;
}

}  // namespace pomelu
