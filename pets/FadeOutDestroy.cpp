/*
 * Fades an object to zero opacity with tweens, then raises a signal, calls back and, if asked,
 * destroys it. StartFadeOut gathers its targets afresh, drives either the opacity group or each
 * sprite, and leads both paths into one shared finish step. isFading_ spans the run: it refuses a
 * second start and lets StopFadeOut act only on a running fade.
 */
#include "pets/FadeOutDestroy.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace pomelu {

void FadeOutDestroy::Fields(FieldVisitor& v) {
    v("fadeOutDuration", fadeOutDuration);
    v("fadeOutEase", fadeOutEase);
}

void FadeOutDestroy::Awake() { Collect(); }

// Runs again at each accepted StartFadeOut, so sprites added since Awake fade too. The search
// keeps the object's own sprite from being listed, and tweened, twice.
void FadeOutDestroy::Collect() {
    sprite_.Reset(gameObject()->GetComponent<SpriteRenderer>());
    group_.Reset(gameObject()->GetComponent<CanvasGroup>());
    sprites_.clear();
    if (sprite_) sprites_.push_back(sprite_);
    for (auto* s : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        if (std::find(sprites_.begin(), sprites_.end(), s) == sprites_.end()) sprites_.emplace_back(s);
}

void FadeOutDestroy::OnDestroy() { KillTweens(); }

void FadeOutDestroy::KillTweens() {
    for (auto& t : tweens_)
        if (t.IsActive()) t.Kill(false);
    tweens_.clear();
}

void FadeOutDestroy::StartFadeOut(bool destroyAfterFade, std::function<void()> onComplete) {
    if (isFading_) return;
    isFading_ = true;
    Collect();
    Ref<FadeOutDestroy> self(this);
    // isFading_ is already false when the signal and callback run, so they can start another fade.
    // The component is looked up again before Destroy because a handler may have removed it.
    auto finish = [self, destroyAfterFade, onComplete = std::move(onComplete)] {
        FadeOutDestroy* me = self.get();
        if (!me) return;
        me->isFading_ = false;
        me->tweens_.clear();
        me->OnFadeOutComplete.Emit();
        if (onComplete) onComplete();
        if (destroyAfterFade) if (auto* still = self.get()) Destroy(still->gameObject());
    };

    if (group_) {
        Ref<CanvasGroup> g = group_;
        tweens_.push_back(To([g] { auto* c = g.get(); return c ? c->alpha() : 0.0f; },
                             [g](float a) { if (auto* c = g.get()) c->SetAlpha(a); }, 0.0f, fadeOutDuration)
                              .SetEase(fadeOutEase)
                              .SetLink(gameObject())
                              .OnComplete(finish));
        return;
    }
    std::vector<SpriteRenderer*> live;
    for (auto& s : sprites_)
        if (auto* r = s.get()) live.push_back(r);
    // With nothing to fade, the completion steps still run, immediately and inside this call.
    if (live.empty()) {
        engine().log().Warning("[FadeOutDestroy] " + name() + " 没有可淡出的组件");
        finish();
        return;
    }
    // Shared by the sprite tweens: with three sprites it counts 3, 2, 1, 0, and the last to end
    // runs finish.
    auto remaining = std::make_shared<int>(static_cast<int>(live.size()));
    for (auto* s : live) {
        Ref<SpriteRenderer> ref(s);
        tweens_.push_back(To([ref] { auto* r = ref.get(); return r ? r->color().a : 0.0f; },
                             [ref](float a) { if (auto* r = ref.get()) r->SetColor(r->color().WithAlpha(a)); },
                             0.0f, fadeOutDuration)
                              .SetEase(fadeOutEase)
                              .SetLink(gameObject())
                              .OnComplete([remaining, finish] {
                                  if (--*remaining == 0) finish();
                              }));
    }
}

void FadeOutDestroy::StopFadeOut() {
    if (!isFading_) return;
    // The tweens go first, or they would keep lowering the alpha restored below.
    KillTweens();
    if (group_) group_->SetAlpha(1);
    for (auto& s : sprites_)
        if (auto* r = s.get()) r->SetColor(r->color().WithAlpha(1));
    isFading_ = false;
}

}  // namespace pomelu
