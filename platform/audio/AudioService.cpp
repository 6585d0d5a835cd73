/*
 * Loads clips once per path, records one-shot requests in a list, and holds the backend that makes
 * voices.
 */
#include "platform/audio/AudioService.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace pomelu {

AudioService::AudioService(Engine& engine) : engine_(&engine) {}

AudioService::~AudioService() = default;

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ is never null, which MakeVoice and simulated rely on: they call through it
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<SimulatedAudioBackend>();
}

void AudioService::PlayClipAtPoint(const std::string& clip, Vec3 position, float volume) {
    if (clip.empty()) return;
    // Keep a bounded history; a long session must not grow without end.
    if (oneShots_.size() >= 256) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({clip, position, volume});
}

std::shared_ptr<const AudioClip> AudioService::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    Engine* e = engine_ ? engine_ : Engine::Current();
    // The path is joined to the resources folder below, so an empty one, one with ".." or one
    // starting at the root is refused.
    if (!e || path.empty() || path.find("..") != std::string::npos || path.front() == '/') return nullptr;
    auto clip = std::make_shared<AudioClip>();
    auto slash = path.rfind('/');
    // "Audio/Track_Meadow" gives "Track_Meadow"; a path without a slash is the name itself.
    clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
    clip->filePath = e->resourcesDir() + "/" + path + ".wav";
    if (!ReadWavLength(clip->filePath, clip->length, &clip->title)) {
        e->log().Warning(fmt::format("[Audio] 无法读取音频: {}", path));
        return nullptr;
    }
    // Only a clip that was read is cached, so a failed path is tried again on the next call.
    clips_[path] = clip;
    return clip;
}

}  // namespace pomelu
