/*
 * Keeps the play position of a voice by arithmetic alone: Advance adds the frame's time while
 * playing, and reaching the clip's end wraps or stops it.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace pomelu {

bool SimulatedVoice::Load(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    playing_ = false;
    position_ = 0;
    return clip_ != nullptr;
}

void SimulatedVoice::SetPosition(double s) {
    double len = clip_ ? clip_->length : 0;
    // Clamp would let NaN through, so non-finite input becomes 0 first.
    position_ = std::clamp(std::isfinite(s) ? s : 0.0, 0.0, len);
}

void SimulatedVoice::Advance(double dt) {
    if (!playing_ || !clip_) return;
    position_ += dt;
    if (position_ < clip_->length) return;
    if (loop_ && clip_->length > 0) {
        // The overshoot is kept: 4.5 in a 4 second clip continues at 0.5.
        position_ = std::fmod(position_, clip_->length);
    } else {
        playing_ = false;
        position_ = 0;
    }
}

}  // namespace pomelu
