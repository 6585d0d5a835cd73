/*
 * Forwards a component's queries to its owner and turns changes of its enabled flag into paired
 * OnEnable and OnDisable calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pomelu {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const {
    if (!POMELU_ASSERT(owner_, "a component reaches the engine through its object: add it with AddComponent")) return Engine::Get();
    return owner_->engine();
}
const std::string& Component::name() const { return owner_->name(); }

bool Component::ComputeActiveAndEnabled() const {
    return enabled_ && !IsDestroying() && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Outdates the cached isActiveAndEnabled answers before a hook can ask for them.
    scene_version::Bump();
    // The new flag is kept even when no hook may run yet.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_ || IsDestroying()) return;
    if (e && !enabledCalled_) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) engine().QueueStart(this);
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine co) { return engine().StartCoroutine(this, std::move(co)); }
void Component::StopCoroutine(CoroutineHandle& handle) { handle.Stop(); }
void Component::StopAllCoroutines() { engine().StopCoroutinesOf(this); }

}  // namespace pomelu
