#include "platform/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#ifdef __linux__
#include <dlfcn.h>
#endif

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

namespace {

// ALSA writes its own lines ("ALSA lib confmisc.c:855: cannot find card '0'") to stderr when SDL asks it
// for a device that is not there. SDL loads it at run time; when it is installed, its error handler is
// replaced by one that says nothing (the failure still reaches SDL, and so our log, as a return value).
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
#ifdef __linux__
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
        return true;  // the library stays loaded: SDL uses the same copy, with the handler set
    }();
    (void)done;
#endif
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* silentBecause) {
    std::shared_ptr<Device> device = SharedDevice().lock();
    if (!device) {
        QuietAlsa();
        if (!OpenMixer()) {
            // No sound device: SDL's dummy output plays nothing but keeps the music's clock.
            const std::string why = SDL_GetError();
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            const bool dummy = OpenMixer();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!dummy) return nullptr;
            if (silentBecause) *silentBecause = why;
        }
        device = std::make_shared<Device>();
        SharedDevice() = device;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(device)));
}

SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<AudioVoice> SdlMixerBackend::MakeVoice() { return std::make_unique<MixerVoice>(device_); }

}  // namespace pomelu
