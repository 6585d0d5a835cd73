#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace pomelu {

bool SimulatedVoice::Load(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    playing_ = false;
    position_ = 0;
    return clip_ != nullptr;
}

void SimulatedVoice::SetPosition(double s) {
    double len = clip_ ? clip_->length : 0;
    position_ = std::clamp(std::isfinite(s) ? s : 0.0, 0.0, len);
}

void SimulatedVoice::Advance(double dt) {
    if (!playing_ || !clip_) return;
    position_ += dt;
    if (position_ < clip_->length) return;
    if (loop_ && clip_->length > 0) {
        position_ = std::fmod(position_, clip_->length);
    } else {
        playing_ = false;
        position_ = 0;
    }
}

namespace {

int g_mixerUsers = 0;
bool g_mixerOpen = false;

class MixerVoice final : public AudioVoice {
public:
    ~MixerVoice() override { Release(); }
    bool Load(std::shared_ptr<const AudioClip> clip) override {
        Release();
        clip_ = std::move(clip);
        if (!clip_ || !g_mixerOpen) return false;
        music_ = Mix_LoadMUS(clip_->filePath.c_str());
        start_ = 0;
        return music_ != nullptr;
    }
    void Play() override {
        if (!music_) return;
        if (Owns() && Mix_PausedMusic()) { Mix_ResumeMusic(); return; }
        if (Mix_PlayMusic(music_, loop_ ? -1 : 0) == 0) {
            current() = music_;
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
    static Mix_Music*& current() { static Mix_Music* m = nullptr; return m; }
    bool Owns() const { return music_ && current() == music_; }
    void Release() {
        if (!music_) return;
        if (Owns()) { Mix_HaltMusic(); current() = nullptr; }
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    std::shared_ptr<const AudioClip> clip_;
    Mix_Music* music_ = nullptr;
    double start_ = 0;
    bool loop_ = false;
};

}  // namespace

bool OpenMixer() {
    ++g_mixerUsers;
    if (g_mixerOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) return false;
    g_mixerOpen = true;
    return true;
}

void CloseMixer() {
    if (g_mixerUsers > 0 && --g_mixerUsers == 0 && g_mixerOpen) {
        Mix_CloseAudio();
        g_mixerOpen = false;
    }
}

std::unique_ptr<AudioVoice> MakeMixerVoice() { return std::make_unique<MixerVoice>(); }

}  // namespace pomelu
