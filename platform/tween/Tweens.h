#pragma once
// Shortcuts that create tweens in the current engine's TweenManager. Transform helpers link the
// tween to the transform's object, so it dies with it.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace pomelu {

class Transform;

TweenManager& Tweens();  // the current engine's manager

TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
TweenHandle DelayedCall(float seconds, std::function<void()> fn);  // runs fn once after seconds
Sequence NewSequence();

TweenHandle TweenLocalMove(Transform& t, Vec3 end, float duration);
TweenHandle TweenLocalMoveX(Transform& t, float endX, float duration);
TweenHandle TweenLocalMoveY(Transform& t, float endY, float duration);
TweenHandle TweenMove(Transform& t, Vec3 worldEnd, float duration);
TweenHandle TweenScale(Transform& t, Vec3 end, float duration);
TweenHandle TweenScale(Transform& t, float end, float duration);  // uniform
TweenHandle TweenLocalRotate(Transform& t, float endDegrees, float duration);
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace pomelu
