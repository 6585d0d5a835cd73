#pragma once
// Engine service for sound. One-shot sounds are played by clip name at a world position; without an
// audio device (headless) they are only recorded, so tests can see what was played.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pomelu {

struct OneShotRecord {
    std::string clip;
    Vec3 position;
    float volume;
};

class AudioService {
public:
    void PlayClipAtPoint(const std::string& clip, Vec3 position, float volume = 1.0f);
    const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
    void ClearRecords() { oneShots_.clear(); }

private:
    std::vector<OneShotRecord> oneShots_;
};

}  // namespace pomelu
