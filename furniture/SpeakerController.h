#pragma once
// The speaker: plays its playlist one track after another, pauses and resumes where it stopped,
// skips both ways, and shows a sound-wave effect while playing. Selectable and spawnable.
#include <memory>
#include <string>
#include <vector>

#include "furniture/FurniturePiece.h"
#include "persistence/SaveData.h"

namespace pomelu {

class AudioSource;

class SpeakerController : public FurniturePieceOf<SpeakerSaveData> {
public:
    POMELU_COMPONENT(SpeakerController)
    SpeakerController() : FurniturePieceOf(pomelu::FurnitureType::Speaker, "音响") {}

    // Settings.
    std::string speakerIcon;                 // sprite name
    std::string configId = "Speaker_Basic";
    std::string saveDataId;
    std::vector<std::string> musicTracks;   // clip resource paths ("Audio/Track_Meadow"); "" holds no track
    std::string soundWaveEffectPrefab;      // template path; "" shows nothing
    Ref<GameObject> effectSpawnPoint;       // none: the speaker itself

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void TogglePlayPause();
    void PlayMusic();
    void PauseMusic();
    void StopMusic();
    void NextTrack();
    void PreviousTrack();
    // The track's name, "未知曲目" for an empty entry, "无曲目" without a valid track.
    std::string GetCurrentTrackName() const;
    bool IsPlaying() const { return isPlaying_; }
    int CurrentTrackIndex() const { return currentTrackIndex_; }
    int TotalTracks() const { return static_cast<int>(musicTracks.size()); }
    bool HasSoundWaveEffect() const { return currentSoundWaveEffect_.get() != nullptr; }
    float pausedTime() const { return pausedTime_; }
    AudioSource* audioSource() const { return audioSource_.get(); }
    SpeakerSaveData GetSpeakerSaveData() const;
    void LoadFromSaveData(const SpeakerSaveData& record);

    // FurniturePiece
    std::shared_ptr<const Sprite> GetIcon() const override { return SpriteNamed(speakerIcon); }
    SpeakerSaveData CurrentRecord() override { return GetSpeakerSaveData(); }
    void ApplyRecord(const SpeakerSaveData& record) override { LoadFromSaveData(record); }
    void GenerateFurnitureId() override;

private:
    void CreateSoundWaveEffect();
    void DestroySoundWaveEffect();
    Coroutine PlayAfterOneFrame();

    Ref<AudioSource> audioSource_;
    bool isPlaying_ = false;
    int currentTrackIndex_ = 0;
    float pausedTime_ = 0;
    bool wasPlayingLastFrame_ = false;
    Ref<GameObject> currentSoundWaveEffect_;
};

}  // namespace pomelu
