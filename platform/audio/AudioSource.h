#pragma once
// Plays one clip at a time on its object: load, play, pause, stop, play position, is-playing.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace pomelu {

class AudioSource : public Component {
public:
    POMELU_COMPONENT(AudioSource)

    std::string clipPath;  // setting: clip loaded at start ("Audio/Track_Meadow"), "" for none
    bool loop = false;
    bool playOnAwake = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Makes `clip` current, stopped at 0 (none clears it).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const;
    // Play position in seconds (clamped into the clip).
    double time() const;
    void SetTime(double seconds);
    void SetLoop(bool l);

private:
    AudioVoice& Voice();
    std::unique_ptr<AudioVoice> voice_;
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace pomelu
