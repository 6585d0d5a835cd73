/*
 * Plays a list of tracks through an AudioSource on the same object and shows a sound wave effect
 * meanwhile. The playing flag holds what is wanted, while the source reports what is happening;
 * Update compares the two across frames to notice a finished track and move on. Play, pause, stop
 * and track changes keep flag, position and effect in step. A loaded record restores track and
 * position and, if it was playing, resumes one frame later.
 */
#include "furniture/SpeakerController.h"

#include <algorithm>

#include "furniture/FurnitureSpawner.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/SpriteLibrary.h"

namespace pomelu {

void SpeakerController::Fields(FieldVisitor& v) {
    v("speakerName", furnitureName_);
    v("speakerIcon", speakerIcon);
    v("configId", configId);
    v("saveDataId", saveDataId);
    v("musicTracks", musicTracks);
    v("soundWaveEffectPrefab", soundWaveEffectPrefab);
    v("effectSpawnPoint", effectSpawnPoint);
    v("isPlaying", isPlaying_);
    v("currentTrackIndex", currentTrackIndex_);
    v("pausedTime", pausedTime_);
    v("furnitureId_", furnitureId_);
}

void SpeakerController::Awake() {
    FurniturePieceOf::Awake();
    audioSource_ = gameObject()->GetComponent<AudioSource>();
    if (!audioSource_) audioSource_ = gameObject()->AddComponent<AudioSource>();
    // A looping clip would never end, and Update needs the end to advance to the next track.
    audioSource_->SetLoop(false);
    audioSource_->playOnAwake = false;
}

void SpeakerController::Start() {
    if (musicTracks.empty())
        engine().log().Warning("[SpeakerController] 音响 " + furnitureName_ + " 没有配置音乐曲目！");
    // An id already loaded is kept, since GenerateFurnitureId returns early for it.
    GenerateFurnitureId();
}

void SpeakerController::OnDestroy() { DestroySoundWaveEffect(); }

void SpeakerController::Update(float) {
    if (!isPlaying_) {
        wasPlayingLastFrame_ = false;
        return;
    }
    if (!audioSource_ || !audioSource_->clip()) return;
    bool playing = audioSource_->isPlaying();
    // Only a change from playing to silent counts as an end, so a source that has not begun yet
    // does not skip its track.
    if (wasPlayingLastFrame_ && !playing) {  // the track ended
        NextTrack();
        // Read again because NextTrack has replaced the clip, and the flag must describe the new
        // one.
        playing = audioSource_->isPlaying();
    }
    wasPlayingLastFrame_ = playing;
}

void SpeakerController::PlayMusic() {
    if (musicTracks.empty() || !audioSource_) return;
    // Also covers -1, the index a load sets when there are no tracks.
    if (currentTrackIndex_ < 0 || currentTrackIndex_ >= TotalTracks()) return;
    const std::string& path = musicTracks[static_cast<size_t>(currentTrackIndex_)];
    auto clip = path.empty() ? nullptr : engine().Service<AudioService>().LoadClip(path);
    audioSource_->SetClip(clip);
    // Resumes at the paused position; after a stop or a track change this is 0.
    audioSource_->SetTime(pausedTime_);
    audioSource_->Play();
    isPlaying_ = true;
    CreateSoundWaveEffect();
}

void SpeakerController::PauseMusic() {
    if (audioSource_ && audioSource_->isPlaying()) {
        // The position is taken before pausing, for the next PlayMusic.
        pausedTime_ = static_cast<float>(audioSource_->time());
        audioSource_->Pause();
    }
    isPlaying_ = false;
    // Cleared so that Update does not take this silence for the end of the track.
    wasPlayingLastFrame_ = false;
    DestroySoundWaveEffect();
}

void SpeakerController::StopMusic() {
    if (audioSource_) audioSource_->Stop();
    isPlaying_ = false;
    pausedTime_ = 0;
    wasPlayingLastFrame_ = false;
    DestroySoundWaveEffect();
}

void SpeakerController::TogglePlayPause() {
    if (musicTracks.empty()) return;
    if (isPlaying_) PauseMusic();
    else PlayMusic();
}

void SpeakerController::NextTrack() {
    if (musicTracks.empty()) return;
    int n = TotalTracks();
    // Remembered first, because StopMusic clears isPlaying_.
    bool was = isPlaying_;
    if (was) StopMusic();
    // Wraps around: with 3 tracks 2 goes to 0, and a single track repeats itself. The second
    // modulo brings a negative index back into range.
    currentTrackIndex_ = ((currentTrackIndex_ + 1) % n + n) % n;
    pausedTime_ = 0;
    if (was) PlayMusic();
}

void SpeakerController::PreviousTrack() {
    if (musicTracks.empty()) return;
    int n = TotalTracks();
    bool was = isPlaying_;
    if (was) StopMusic();
    // Adding n avoids a negative remainder at the first track: with 3 tracks 0 goes to (0 + 3 - 1)
    // % 3 = 2.
    currentTrackIndex_ = ((currentTrackIndex_ + n - 1) % n + n) % n;
    pausedTime_ = 0;
    if (was) PlayMusic();
}

std::string SpeakerController::GetCurrentTrackName() const {
    if (musicTracks.empty() || currentTrackIndex_ < 0 || currentTrackIndex_ >= TotalTracks()) return "无曲目";
    const std::string& path = musicTracks[static_cast<size_t>(currentTrackIndex_)];
    if (path.empty()) return "未知曲目";
    // The title authored with the music; a file without one shows its name.
    if (auto clip = engine().Service<AudioService>().LoadClip(path); clip && !clip->title.empty()) return clip->title;
    auto slash = path.rfind('/');
    // The extension stays: "music/rain.ogg" shows as "rain.ogg".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SpeakerController::CreateSoundWaveEffect() {
    if (soundWaveEffectPrefab.empty()) return;
    // Removes the previous effect first, so repeated PlayMusic calls do not pile up effects.
    DestroySoundWaveEffect();
    GameObject* at = effectSpawnPoint.get() ? effectSpawnPoint.get() : gameObject();
    currentSoundWaveEffect_.Reset(SpawnEffect(soundWaveEffectPrefab, at));
}

void SpeakerController::DestroySoundWaveEffect() {
    if (auto* g = currentSoundWaveEffect_.get()) Destroy(g);
    currentSoundWaveEffect_.Reset();
}



SpeakerSaveData SpeakerController::GetSpeakerSaveData() const {
    return SpeakerSaveData(furnitureId_, configId, saveDataId, Position(), currentTrackIndex_, pausedTime_, isPlaying_);
}



void SpeakerController::LoadFromSaveData(const SpeakerSaveData& record) {
    furnitureId_ = record.speakerId;
    configId = record.configId;
    saveDataId = record.saveDataId;
    SetPosition(record.position);
    // Fits the saved index to the present list: with 5 tracks 9 becomes 4 and -2 becomes 0. An
    // empty list would give 0 here, so the next line sets -1.
    currentTrackIndex_ = std::max(0, std::min(record.currentTrackIndex, TotalTracks() - 1));
    if (musicTracks.empty()) currentTrackIndex_ = -1;
    pausedTime_ = record.pausedTime;
    if (!musicTracks.empty() && record.wasPlaying) StartCoroutine(PlayAfterOneFrame());
}

Coroutine SpeakerController::PlayAfterOneFrame() {
    co_await NextFrame();
    // Checked again because the track list could change during the waited frame.
    if (currentTrackIndex_ < TotalTracks()) PlayMusic();
}

void SpeakerController::GenerateFurnitureId() {
    if (!furnitureId_.empty()) return;
    // Without a spawner the id stays empty, and a later call can still fill it.
    if (auto* spawner = FurnitureSpawner::Instance()) furnitureId_ = spawner->GenerateUniqueFurnitureId();
}

}  // namespace pomelu
