#pragma once
// Engine service that runs every tween once per frame (after component Update), on game time or,
// for tweens that ask for it, on unscaled time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace pomelu {

class Engine;
class GameObject;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // New tweens from getter/setter pairs; the start value is read when the tween starts.
    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // A tween of `duration` seconds that sets nothing (a timer with callbacks).
    TweenHandle Delay(float duration);
    // A shake around the start value that ends back on it: offset(p) = punch * wave(p) * (1 - p).
    TweenHandle Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                      int vibrato = 10, float elasticity = 1);
    Sequence NewSequence();

    // Kills the running tweens with this id; returns how many.
    int Kill(std::string_view id, bool complete = false);
    // Kills the running tweens linked to obj; returns how many.
    int KillLinked(GameObject* obj, bool complete = false);
    int KillAll(bool complete = false);
    // Running (not nested) tweens and sequences.
    int ActiveCount() const;
    // True when a running tween has this id.
    bool IsTweening(std::string_view id) const;

    // Advances every tween: game tweens by dt, unscaled ones by unscaledDt. Called by the frame hook.
    void Update(float dt, float unscaledDt);

private:
    TweenHandle Add(std::shared_ptr<tween_detail::TweenCore> core);
    void Sweep();

    Engine& engine_;
    int hookId_ = 0;
    bool updating_ = false;
    std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens_;
    std::vector<std::shared_ptr<tween_detail::TweenCore>> added_;  // created while updating
};

}  // namespace pomelu
