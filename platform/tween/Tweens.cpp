/*
 * Turns one-line calls into tweens owned by the current engine's TweenManager service. The
 * Transform helpers build a getter and a setter around a captured raw Transform pointer, hand them
 * to To or Punch, and finish with SetLink on the transform's object. That link is what bounds the
 * life of the captured pointer, so a new helper of this kind needs it too.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace pomelu {

// Looked up on each call with nothing cached here, so a call reaches whichever engine
// Engine::Get() returns at that moment.
TweenManager& Tweens() { return Engine::Get().Service<TweenManager>(); }

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Tweens().To(std::move(get), std::move(set), end, duration);
}
TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Tweens().To(std::move(get), std::move(set), end, duration);
}
TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Tweens().To(std::move(get), std::move(set), end, duration);
}
TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Tweens().To(std::move(get), std::move(set), end, duration);
}

// The wait is a tween that sets nothing; fn is moved into its completion callback, so the returned
// handle controls the pending call.
TweenHandle DelayedCall(float seconds, std::function<void()> fn) {
    return Tweens().Delay(seconds).OnComplete(std::move(fn));
}

Sequence NewSequence() { return Tweens().NewSequence(); }

// Transform pointers are safe to capture: the link kills the tween before the object goes.
TweenHandle TweenLocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, duration)
        .SetLink(t.gameObject());
}

// The setter reads the position again on each step and replaces x alone. From (1, 2, 3) towards x
// = 5 it writes (x, 2, 3), and a y tween running on the same transform keeps its own progress.
// TweenLocalMove writes all three axes and would override it.
TweenHandle TweenLocalMoveX(Transform& t, float endX, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition().x; },
              [p](float x) { Vec3 v = p->localPosition(); v.x = x; p->SetLocalPosition(v); }, endX, duration)
        .SetLink(t.gameObject());
}

TweenHandle TweenLocalMoveY(Transform& t, float endY, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition().y; },
              [p](float y) { Vec3 v = p->localPosition(); v.y = y; p->SetLocalPosition(v); }, endY, duration)
        .SetLink(t.gameObject());
}

// worldEnd is captured as a value, so the tween heads for a fixed world point and doesn't follow
// an object that moves.
TweenHandle TweenMove(Transform& t, Vec3 worldEnd, float duration) {
    Transform* p = &t;
    return To([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, worldEnd, duration)
        .SetLink(t.gameObject());
}

TweenHandle TweenScale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, duration)
        .SetLink(t.gameObject());
}

TweenHandle TweenScale(Transform& t, float end, float duration) { return TweenScale(t, Vec3{end, end, end}, duration); }

// The angle is tweened as a plain number, and nothing here picks the shorter way round: from 350
// to 10 it runs down through 180.
TweenHandle TweenLocalRotate(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return To([p] { return p->localRotation(); }, [p](float d) { p->SetLocalRotation(d); }, endDegrees, duration)
        .SetLink(t.gameObject());
}

// punch is an offset added to the starting scale, not a scale to reach.
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens()
        .Punch([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, punch, duration, vibrato,
               elasticity)
        .SetLink(t.gameObject());
}

TweenHandle PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Tweens()
        .Punch([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, punch, duration,
               vibrato, elasticity)
        .SetLink(t.gameObject());
}

}  // namespace pomelu
