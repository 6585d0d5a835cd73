/*
 * Owns the running tweens and advances them once per frame from an engine hook. The factory calls
 * build a core, store it and give back a weak handle; the first step comes with a later Update.
 * While Update walks the main list, new tweens go to a second one and nothing is removed; Sweep
 * then merges the two and drops what is dead, complete or nested. Kill calls and queries look at
 * both lists and pass over nested tweens, which answer to their sequence.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/TweenCore.h"

namespace pomelu {

namespace tween_detail {

PunchTween::PunchTween(Log* log, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int vibrato,
                       float elasticity)
    : TweenCore(log), get_(std::move(get)), set_(std::move(set)), punch_(punch),
      vibrato_(std::max(vibrato, 1)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    ease = Ease::Linear;
}

void PunchTween::Render(int loop, float loopTime) {
    if (!set_ || LinkDead()) return;
    float p = Evaluate(ease, Progress(loop, loopTime));
    // Both ends give exactly the start value, with no rounding left over from the sine. A punch of
    // zero duration has progress 1 and ends up here as well.
    if (p <= 0 || p >= 1) {
        set_(start_);
        return;
    }
    // Half-waves over the whole punch; the backswing is scaled by elasticity; the amplitude decays to 0.
    float halfWaves = std::max(2.0f, std::round(vibrato_ * std::max(duration, 0.1f)));
    // With vibrato 10, duration 0.5 and elasticity 0.5 there are 5 half-waves. At p = 0.1 the sine
    // is 1, and the offset is 0.9 of the punch; at p = 0.3 it is -1, halved by elasticity and
    // faded by 0.7, so -0.35.
    float wave = std::sin(PI * halfWaves * p);
    if (wave < 0) wave *= elasticity_;
    set_(start_ + punch_ * (wave * (1 - p)));
}

}  // namespace tween_detail

using tween_detail::TweenCore;

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddFrameHook(FramePhase::Update, [this](float dt) {
        Update(dt, engine_.time().unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    // The hook captured `this`, so it has to go before the manager does.
    engine_.RemoveFrameHook(hookId_);
    // Dying with the engine: no callbacks into a world that is being torn down.
    for (auto& t : tweens_) t->active = false;
    for (auto& t : added_) t->active = false;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Taken before the core is moved into a list. The handle does not own the tween: the list
    // does, and later perhaps a sequence.
    TweenHandle handle(core);
    (updating_ ? added_ : tweens_).push_back(std::move(core));
    return handle;
}

// The getter is not called here but when the delay is over, so the tween starts from the value of
// that moment. A negative duration counts as 0, which reaches the end on the first step after the
// delay.
TweenHandle TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    auto c = std::make_shared<tween_detail::ValueTween<float>>(&engine_.log(), std::move(get), std::move(set), end);
    c->duration = std::max(0.0f, duration);
    return Add(c);
}

TweenHandle TweenManager::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    auto c = std::make_shared<tween_detail::ValueTween<Vec2>>(&engine_.log(), std::move(get), std::move(set), end);
    c->duration = std::max(0.0f, duration);
    return Add(c);
}

TweenHandle TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    auto c = std::make_shared<tween_detail::ValueTween<Vec3>>(&engine_.log(), std::move(get), std::move(set), end);
    c->duration = std::max(0.0f, duration);
    return Add(c);
}

TweenHandle TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    auto c = std::make_shared<tween_detail::ValueTween<Color>>(&engine_.log(), std::move(get), std::move(set), end);
    c->duration = std::max(0.0f, duration);
    return Add(c);
}

// Shows nothing, so its use lies in its callbacks: onComplete fires when the time is up.
TweenHandle TweenManager::Delay(float duration) {
    auto c = std::make_shared<tween_detail::IntervalTween>(&engine_.log());
    c->duration = std::max(0.0f, duration);
    c->ease = Ease::Linear;
    return Add(c);
}

TweenHandle TweenManager::Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                                int vibrato, float elasticity) {
    auto c = std::make_shared<tween_detail::PunchTween>(&engine_.log(), std::move(get), std::move(set), punch,
                                                         vibrato, elasticity);
    c->duration = std::max(0.0f, duration);
    return Add(c);
}

Sequence TweenManager::NewSequence() {
    auto c = std::make_shared<tween_detail::SequenceCore>(&engine_.log());
    // The sequence is live from here on and closes for editing at its first step, so items must be
    // added before that.
    Add(c);
    return Sequence(c);
}

namespace {
template <class Pred>
int KillWhere(std::vector<std::shared_ptr<TweenCore>>& a, std::vector<std::shared_ptr<TweenCore>>& b, bool complete,
              Pred pred) {
    // Collect first: a kill callback may create or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (auto* list : {&a, &b})
        for (auto& t : *list)
            if (t->active && !t->complete && !t->nested && pred(*t)) hit.push_back(t);
    int n = 0;
    for (auto& t : hit) {
        // The callback of an earlier kill may already have killed this one; it is then neither
        // killed again nor counted.
        if (!t->active) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}
}  // namespace

int TweenManager::Kill(std::string_view id, bool complete) {
    int n = KillWhere(tweens_, added_, complete, [&](const TweenCore& t) { return t.id == id; });
    // During Update the list must keep its order and size for the index loop; Update sweeps at its
    // end instead.
    if (!updating_) Sweep();
    return n;
}

int TweenManager::KillLinked(GameObject* obj, bool complete) {
    if (!obj) return 0;
    int n = KillWhere(tweens_, added_, complete,
                      [&](const TweenCore& t) { return t.hasLink && t.linkTarget == obj; });
    if (!updating_) Sweep();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = KillWhere(tweens_, added_, complete, [](const TweenCore&) { return true; });
    if (!updating_) Sweep();
    return n;
}

// Paused and still delayed tweens count, and a sequence counts as one however many tweens it
// holds.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->active && !t->complete && !t->nested) ++n;
    return n;
}

bool TweenManager::IsTweening(std::string_view id) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->active && !t->complete && !t->nested && t->id == id) return true;
    return false;
}

void TweenManager::Update(float dt, float unscaledDt) {
    // A callback that leads back here must not advance the tweens a second time.
    if (updating_) return;
    updating_ = true;
    // Index loop over the list as it was: tweens created meanwhile wait in added_ for the next frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!t->active || t->complete || t->nested) continue;
        // Checked before the pause, so a paused tween also dies with its linked object.
        if (t->LinkDead()) {
            t->Kill(false);
            continue;
        }
        // The position stands still, so a pause during the delay holds up the delay too.
        if (t->paused) continue;
        t->Advance(t->unscaled ? unscaledDt : dt);
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    // Nested tweens are dropped from the list but not killed: their sequence's items still hold
    // them.
    auto dead = [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->complete || t->nested; };
    std::erase_if(tweens_, dead);
    // A tween that was killed or put into a sequence in the frame of its creation never reaches
    // the main list.
    for (auto& t : added_)
        if (!dead(t)) tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace pomelu
