/*
 * Late in each frame, copies the animator's current frame name to the sprite renderer as a sprite.
 * Sync refreshes its cached components, preloads sprites for a new controller, then skips the work
 * if the frame is unchanged.
 */
#include "pets/SpriteFrameSync.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {

void SpriteFrameSync::Awake() {
    hook_ = engine().AddFrameHook(FramePhase::LateUpdate, [this](float) {
        if (isActiveAndEnabled()) Sync();
    });
}

void SpriteFrameSync::OnDestroy() {
    if (hook_ >= 0) engine().RemoveFrameHook(hook_);
    hook_ = -1;
}

void SpriteFrameSync::Sync() {
    // The raw pointers are only valid for one scene version, so they are looked up again when it
    // changes.
    if (parts_.version != scene_version::Get())
        parts_ = {scene_version::Get(), gameObject()->GetComponent<Animator>(), gameObject()->GetComponent<SpriteRenderer>()};
    Animator* animator = parts_.animator;
    SpriteRenderer* renderer = parts_.renderer;
    if (!animator || !renderer) return;
    SpriteLibrary& library = engine().Service<SpriteLibrary>();
    if (animator->ControllerStamp() != preloadedStamp_) {
        preloadedStamp_ = animator->ControllerStamp();
        // Silent: a missing sprite is still reported once, when it is to be shown.
        if (const AnimatorController* c = animator->controller())
            for (const AnimationClip& clip : c->clips)
                for (const std::string& name : clip.frames) library.Has(name);
    }
    const std::string& frame = animator->CurrentFrame();
    // The address alone is not enough: after a controller change the same address could hold
    // another text.
    if (&frame == sameAs_ && animator->ControllerStamp() == sameStamp_) return;
    if (frame.empty()) return;
    if (frame != shown_) {
        auto sprite = library.Get(frame);
        if (!sprite) return;  // the library has logged the missing name once
        renderer->SetSprite(std::move(sprite));
        shown_ = frame;
    }
    // Reached only once the frame is shown, so a missing sprite is looked up again on the next
    // call.
    sameAs_ = &frame;
    sameStamp_ = animator->ControllerStamp();
}

}  // namespace pomelu
