#pragma once
// Engine service for sound: clips by resource path, voices for audio sources, and one-shot sounds
// played by clip name at a world position. Voices come from the installed backend: simulated ones that
// run on the game clock unless the program installs a sound device's.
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
    // The backend new voices come from (nullptr: simulated); voices already made keep theirs.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // A new voice of the running backend.
    std::unique_ptr<AudioVoice> MakeVoice() { return backend_->MakeVoice(); }
    // Whether voices are simulated (no sound device installed).
    bool simulated() const { return backend_->simulated(); }

private:
    Engine* engine_ = nullptr;
    std::unique_ptr<AudioBackend> backend_ = std::make_unique<SimulatedAudioBackend>();
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<OneShotRecord> oneShots_;
};

}  // namespace pomelu
