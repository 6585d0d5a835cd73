/*
 * Advances suspended sequences and builds the waits they suspend on. A wait pairs a condition with
 * a phase; Step polls the condition in that phase and resumes the sequence once it holds.
 */
#include "platform/core/Coroutine.h"

#include "platform/core/Engine.h"

namespace pomelu {

bool Coroutine::Step(WaitPhase phase) {
    if (!h_ || h_.done()) return true;
    auto& p = h_.promise();
    // The child moves first; once it finishes, the parent resumes within the same call.
    if (p.child) {
        if (!p.child->Step(phase)) return false;
        p.child = nullptr;
    } else if (p.ready) {
        if (p.phase != phase || !(*p.ready)()) return false;
    }
    p.ready.reset();
    h_.resume();
    if (p.error) {
        // Emptying the stored error first means it is rethrown only once.
        auto e = std::exchange(p.error, nullptr);
        std::rethrow_exception(e);
    }
    return h_.done();
}

namespace {
Coroutine::Wait MakeWait(std::function<bool()> fn, WaitPhase phase) {
    return {new std::function<bool()>(std::move(fn)), phase};
}
}  // namespace

Coroutine::Wait NextFrame() {
    int64_t frame = Engine::Get().frameCount();
    // Awaited in frame 10, this holds from frame 11.
    return MakeWait([frame] { return Engine::Get().frameCount() > frame; }, WaitPhase::Update);
}

Coroutine::Wait EndOfFrame() {
    int64_t frame = Engine::Get().frameCount();
    // Already true in the current frame, so only the phase delays it.
    return MakeWait([frame] { return Engine::Get().frameCount() >= frame; }, WaitPhase::EndOfFrame);
}

Coroutine::Wait Seconds(double s) {
    double end = Engine::Get().time().time() + s;
    // The tolerance absorbs rounding: an end of 2.5 is met at 2.4999995.
    return MakeWait([end] { return Engine::Get().time().time() + 1e-6 >= end; }, WaitPhase::Update);
}

Coroutine::Wait RealSeconds(double s) {
    double end = Engine::Get().time().unscaledTime() + s;
    return MakeWait([end] { return Engine::Get().time().unscaledTime() + 1e-6 >= end; }, WaitPhase::Update);
}

Coroutine::Wait Until(std::function<bool()> condition) { return MakeWait(std::move(condition), WaitPhase::Update); }

Coroutine::Wait While(std::function<bool()> condition) {
    return MakeWait([c = std::move(condition)] { return !c(); }, WaitPhase::Update);
}

}  // namespace pomelu
