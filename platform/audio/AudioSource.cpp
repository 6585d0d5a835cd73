/*
 * Forwards playback to a single voice and keeps the clip and loop setting beside it. Awake makes
 * the voice, Start loads clipPath and may play it, Update moves the voice on by the frame's time,
 * and OnDestroy drops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace pomelu {

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clipPath);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
}

AudioVoice& AudioSource::Voice() {
    if (!voice_) {
        voice_ = engine().Service<AudioService>().MakeVoice();
        // A new voice takes the loop field once, here; later changes reach it through SetLoop.
        voice_->SetLoop(loop);
    }
    return *voice_;
}

void AudioSource::Awake() { Voice(); }

void AudioSource::Start() {
    // A clip set before Start wins over clipPath.
    if (!clip_ && !clipPath.empty()) SetClip(engine().Service<AudioService>().LoadClip(clipPath));
    if (playOnAwake && clip_) Play();
}

void AudioSource::Update(float dt) {
    if (voice_) voice_->Advance(dt);
}

void AudioSource::OnDestroy() { voice_.reset(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    // Load is skipped for a null clip, so this Stop is what ends the old sound.
    Voice().Stop();
    if (clip_) Voice().Load(clip_);
}

// After SetClip(nullptr) the voice still has its old clip, so clip_ decides whether there is
// anything to play.
void AudioSource::Play() { if (clip_) Voice().Play(); }
void AudioSource::Pause() { if (voice_) voice_->Pause(); }
void AudioSource::Stop() { if (voice_) voice_->Stop(); }
bool AudioSource::isPlaying() const { return voice_ && voice_->IsPlaying(); }
double AudioSource::time() const { return voice_ ? voice_->Position() : 0.0; }
void AudioSource::SetTime(double s) { Voice().SetPosition(s); }
void AudioSource::SetLoop(bool l) {
    loop = l;
    Voice().SetLoop(l);
}

}  // namespace pomelu
