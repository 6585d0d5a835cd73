#pragma once
// Engine service for sound: clips by resource path, voices for audio sources, and one-shot sounds
// played by clip name at a world position. Headless engines get simulated voices that run on the
// game clock; a window gets SDL_mixer voices (simulated ones when no audio device opens).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace pomelu {

class Engine;

struct OneShotRecord {
    std::string clip;
    Vec3 position;
    float volume;
};

class AudioService {
public:
    AudioService() = default;
    explicit AudioService(Engine& engine);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    void PlayClipAtPoint(const std::string& clip, Vec3 position, float volume = 1.0f);
    const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
    void ClearRecords() { oneShots_.clear(); }

    // The clip at `path` ("Audio/Track_Meadow" -> resources/Audio/Track_Meadow.wav), cached; nullptr
    // (warning logged) when missing or unreadable.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
    // A new voice of the running backend.
    std::unique_ptr<AudioVoice> MakeVoice();
    // Whether voices are simulated (headless, or no audio device).
    bool simulated() const { return simulated_; }

private:
    Engine* engine_ = nullptr;
    bool simulated_ = true;
    bool mixerOpened_ = false;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<OneShotRecord> oneShots_;
};

}  // namespace pomelu
