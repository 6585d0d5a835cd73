#pragma once
// Internals shared by tweens, sequences and the manager; game code uses TweenHandle instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace pomelu {
class Log;
}

namespace pomelu::tween_detail {

// One tween's time line. Position counts from creation: first the delay, then `loops` passes of `duration`.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    explicit TweenCore(Log* log) : log_(log) {}
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::string id;
    Ref<GameObject> link;
    GameObject* linkTarget = nullptr;  // for KillLinked while the object is still alive
    bool hasLink = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // State.
    bool active = true;
    bool paused = false;
    bool started = false;
    bool complete = false;
    bool nested = false;  // owned by a sequence

    // Plays forward to `position` (seconds since creation): starts, renders, loops, completes,
    // firing callbacks. Stops early when a callback kills the tween.
    void Goto(float position);
    void Advance(float dt) { Goto(position_ + dt); }
    // Shows the value at `position` without callbacks or completion (backward play, rewinds).
    void RenderAt(float position);
    // Back to the beginning of its first pass, showing the start value (sequence loops).
    void Rewind();
    void Complete();
    void Kill(bool complete);

    bool LinkDead() const { return hasLink && !link.get(); }
    bool Infinite() const { return loops < 0; }
    float PlayTime() const { return Infinite() ? -1 : duration * loops; }     // all passes
    float FullTime() const { return Infinite() ? -1 : delay + PlayTime(); }   // with the delay
    float Elapsed(bool includeLoops) const;

protected:
    // Reads start values (once, when the delay is over).
    virtual void OnBegin() {}
    // Shows pass `loop` at `loopTime` seconds into it.
    virtual void Render(int loop, float loopTime) = 0;
    // A new pass begins (after the first).
    virtual void OnLoopStart(int /*loop*/) {}
    virtual void OnKilled() {}
    void Fire(const std::function<void()>& fn);
    // Progress of pass `loop` at `loopTime`, turned around on Yoyo's odd passes.
    float Progress(int loop, float loopTime) const;

    Log* log_;
    float position_ = 0;
    int renderedLoop_ = 0;

private:
    void Begin();
    void Finish();
    void Locate(float playTime, int& loop, float& loopTime, bool& done) const;
};

inline float LerpValue(float a, float b, float e) { return a + (b - a) * e; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
inline Color LerpValue(Color a, Color b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// Tween of a value through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(Log* log, std::function<T()> get, std::function<void(T)> set, T end)
        : TweenCore(log), get_(std::move(get)), set_(std::move(set)), end_(end) {}

protected:
    void OnBegin() override { if (get_ && !LinkDead()) start_ = get_(); }
    void Render(int loop, float loopTime) override {
        float e = Evaluate(ease, Progress(loop, loopTime));
        if (set_ && !LinkDead()) set_(LerpValue(start_, end_, e));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

// A tween that shows nothing: timers, intervals.
class IntervalTween final : public TweenCore {
public:
    using TweenCore::TweenCore;
protected:
    void Render(int, float) override {}
};

// Shakes around the start value and returns to it.
class PunchTween final : public TweenCore {
public:
    PunchTween(Log* log, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int vibrato,
               float elasticity);
protected:
    void OnBegin() override { if (get_ && !LinkDead()) start_ = get_(); }
    void Render(int loop, float loopTime) override;
private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 start_{};
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
};

// A time line of tweens and callbacks.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(Log* log) : TweenCore(log) { ease = Ease::Linear; }

    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };
    // False (with a warning) when the sequence has started or the tween cannot be nested.
    bool Add(float start, std::shared_ptr<TweenCore> tween);
    bool AddCallback(float at, std::function<void()> fn);
    bool Shift(float seconds);
    bool Extend(float seconds);
    float lastTweenStart = 0;

protected:
    void OnBegin() override;
    void Render(int loop, float loopTime) override;
    void OnLoopStart(int loop) override;
    void OnKilled() override;

private:
    bool CanEdit(const char* what);
    std::vector<Item> items_;
    float lastTime_ = -1;  // sequence time of the previous forward render in this pass
};

}  // namespace pomelu::tween_detail
