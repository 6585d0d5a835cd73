#pragma once
// Fades an object out (its opacity group, else its sprites) and optionally removes it afterwards.
#include <functional>
#include <vector>

#include "furniture/ToyPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace pomelu {

class CanvasGroup;
class SpriteRenderer;

class FadeOutDestroy : public Component, public IFadeOut {
public:
    POMELU_COMPONENT(FadeOutDestroy)

    // Settings.
    float fadeOutDuration = 1.0f;
    Ease fadeOutEase = Ease::InOutQuad;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Starts the fade; ignored (with its onComplete) while one runs. onComplete may be empty.
    void StartFadeOut(bool destroyAfterFade, std::function<void()> onComplete = {}) override;
    // Stops a running fade and restores full opacity; the completion steps do not run.
    void StopFadeOut();
    bool isFading() const { return isFading_; }

    // Raised when a fade completes.
    Signal<> OnFadeOutComplete;

private:
    void Collect();
    void KillTweens();

    Ref<SpriteRenderer> sprite_;
    Ref<CanvasGroup> group_;
    std::vector<Ref<SpriteRenderer>> sprites_;  // own and children's, each once
    std::vector<TweenHandle> tweens_;
    bool isFading_ = false;
};

}  // namespace pomelu
