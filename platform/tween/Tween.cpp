/*
 * Runs the time line that all tween kinds share, and the handle through which it is controlled.
 * Goto is the centre: it starts the tween once the delay is over, lets Locate turn play time into
 * a pass and a time within it, renders, and finishes at the end. Callbacks may kill the tween at
 * nearly every step, so `active` is checked again after each of them. Handles hold weak references
 * and do nothing once the core is gone.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <exception>

#include "platform/io/Log.h"
#include "platform/tween/TweenCore.h"

namespace pomelu {

namespace tween_detail {

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;  // the callback may replace itself through a handle
    try {
        copy();
    } catch (const std::exception& e) {
        if (log_) log_->Error(std::string("[Tween] 回调出错: ") + e.what());
    }
}

float TweenCore::Progress(int loop, float loopTime) const {
    // A tween without duration counts as fully played, so it shows its end value at once.
    float p = duration > 0 ? loopTime / duration : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    return p;
}

float TweenCore::Elapsed(bool includeLoops) const {
    float p = position_ - delay;
    if (p <= 0 || !started) return 0;
    // PlayTime is -1 for an endless tween, so it must not be used as a limit there.
    if (!Infinite()) p = std::min(p, PlayTime());
    if (includeLoops || duration <= 0) return p;
    int loop;
    float loopTime;
    bool done;
    Locate(p, loop, loopTime, done);
    return loopTime;
}

// With duration 2 and 3 loops, play time 5 is pass 2 at 1 s. Play time 6 is done and stays in pass
// 2 at its full 2 s, instead of opening a fourth pass at 0.
void TweenCore::Locate(float playTime, int& loop, float& loopTime, bool& done) const {
    done = !Infinite() && playTime >= PlayTime();
    if (duration <= 0) {
        loop = Infinite() ? 0 : std::max(loops, 1) - 1;
        loopTime = 0;
        done = !Infinite();
        return;
    }
    if (done) {
        loop = std::max(loops, 1) - 1;
        loopTime = duration;
        return;
    }
    loop = static_cast<int>(std::floor(playTime / duration));
    loopTime = playTime - loop * duration;
}

void TweenCore::Begin() {
    // Set before the callback runs, so that onStart can no longer change the delay or add to a
    // sequence.
    started = true;
    // Start values are read before onStart, so what that callback changes does not shift them.
    OnBegin();
    Fire(onStart);
}

void TweenCore::Goto(float position) {
    if (!active || complete) return;
    position_ = position;
    float p = position - delay;
    if (p < 0) return;
    if (!started) {
        Begin();
        if (!active) return;
    }
    int loop;
    float loopTime;
    bool done;
    Locate(p, loop, loopTime, done);
    // Finish the passes crossed since the last frame (only the last two matter to what is shown).
    if (loop - renderedLoop_ > 2) renderedLoop_ = loop - 2;
    // With duration 1 and at least 3 loops, a jump from pass 0 to play time 2.3 renders passes 0
    // and 1 at their ends, announces passes 1 and 2, and leaves 0.3 s of pass 2 to the render
    // below. onUpdate still fires once.
    while (renderedLoop_ < loop) {
        Render(renderedLoop_, duration);
        if (!active) return;
        ++renderedLoop_;
        OnLoopStart(renderedLoop_);
        if (!active) return;
    }
    Render(loop, loopTime);
    if (!active) return;
    Fire(onUpdate);
    if (!active) return;
    if (done) Finish();
}

void TweenCore::RenderAt(float position) {
    float p = position - delay;
    // Before its delay is over, an unstarted tween must not touch its target; a started one is
    // shown at its start value instead.
    if (p < 0 && !started) return;
    if (!started) {
        started = true;
        OnBegin();
    }
    int loop;
    float loopTime;
    bool done;
    Locate(std::max(p, 0.0f), loop, loopTime, done);
    Render(loop, loopTime);
}

void TweenCore::Rewind() {
    // `started` stays true, so the start values are not read again and the next pass begins from
    // the same ones.
    if (started) Render(0, 0);
    position_ = 0;
    renderedLoop_ = 0;
    complete = false;
}

void TweenCore::Finish() {
    complete = true;
    Fire(onComplete);
    // A nested tween stays active after completing, so its sequence can rewind it for another
    // pass. Others die here, which puts onKill after onComplete.
    if (!nested && active) Kill(false);
}

void TweenCore::Complete() {
    if (!active || complete) return;
    // FullTime is finite from here on: in pass 3, with duration 2 and delay 1, loops becomes 4 and
    // the jump goes to 9.
    if (Infinite()) loops = renderedLoop_ + 1;  // ends the pass it is in
    Goto(FullTime());
}

void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (completeFirst && !complete) {
        bool wasNested = nested;
        nested = true;  // finish without the automatic kill, then kill below
        Complete();
        nested = wasNested;
        if (!active) return;
    }
    // Cleared before the callbacks, so a Kill made from within them returns at once and onKill
    // fires once.
    active = false;
    OnKilled();
    Fire(onKill);
}

}  // namespace tween_detail

using tween_detail::TweenCore;

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Refused after the start, because position_ includes the delay and a new one would shift the
    // play time.
    if (auto c = core_.lock(); c && !c->started) c->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto c = core_.lock()) c->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetLink(GameObject* obj) {
    if (auto c = core_.lock()) {
        c->link.Reset(obj);
        c->linkTarget = obj;
        // Tells a tween that never had a link from one whose object is gone; LinkDead is true just
        // for the latter.
        c->hasLink = obj != nullptr;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (auto c = core_.lock()) c->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto c = core_.lock(); c && !c->complete) {
        // 0 becomes one pass, and -5 becomes -1, endless.
        c->loops = count < 0 ? -1 : std::max(count, 1);
        c->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (auto c = core_.lock()) c->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (auto c = core_.lock()) c->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto c = core_.lock()) c->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (auto c = core_.lock()) c->onKill = std::move(fn);
    return *this;
}

bool TweenHandle::IsActive() const {
    auto c = core_.lock();
    return c && c->active && !c->complete;
}
bool TweenHandle::IsPlaying() const {
    auto c = core_.lock();
    return c && c->active && !c->complete && !c->paused;
}
bool TweenHandle::IsComplete() const {
    auto c = core_.lock();
    return c && c->complete;
}
float TweenHandle::Elapsed(bool includeLoops) const {
    auto c = core_.lock();
    return c ? c->Elapsed(includeLoops) : 0;
}
float TweenHandle::Duration(bool includeLoops) const {
    auto c = core_.lock();
    if (!c) return 0;
    return includeLoops ? c->PlayTime() : c->duration;
}
const std::string& TweenHandle::Id() const {
    // Gives the returned reference something to point to when the tween is gone. Otherwise it
    // points into the core, so copy the id to keep it beyond the tween's life.
    static const std::string kNone;
    auto c = core_.lock();
    return c ? c->id : kNone;
}

void TweenHandle::Kill(bool complete) {
    if (auto c = core_.lock()) c->Kill(complete);
}
void TweenHandle::Complete() {
    // A nested tween's position is set by its sequence, so it cannot be completed on its own.
    if (auto c = core_.lock(); c && !c->nested) c->Complete();
}
void TweenHandle::Pause() {
    if (auto c = core_.lock()) c->paused = true;
}
void TweenHandle::Play() {
    if (auto c = core_.lock()) c->paused = false;
}

}  // namespace pomelu
