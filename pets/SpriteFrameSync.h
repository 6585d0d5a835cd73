#pragma once
// Shows the animator's current frame: copies Animator::CurrentFrame() into the object's SpriteRenderer
// after the animator has evaluated. Both components sit on the same object. The sprites of all the
// controller's clips are read when it is first seen, not one file at a time in the middle of play.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace pomelu {

class Animator;
class SpriteRenderer;

class SpriteFrameSync : public Component {
public:
    POMELU_COMPONENT(SpriteFrameSync)

    // Runs after the Animator's LateUpdate of the same frame (frame hook), so the frame is never a frame late.
    void Awake() override;
    void OnDestroy() override;
    // Applies the current frame now; a frame name the library does not know leaves the sprite alone.
    void Sync();
    const std::string& shownFrame() const { return shown_; }

private:
    std::string shown_;
    // The frame text shown_ was last found equal to, and its animator's controller stamp: while both
    // hold the text is the same and needs no comparing.
    const std::string* sameAs_ = nullptr;
    std::uint64_t sameStamp_ = 0;
    // The controller stamp whose clips' sprites were read (see Sync).
    std::uint64_t preloadedStamp_ = 0;
    // The animator and renderer, looked up again only when the scenes change.
    struct Parts {
        std::uint64_t version = 0;
        Animator* animator = nullptr;
        SpriteRenderer* renderer = nullptr;
    };
    Parts parts_;
    int hook_ = -1;
};

}  // namespace pomelu
