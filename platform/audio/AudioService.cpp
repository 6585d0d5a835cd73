#include "platform/audio/AudioService.h"

namespace pomelu {

void AudioService::PlayClipAtPoint(const std::string& clip, Vec3 position, float volume) {
    if (clip.empty()) return;
    // Keep a bounded history; a long session must not grow without end.
    if (oneShots_.size() >= 256) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({clip, position, volume});
}

}  // namespace pomelu
