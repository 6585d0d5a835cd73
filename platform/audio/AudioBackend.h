#pragma once
// Where sound goes: a backend makes the voices audio sources play through. The simulated backend's
// voices advance on the game clock and end a track at its length; a device backend plays for real.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace pomelu {

class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    // Makes `clip` current (stopped at 0); false when it cannot be played.
    virtual bool Load(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Play position in seconds.
    virtual double Position() const = 0;
    virtual void SetPosition(double seconds) = 0;
    virtual void SetLoop(bool loop) = 0;
    // Once per frame with the game time of the frame.
    virtual void Advance(double dt) = 0;
};

// Advances on the game clock; a track ends at its length (or wraps when looping).
class SimulatedVoice final : public AudioVoice {
public:
    bool Load(std::shared_ptr<const AudioClip> clip) override;
    void Play() override { if (clip_) playing_ = true; }
    void Pause() override { playing_ = false; }
    void Stop() override { playing_ = false; position_ = 0; }
    bool IsPlaying() const override { return playing_; }
    double Position() const override { return position_; }
    void SetPosition(double s) override;
    void SetLoop(bool loop) override { loop_ = loop; }
    void Advance(double dt) override;

private:
    std::shared_ptr<const AudioClip> clip_;
    double position_ = 0;
    bool playing_ = false, loop_ = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::unique_ptr<AudioVoice> MakeVoice() = 0;
    // Whether voices are simulated (no sound device).
    virtual bool simulated() const = 0;
};

class SimulatedAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<AudioVoice> MakeVoice() override { return std::make_unique<SimulatedVoice>(); }
    bool simulated() const override { return true; }
};

}  // namespace pomelu
