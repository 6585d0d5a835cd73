/*
 * Slides and fades panels between a shown and a hidden place, or pops them by scaling from and to
 * zero. Prepare must come first, because it stores the panel and makes sure it has a canvas group,
 * which carries the alpha and decides whether taps are taken. Each class keeps its latest motion
 * in current_ and kills it before starting another, so an interrupted motion does not compete with
 * its successor.
 */
#include "tools/PanelMotion.h"

#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace pomelu {

void PanelSlide::Prepare(GameObject& panel) {
    panel_ = Ref<GameObject>(&panel);
    auto* group = panel.GetComponent<CanvasGroup>();
    if (!group) group = panel.AddComponent<CanvasGroup>();
    group_ = Ref<CanvasGroup>(group);
    rect_ = Ref<RectTransform>(panel.GetComponent<RectTransform>());
    // The panel must stand at its layout place here: this position becomes the shown one, and
    // hidden places are offsets from it.
    if (auto* r = rect_.get()) shownPosition_ = r->anchoredPosition;
}

float PanelSlide::Alpha() const {
    auto* g = group_.get();
    return g ? g->alpha() : 0.0f;
}

Vec2 PanelSlide::Position() const {
    auto* r = rect_.get();
    return r ? r->anchoredPosition : Vec2{};
}

void PanelSlide::SetInteractive(bool on) {
    if (auto* g = group_.get()) {
        g->SetInteractable(on);
        g->SetBlocksRaycasts(on);
    }
}

void PanelSlide::SetHidden(Vec2 hiddenOffset) {
    // A tween left running would overwrite the alpha and position set below.
    current_.Kill();
    if (auto* g = group_.get()) g->SetAlpha(0);
    SetInteractive(false);
    if (auto* r = rect_.get()) r->anchoredPosition = shownPosition_ + hiddenOffset;
}

namespace {
// A slide of the layout and a fade of the group, together, in one sequence.
Sequence SlideAndFade(const Ref<RectTransform>& rect, const Ref<CanvasGroup>& group, Vec2 to, float alpha,
                      float duration, float fadeDuration, Ease ease, GameObject* link) {
    Sequence seq = NewSequence();
    // Copied into the callbacks, which run after this function has returned and test the Ref at
    // each step.
    Ref<RectTransform> r = rect;
    Ref<CanvasGroup> g = group;
    seq.Append(To([r] { return r.get() ? r.get()->anchoredPosition : Vec2{}; },
                  [r](Vec2 p) {
                      if (auto* rt = r.get()) rt->anchoredPosition = p;
                  },
                  to, duration)
                   .SetEase(ease));
    // Runs alongside the slide but may end sooner: a duration of 0.3 with a fadeShare of 0.5 fades
    // in 0.15 s. It stays linear because an overshooting ease such as OutBack would carry alpha
    // past its target.
    seq.Join(To([g] { return g.get() ? g.get()->alpha() : 0.0f; },
                [g](float a) {
                    if (auto* cg = g.get()) cg->SetAlpha(a);
                },
                alpha, fadeDuration)
                 .SetEase(Ease::Linear));
    seq.SetLink(link);
    return seq;
}
}  // namespace

void PanelSlide::Show(bool animated, float duration, Ease ease, Vec2 hiddenOffset, float fadeShare,
                      bool fromHiddenIfFaded, std::function<void()> onDone) {
    current_.Kill();
    SetInteractive(true);
    if (!animated) {
        if (auto* g = group_.get()) g->SetAlpha(1);
        if (auto* r = rect_.get()) r->anchoredPosition = shownPosition_;
        // Runs before Show returns, whereas the animated path calls it when the tween completes.
        if (onDone) onDone();
        return;
    }
    // Only a nearly invisible panel is moved to the hidden place first. At alpha 0.1 or more the
    // jump would be seen, so a half-finished hide is reversed from where it stands.
    if (fromHiddenIfFaded && Alpha() < 0.1f)
        if (auto* r = rect_.get()) r->anchoredPosition = shownPosition_ + hiddenOffset;
    current_ = SlideAndFade(rect_, group_, shownPosition_, 1, duration, duration * fadeShare, ease, panel_.get());
    if (onDone) current_.OnComplete(std::move(onDone));
}

void PanelSlide::Hide(bool animated, float duration, Ease ease, Vec2 hiddenOffset, float fadeShare,
                      bool blockAtStart, std::function<void()> onDone) {
    current_.Kill();
    if (!animated) {
        SetHidden(hiddenOffset);
        if (onDone) onDone();
        return;
    }
    // Without blockAtStart the panel's tap state is left alone during the slide, and the
    // completion handler switches it off at the end.
    if (blockAtStart) SetInteractive(false);
    current_ = SlideAndFade(rect_, group_, shownPosition_ + hiddenOffset, 0, duration, duration * fadeShare, ease,
                            panel_.get());
    // The handler captures this, so the PanelSlide must stay alive at the same address while the
    // hide runs.
    current_.OnComplete([this, done = std::move(onDone)] {
        SetInteractive(false);
        if (done) done();
    });
}

void PanelPop::Prepare(GameObject& panel) {
    panel_ = Ref<GameObject>(&panel);
    auto* group = panel.GetComponent<CanvasGroup>();
    if (!group) group = panel.AddComponent<CanvasGroup>();
    group_ = Ref<CanvasGroup>(group);
    // A prepared panel starts out closed: no taps and zero scale until Show.
    SetCatchesTaps(false);
    panel.transform().SetLocalScale({0, 0, 0});
}

void PanelPop::SetCatchesTaps(bool on) {
    if (auto* g = group_.get()) {
        g->SetInteractable(on);
        g->SetBlocksRaycasts(on);
    }
}

float PanelPop::ScaleX() const {
    GameObject* g = panel_.get();
    // This is the live scale, so it changes during a pop and can briefly exceed the target, as
    // OutBack overshoots.
    return g ? g->transform().localScale().x : 0.0f;
}

void PanelPop::Show(float duration, Vec3 showScale) {
    current_.Kill();
    SetCatchesTaps(true);
    if (GameObject* g = panel_.get()) current_ = TweenScale(g->transform(), showScale, duration).SetEase(Ease::OutBack);
}

void PanelPop::Hide(float duration) {
    current_.Kill();
    SetCatchesTaps(false);  // a panel on its way out leaves taps to the room
    // InBack swells the panel slightly before it shrinks to zero.
    if (GameObject* g = panel_.get()) current_ = TweenScale(g->transform(), Vec3{0, 0, 0}, duration).SetEase(Ease::InBack);
}

}  // namespace pomelu
