#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. The sequence owns the tweens put
// into it: they stop running on their own. Build it in the frame it is created (before it starts).
#include <functional>
#include <string>

#include "platform/tween/Tween.h"

namespace pomelu {

class Sequence : public TweenHandle {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<tween_detail::TweenCore> core) : TweenHandle(std::move(core)) {}

    Sequence& Append(TweenHandle tween);            // after everything so far
    Sequence& Join(TweenHandle tween);              // at the same time as the previously added tween
    Sequence& Insert(float atTime, TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);       // shifts everything later
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    // The tween settings, returning the sequence.
    Sequence& SetEase(Ease ease) { TweenHandle::SetEase(ease); return *this; }
    Sequence& SetDelay(float s) { TweenHandle::SetDelay(s); return *this; }
    Sequence& SetId(std::string id) { TweenHandle::SetId(std::move(id)); return *this; }
    Sequence& SetLink(GameObject* obj) { TweenHandle::SetLink(obj); return *this; }
    Sequence& SetUpdate(bool unscaled) { TweenHandle::SetUpdate(unscaled); return *this; }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { TweenHandle::SetLoops(count, type); return *this; }
    Sequence& OnStart(std::function<void()> fn) { TweenHandle::OnStart(std::move(fn)); return *this; }
    Sequence& OnUpdate(std::function<void()> fn) { TweenHandle::OnUpdate(std::move(fn)); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { TweenHandle::OnComplete(std::move(fn)); return *this; }
    Sequence& OnKill(std::function<void()> fn) { TweenHandle::OnKill(std::move(fn)); return *this; }
};

}  // namespace pomelu
