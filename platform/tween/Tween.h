#pragma once
// A handle to a running tween. Cheap to copy; every call is a harmless no-op once the tween is gone.
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Ease.h"

namespace pomelu {

class GameObject;
namespace tween_detail { class TweenCore; }

enum class LoopType {
    Restart,  // each loop plays from the start value to the end value
    Yoyo,     // every other loop plays backwards
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}

    // Settings (fluent). The default ease is OutQuad; a punch uses Linear.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);              // wait before starting (the start value is read after it)
    TweenHandle& SetId(std::string id);                // for TweenManager::Kill(id) / IsTweening(id)
    TweenHandle& SetLink(GameObject* obj);             // killed (not completed) when obj is destroyed
    TweenHandle& SetUpdate(bool unscaled);             // true: runs on unscaled (real) time
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);  // count -1: forever
    TweenHandle& OnStart(std::function<void()> fn);    // once, when the delay is over
    TweenHandle& OnUpdate(std::function<void()> fn);   // after each value change
    TweenHandle& OnComplete(std::function<void()> fn); // when the last loop ends (or on Complete)
    TweenHandle& OnKill(std::function<void()> fn);     // when it dies for any reason (after OnComplete)

    // Queries.
    bool IsActive() const;    // not killed or finished yet
    bool IsPlaying() const;   // active and not paused
    bool IsComplete() const;  // reached its end (it is then no longer active)
    float Elapsed(bool includeLoops = true) const;  // seconds played, delay excluded
    float Duration(bool includeLoops = true) const; // one loop, or all loops (-1 when infinite)
    const std::string& Id() const;
    bool Valid() const { return !core_.expired(); }

    // Control.
    void Kill(bool complete = false);  // complete: jump to the end value and run OnComplete first
    void Complete();                   // jump to the end value, run OnComplete, then die
    void Pause();
    void Play();

    bool operator==(const TweenHandle& o) const { return !core_.owner_before(o.core_) && !o.core_.owner_before(core_); }

    // Internal access for the manager and sequences.
    std::shared_ptr<tween_detail::TweenCore> core() const { return core_.lock(); }

protected:
    std::weak_ptr<tween_detail::TweenCore> core_;
};

using Tween = TweenHandle;

}  // namespace pomelu
