/*
 * Moves a set of stripes over the screen according to a state name and a progress from 0 to 1,
 * both read from the Animator. Without an Animator, fallbackState_ stands in for the state and
 * progress counts as 1, so changes are immediate. Awake collects stripes and canvas, Start applies
 * the startup state, and the play methods set a trigger and start WaitForState, which reports
 * completion. PlaceStripes recomputes the horizontal positions each frame, while LayoutStripes
 * sets heights and rows.
 */
#include "ui/TransitionController.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"

namespace pomelu {

namespace {
constexpr float kStripeDivisor = 6;  // the stripes fill the screen in sixths, whatever their number
constexpr float kPortraitRatio = 1080.0f / 1920.0f;
}  // namespace

void TransitionController::Fields(FieldVisitor& v) {
    v("animator", animator);
    v("colorBlockPaths", colorBlockPaths);
    v("stripeStagger", stripeStagger);
    v("stripeOvershoot", stripeOvershoot);
}

float TransitionController::MatchFor(Vec2 screen) {
    if (screen.y <= 0) return 0;
    // 1080 by 1920 is exactly the limit and matches width (0); 1440 by 1920 gives 0.75, which is
    // wider, and matches height (1).
    return screen.x / screen.y > kPortraitRatio ? 1.0f : 0.0f;
}

Animator* TransitionController::FindAnimator() const {
    if (GameObject* g = animator.get()) return g->GetComponent<Animator>();
    return gameObject()->GetComponent<Animator>();
}

void TransitionController::Awake() {
    // Stripes already in the list are kept and the paths ignored. A path that finds nothing is
    // skipped, so later stripes move up one index, which changes their row, side and delay.
    if (colorBlocks.empty())
        for (const auto& path : colorBlockPaths)
            if (Transform* t = transform().Find(path)) colorBlocks.emplace_back(t->gameObject());
    Canvas* c = gameObject()->GetComponent<Canvas>();
    if (!c) c = gameObject()->GetComponentInChildren<Canvas>(true);
    canvas_ = Ref<Canvas>(c);
    if (!FindAnimator()) engine().log().Error("TransitionController: 未找到Animator组件，过渡动画无法播放");
    AdaptToScreen();
}

void TransitionController::AdaptToScreen() {
    Vec2 screen = engine().Service<UIService>().screenSize();
    if (Canvas* c = canvas_.get()) {
        c->referenceResolution = {1080, 1920};
        c->matchWidthOrHeight = MatchFor(screen);
    }
    // Noted even without a canvas; otherwise Update would see a changed size and adapt again every
    // frame.
    lastScreenSize_ = screen;
}

void TransitionController::LayoutStripes() {
    Canvas* c = canvas_.get();
    if (!c || colorBlocks.empty()) return;
    const float H = c->CanvasSize().y;
    const float h = H / kStripeDivisor;
    for (size_t i = 0; i < colorBlocks.size(); ++i) {
        GameObject* g = colorBlocks[i].get();
        auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // Height h whatever the anchors: the size delta is the size minus the anchors' span.
        rt->sizeDelta.y = h - (rt->anchorMax.y - rt->anchorMin.y) * H;
        // With a canvas 1920 high, h is 320: stripe 0 gets y 800, stripe 1 gets 480 and stripe 5
        // gets -800. Rows run downwards in list order.
        rt->anchoredPosition.y = H / 2 - h / 2 - h * static_cast<float>(i);
    }
}

void TransitionController::RefreshScreenAdaptation() {
    AdaptToScreen();
    LayoutStripes();
    PlaceStripes();
}

// Without an Animator the name is only stored, and CurrentState then returns it as if it had been
// reached.
void TransitionController::PlayState(const char* state) {
    if (Animator* a = FindAnimator()) a->Play(state);
    else fallbackState_ = state;
}

std::string TransitionController::CurrentState() const {
    if (Animator* a = FindAnimator()) return a->CurrentStateName();
    return fallbackState_;
}

void TransitionController::Start() {
    LayoutStripes();
    if (startupTargetState_.empty()) {
        isTransitioning_ = false;
        PlayState(STATE_INIT);
    } else {
        PlayState(startupTargetState_.c_str());
        if (startupTargetState_ == STATE_ENTER) {
            isTransitioning_ = true;
            if (!FindAnimator()) fallbackState_ = STATE_FULL;  // nothing to animate: covered at once
            wait_ = StartCoroutine(WaitForState(STATE_FULL, true));
        }
    }
    // Places the stripes for the startup state now instead of leaving them where they were until
    // LateUpdate.
    PlaceStripes();
}

void TransitionController::PlayEnterAnimation() {
    if (isTransitioning_) {
        engine().log().Warning("TransitionController: 动画正在进行中，忽略新的动画请求");
        return;
    }
    // Rows are set again before each pass, so the stripes have the right heights for the current
    // canvas when they start to move.
    LayoutStripes();
    isTransitioning_ = true;
    if (Animator* a = FindAnimator()) a->SetTrigger(TRIGGER_ENTER);
    else fallbackState_ = STATE_FULL;
    wait_ = StartCoroutine(WaitForState(STATE_FULL, true));
}

void TransitionController::PlayExitAnimation() {
    if (isTransitioning_) {
        engine().log().Warning("TransitionController: 动画正在进行中，忽略新的动画请求");
        return;
    }
    LayoutStripes();
    isTransitioning_ = true;
    if (Animator* a = FindAnimator()) a->SetTrigger(TRIGGER_EXIT);
    else fallbackState_ = STATE_INIT;
    wait_ = StartCoroutine(WaitForState(STATE_INIT, false));
}

void TransitionController::SetStaticState() {
    // The running wait must end first, or it could later reach its target and raise a completion
    // event for a pass that was cut short. The jump itself raises no event.
    wait_.Stop();
    isTransitioning_ = false;
    LayoutStripes();
    PlayState(STATE_FULL);
    PlaceStripes();
}

void TransitionController::SetInitState() {
    wait_.Stop();
    isTransitioning_ = false;
    LayoutStripes();
    PlayState(STATE_INIT);
    PlaceStripes();
}

// The target is taken by value because the coroutine still needs it after the caller has returned.
Coroutine TransitionController::WaitForState(std::string target, bool enter) {
    // The first frame passes before any check, so even without an Animator the completion event
    // comes after the play call has returned, never inside it.
    co_await NextFrame();
    while (CurrentState() != target) co_await NextFrame();
    if (target == STATE_ENTER || target == STATE_EXIT)
        while (FindAnimator() && FindAnimator()->NormalizedTime() < 1) co_await NextFrame();
    // The flag is cleared and the stripes are put in their final place before the event, so a
    // listener may start the opposite pass straight away without being refused.
    isTransitioning_ = false;
    PlaceStripes();
    if (enter) OnEnterComplete.Emit();
    else OnExitComplete.Emit();
}

void TransitionController::Update(float) {
    if (engine().Service<UIService>().screenSize() != lastScreenSize_) RefreshScreenAdaptation();
}

void TransitionController::LateUpdate(float) { PlaceStripes(); }

// Stripes wait off screen, alternately left and right; covering slides them in one after another,
// uncovering carries them on out of the other side.
void TransitionController::PlaceStripes() {
    Canvas* c = canvas_.get();
    if (!c || colorBlocks.empty()) return;
    const std::string state = CurrentState();
    const float t = FindAnimator() ? FindAnimator()->NormalizedTime() : 1.0f;
    const float hidden = c->CanvasSize().x + stripeOvershoot;
    const int n = static_cast<int>(colorBlocks.size());
    // The part of the pass each stripe moves for. With 6 stripes and a stagger of 0.1 it is 0.5:
    // stripe 0 moves from t 0 to 0.5, stripe 5 from 0.5 to 1. The floor of 0.05 keeps the division
    // below from meeting zero or a negative number.
    const float span = std::max(0.05f, 1.0f - stripeStagger * static_cast<float>(n - 1));
    for (int i = 0; i < n; ++i) {
        GameObject* g = colorBlocks[i].get();
        auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float p = std::clamp((t - stripeStagger * static_cast<float>(i)) / span, 0.0f, 1.0f);
        float x = rt->anchoredPosition.x;
        // For a canvas 1080 wide and an overshoot of 80, hidden is 1160: an even stripe waits at
        // -1160, covers at 0 and leaves towards 1160. The return from there to -1160 in the
        // initial state happens off screen. In a state with none of the four names x stays as it
        // was.
        if (state == STATE_INIT) x = side * hidden;
        else if (state == STATE_FULL) x = 0;
        else if (state == STATE_ENTER) x = side * hidden * (1 - Evaluate(Ease::OutCubic, p));
        else if (state == STATE_EXIT) x = -side * hidden * Evaluate(Ease::InCubic, p);
        rt->anchoredPosition.x = x;
    }
}

void TransitionController::OnDestroy() { wait_.Stop(); }

}  // namespace pomelu
