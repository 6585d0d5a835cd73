/*
 * Builds a time line of tweens and callbacks and plays it as a single tween. The fluent calls lock
 * the core and add items, which is accepted only until the sequence starts; OnBegin then sorts
 * them by start time. From there Render turns the sequence's own time into a local position for
 * each child. Children are marked nested, so the manager leaves them alone and their life hangs on
 * the sequence.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/io/Log.h"
#include "platform/tween/TweenCore.h"

namespace pomelu {

namespace tween_detail {

bool SequenceCore::CanEdit(const char* what) {
    if (active && !started) return true;
    if (log_) log_->Warning(std::string("[Tween] 序列已开始或已结束，忽略 ") + what);
    return false;
}

bool SequenceCore::Add(float start, std::shared_ptr<TweenCore> tween) {
    if (!CanEdit("Append/Join/Insert")) return false;
    if (!tween || !tween->active || tween->started || tween->nested || tween.get() == this) {
        if (log_) log_->Warning("[Tween] 只能把未开始的补间加入序列");
        return false;
    }
    if (tween->Infinite()) {
        if (log_) log_->Warning("[Tween] 序列中的补间不能无限循环，按一次播放");
        tween->loops = 1;
    }
    // From here the manager skips the tween and drops it at its next sweep; the item below keeps
    // it alive.
    tween->nested = true;
    start = std::max(0.0f, start);
    // The child's delay and loops count towards the length: a 1 s tween with a 0.5 s delay put at
    // 2 makes the sequence at least 3.5 s long.
    duration = std::max(duration, start + tween->FullTime());
    lastTweenStart = start;
    items_.push_back({start, std::move(tween), nullptr});
    return true;
}

bool SequenceCore::AddCallback(float at, std::function<void()> fn) {
    if (!CanEdit("AppendCallback/InsertCallback")) return false;
    at = std::max(0.0f, at);
    duration = std::max(duration, at);
    items_.push_back({at, nullptr, std::move(fn)});
    return true;
}

bool SequenceCore::Shift(float seconds) {
    if (!CanEdit("PrependInterval") || seconds <= 0) return false;
    for (auto& item : items_) item.start += seconds;
    // Moved along with the items, so that a later Join still lands beside the last added tween.
    lastTweenStart += seconds;
    duration += seconds;
    return true;
}

bool SequenceCore::Extend(float seconds) {
    if (!CanEdit("AppendInterval") || seconds <= 0) return false;
    duration += seconds;
    return true;
}

void SequenceCore::OnBegin() {
    // Render relies on this order. The sort is stable, so callbacks set for the same moment fire
    // in the order they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Render(int loop, float loopTime) {
    auto self = shared_from_this();  // a callback may drop the last outside reference
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    float t = loopTime;
    // On a backward pass Progress is already turned around: with linear ease, duration 4 and
    // loopTime 1, t is 3.
    if (backward || ease != Ease::Linear) t = Evaluate(ease, Progress(loop, loopTime)) * duration;
    if (backward) {
        // Latest item first, so where two tweens drive the same value the earlier one has the last
        // word. Callbacks do not fire on the way back.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->tween && it->tween->active) it->tween->RenderAt(std::min(t - it->start, it->tween->FullTime()));
        return;
    }
    for (auto& item : items_) {
        if (!active) return;
        if (item.tween) {
            // A local time past the child's end is passed on as it is; Goto then shows the end
            // value and completes the child.
            float local = t - item.start;
            if (item.tween->active && local >= 0) item.tween->Goto(local);
        } else if (item.start > lastTime_ && item.start <= t) {
            Fire(item.callback);
        }
    }
    lastTime_ = t;
}

void SequenceCore::OnLoopStart(int loop) {
    if (loopType == LoopType::Yoyo && loop % 2 == 1) return;  // plays back from where it is
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && it->tween->active) it->tween->Rewind();
    // Below zero, so that a callback at time 0 passes the "start > lastTime_" test again in the
    // new pass.
    lastTime_ = -1;
}

void SequenceCore::OnKilled() {
    for (auto& item : items_)
        if (item.tween) item.tween->Kill(false);
}

}  // namespace tween_detail

namespace {
// Null when the sequence is gone or the core is of another kind, which turns the fluent calls
// below into no-ops.
std::shared_ptr<tween_detail::SequenceCore> SeqOf(const std::weak_ptr<tween_detail::TweenCore>& core) {
    return std::dynamic_pointer_cast<tween_detail::SequenceCore>(core.lock());
}
}  // namespace

Sequence& Sequence::Append(TweenHandle tween) {
    if (auto s = SeqOf(core_)) s->Add(s->duration, tween.core());
    return *this;
}
Sequence& Sequence::Join(TweenHandle tween) {
    if (auto s = SeqOf(core_)) s->Add(s->lastTweenStart, tween.core());
    return *this;
}
Sequence& Sequence::Insert(float atTime, TweenHandle tween) {
    if (auto s = SeqOf(core_)) s->Add(atTime, tween.core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = SeqOf(core_)) s->Extend(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = SeqOf(core_)) s->Shift(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = SeqOf(core_)) s->AddCallback(s->duration, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto s = SeqOf(core_)) s->AddCallback(atTime, std::move(fn));
    return *this;
}

}  // namespace pomelu
