#include "platform/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace pomelu {

// The open mixer; closed when the last holder goes.
struct SdlMixerBackend::Device {
    ~Device() { Mix_CloseAudio(); }
    Mix_Music* current = nullptr;  // the music the channel plays (owned by a voice)
};

namespace {

// One device per process, as SDL_mixer has one; held weakly so it closes when nobody uses it.
std::weak_ptr<SdlMixerBackend::Device>& SharedDevice() {
    static std::weak_ptr<SdlMixerBackend::Device> device;
    return device;
}

class MixerVoice final : public AudioVoice {
public:
    explicit MixerVoice(std::shared_ptr<SdlMixerBackend::Device> device) : device_(std::move(device)) {}
    ~MixerVoice() override { Release(); }
    bool Load(std::shared_ptr<const AudioClip> clip) override {
        Release();
        clip_ = std::move(clip);
        if (!clip_) return false;
        music_ = Mix_LoadMUS(clip_->filePath.c_str());
        start_ = 0;
        return music_ != nullptr;
    }
    void Play() override {
        if (!music_) return;
        if (Owns() && Mix_PausedMusic()) { Mix_ResumeMusic(); return; }
        if (Mix_PlayMusic(music_, loop_ ? -1 : 0) == 0) {
            device_->current = music_;
            if (start_ > 0) Mix_SetMusicPosition(start_);
        }
    }
    void Pause() override {
        if (!Owns()) return;
        start_ = Position();
        Mix_PauseMusic();
    }
    void Stop() override {
        if (Owns()) Mix_HaltMusic();
        start_ = 0;
    }
    bool IsPlaying() const override { return Owns() && Mix_PlayingMusic() && !Mix_PausedMusic(); }
    double Position() const override {
        if (!Owns()) return start_;
        double p = Mix_GetMusicPosition(music_);
        return p < 0 ? start_ : p;
    }
    void SetPosition(double s) override {
        start_ = std::max(0.0, s);
        if (Owns() && Mix_PlayingMusic()) Mix_SetMusicPosition(start_);
    }
    void SetLoop(bool loop) override { loop_ = loop; }
    void Advance(double) override {}

private:
    bool Owns() const { return music_ && device_->current == music_; }
    void Release() {
        if (!music_) return;
        if (Owns()) { Mix_HaltMusic(); device_->current = nullptr; }
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    std::shared_ptr<SdlMixerBackend::Device> device_;
    std::shared_ptr<const AudioClip> clip_;
    Mix_Music* music_ = nullptr;
    double start_ = 0;
    bool loop_ = false;
};

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    std::shared_ptr<Device> device = SharedDevice().lock();
    if (!device) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) return nullptr;
        device = std::make_shared<Device>();
        SharedDevice() = device;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(device)));
}

SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<AudioVoice> SdlMixerBackend::MakeVoice() { return std::make_unique<MixerVoice>(device_); }

}  // namespace pomelu
